#pragma once
// The component that hears the scene (one per object, normally on the
// camera), and the global listener volume (0 to 1) of the current world,
// which holds across scene loads.
#include "engine/core/object.h"

namespace engine {

class AudioListener : public Component {
    PA_TYPE(AudioListener, Component)
  public:
    static float volume();
    static void set_volume(float value);
};

}  // namespace engine
