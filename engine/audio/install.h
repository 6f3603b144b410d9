#pragma once
namespace engine {
class World;
// Registers the audio source and adds the world's audio system (headless
// output; the program switches to a device when it opens a window).
void InstallAudio(World& world);
}  // namespace engine
