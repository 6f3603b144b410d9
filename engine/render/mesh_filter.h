#pragma once
// Holds the mesh a MeshRenderer on the same object draws.
#include "engine/core/object.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshFilter : public Component {
    PA_TYPE(MeshFilter, Component)
  public:
    // The mesh as assigned, possibly shared with other filters.
    MeshPtr sharedMesh;
    // This filter's own mesh: a copy of a shared one made on first access.
    // Assigning a mesh makes it this filter's own and releases the old one.
    MeshPtr mesh();
    void set_mesh(MeshPtr m);

  private:
    MeshPtr own_;
};

}  // namespace engine
