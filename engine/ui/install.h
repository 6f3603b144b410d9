#pragma once
// Makes the UI toolkit's component types known to scenes and adds its frame
// system (layout, pointer events, canvas drawing) to the world. Install it
// before the renderer so layout is done before drawing.
namespace engine {

class World;

void InstallUi(World& world);

}  // namespace engine
