#pragma once
// A static triangle-mesh collider. It never joins a body: under a Rigidbody
// it is logged and left out.
#include <vector>

#include "engine/physics3d/collider.h"

namespace engine {

class MeshCollider : public Collider {
    PA_TYPE(MeshCollider, Collider)
  public:
    static void Describe(TypeBuilder<MeshCollider>& b);

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);

    ColliderShape Shape(Vector3 lossyScale) const override;
    bool StaticOnly() const override { return true; }

  private:
    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
};

}  // namespace engine
