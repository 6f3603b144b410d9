#pragma once
// The global listener volume (0 to 1) of the current world; it holds across
// scene loads.
namespace engine {

class AudioListener {
  public:
    static float volume();
    static void set_volume(float value);
};

}  // namespace engine
