#pragma once
// Which graphics lie under a screen point, topmost first.
//
// Canvases: screen-overlay ones above the others; overlay canvases by
// sortingOrder (highest first), camera and world canvases by their camera's
// depth, then sortingOrder; equal keys put the canvas later in the hierarchy
// on top. Inside a canvas: reverse draw order (the later sibling is on top).
// A graphic is a target when it is active and enabled, has raycastTarget,
// contains the point, lies inside its rect masks, its canvas groups block
// raycasts, and its raycast filters accept the point. Alpha does not matter.
#include <vector>

#include "engine/math/vector.h"
#include "engine/ui/raycast_result.h"

namespace engine {

class World;

std::vector<RaycastResult> RaycastGraphics(const World& world, Vector2 screenPoint);

}  // namespace engine
