#pragma once
// Clips the graphics below it to its rect, for drawing and for raycasts.
#include "engine/core/object.h"

namespace engine {

class RectMask2D : public Component {
    PA_TYPE(RectMask2D, Component)
};

}  // namespace engine
