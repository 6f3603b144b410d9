#pragma once
// The graphics of a root canvas in draw order (pre-order over the active
// hierarchy, later siblings on top), with what their ancestors impose:
// group alpha and raycast blocking, and the rect masks that clip them.
#include <cstddef>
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

// What raycasts need of a root canvas: its elements (their `alpha` and
// `blocksRaycasts` as the last CanvasElementsOf left them) and whether each
// lies under groups that block raycasts, read anew when the view is made.
// Elements under an enabled group whose own switch is off are none of them
// targets: the view names the whole run of them, to be passed over at once.
// Valid until the hierarchy changes or the next view of the same canvas.
class CanvasRaycastView {
  public:
    size_t size() const;
    const CanvasElement& operator[](size_t i) const;
    bool Blocks(size_t i) const;
    // Whether element i lies under a group whose switch blocks no raycasts;
    // if so, [first, end) are the elements under the outermost such group
    // above it, i among them.
    bool UnderGroupOff(size_t i, size_t& first, size_t& end) const;

  private:
    friend CanvasRaycastView CanvasElementsForRaycast(Canvas& root);
    explicit CanvasRaycastView(const void* walked) : walked_(walked) {}
    const void* walked_;
};
CanvasRaycastView CanvasElementsForRaycast(Canvas& root);

// Active, enabled root canvases in hierarchy search order.
std::vector<Canvas*> RootCanvases(const World& world);

}  // namespace engine
