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
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/geometry.h"
#include "engine/math/vector.h"
#include "engine/ui/raycast_result.h"

namespace engine {

class Canvas;
class RectTransform;
class World;

// What a raycast read, kept beside its hits so that a later raycast at the
// same point can tell whether it would find the same without testing again.
struct RaycastRecord {
    // Off when the answer depends on more than is read here: a canvas seen
    // through a camera, or a raycast filter asked about the point.
    bool reusable = false;
    uint64_t hierarchy = 0;
    uint64_t pose = 0;  // the pose count the geometry below was read at
    Vector2 point;
    struct CanvasRead {
        Canvas* canvas;
        int sortingOrder;
        size_t firstTarget, endTarget;  // its targets in `targets`
    };
    std::vector<CanvasRead> canvases;  // in the order searched
    // The elements that were targets (raycastTarget, groups that block,
    // active and enabled), per canvas in element order, with what placed them.
    struct TargetRead {
        size_t element;
        const RectTransform* rect;
        Rect area;
        uint32_t firstMask, masks;  // its masks' areas in maskAreas
        bool passed;                // contained the point, inside its masks
    };
    std::vector<TargetRead> targets;
    std::vector<Rect> maskAreas;
};

std::vector<RaycastResult> RaycastGraphics(const World& world, Vector2 screenPoint,
                                           RaycastRecord* record = nullptr);

// Whether a raycast at the recorded point would find what the recorded one
// found: the hierarchy stands, every canvas keeps its order and overlay, the
// same elements are targets, and each of them either stands where it stood
// (neither it nor an object above it moved, nor its rect or its masks'
// rects changed) or, tested again, still holds or misses the point as it
// did. Holding, the record is brought to now.
bool RaycastStillHolds(RaycastRecord& record);

}  // namespace engine
