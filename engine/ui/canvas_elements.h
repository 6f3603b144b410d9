#pragma once
// The graphics of a root canvas in draw order (pre-order over the active
// hierarchy, later siblings on top), with what their ancestors impose:
// group alpha and raycast blocking, and the rect masks that clip them.
#include <vector>

namespace engine {

class Canvas;
class Graphic;
class RectTransform;
class World;

struct CanvasElement {
    Graphic* graphic = nullptr;
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    std::vector<const RectTransform*> masks;
    int depth = 0;
};

std::vector<CanvasElement> CollectCanvasElements(Canvas& root);
// The same, kept: valid until the next call or a change of the hierarchy.
const std::vector<CanvasElement>& CanvasElementsOf(Canvas& root);

// Active, enabled root canvases in hierarchy search order.
std::vector<Canvas*> RootCanvases(const World& world);

}  // namespace engine
