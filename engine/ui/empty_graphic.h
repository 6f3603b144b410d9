#pragma once
// Draws nothing but catches raycasts over its rect: invisible touch areas
// and input blockers.
#include "engine/ui/graphic.h"

namespace engine {

class EmptyGraphic : public Graphic {
    PA_TYPE(EmptyGraphic, Graphic)
  public:
    void OnPopulateMesh(UiMesh&) const override {}
};

}  // namespace engine
