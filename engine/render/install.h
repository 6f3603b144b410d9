#pragma once
#include "engine/core/world.h"

namespace engine {

// Registers the render component types and adds the render system to the
// world. Sorting layers come from the project's "sortingLayers" list, if any.
// A second call on the same world does nothing.
void InstallRender(World& world);

}  // namespace engine
