#pragma once
// A scene's fog and ambient light. The renderer uses the first enabled one in
// scene order; with none there is no fog and a dim grey ambient.
#include "engine/core/object.h"
#include "engine/math/color.h"

namespace engine {

class World;

class RenderSettings : public Component {
    PA_TYPE(RenderSettings, Component)
  public:
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogStartDistance = 0.0f;  // linear fog
    float fogEndDistance = 300.0f;
    Color ambientLight{0.2f, 0.2f, 0.2f, 1.0f};

    // The settings in force in a world, or none.
    static RenderSettings* Active(const World& world);
};

}  // namespace engine
