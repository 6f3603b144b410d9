#pragma once
// Lights. The renderer lights opaque lit items with the first enabled
// directional light it finds (scene order); other kinds are kept but unused.
#include "engine/core/object.h"
#include "engine/math/color.h"

namespace engine {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
    PA_TYPE(Light, Component)
  public:
    LightType type = LightType::Directional;
    Color color = Color::white;
    float intensity = 1.0f;
    LightShadows shadows = LightShadows::None;
};

}  // namespace engine
