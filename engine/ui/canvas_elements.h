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

// A canvas group as raycasts see it: whether it and every group above it
// block raycasts, the outermost group from it up whose own switch is off
// (-1: none), and the elements of its object and below.
struct CanvasGroupSpan {
    bool blocks = true;
    int outermostOff = -1;
    size_t first = 0, end = 0;
};

// What raycasts need of a root canvas: its elements (their `alpha` and
// `blocksRaycasts` as the last CanvasElementsOf left them) and whether each
// lies under groups that block raycasts, read anew when the view is made.
// Elements under an enabled group whose own switch is off are none of them
// targets: the view names the whole run of them, to be passed over at once.
// Valid until the hierarchy changes or the next view of the same canvas.

class CanvasRaycastView {
  public:
    size_t size() const { return elements_->size(); }
    const CanvasElement& operator[](size_t i) const { return (*elements_)[i]; }
    bool Blocks(size_t i) const {
        const int g = (*groupOf_)[i];
        return g < 0 || (*spans_)[static_cast<size_t>(g)].blocks;
    }
    // Whether element i lies under a group whose switch blocks no raycasts;
    // if so, [first, end) are the elements under the outermost such group
    // above it, i among them.
    bool UnderGroupOff(size_t i, size_t& first, size_t& end) const {
        const int g = (*groupOf_)[i];
        const int off = g < 0 ? -1 : (*spans_)[static_cast<size_t>(g)].outermostOff;
        if (off < 0) return false;
        const CanvasGroupSpan& s = (*spans_)[static_cast<size_t>(off)];
        first = s.first;
        end = s.end;
        return true;
    }

  private:
    friend CanvasRaycastView CanvasElementsForRaycast(Canvas& root);
    CanvasRaycastView(const std::vector<CanvasElement>& elements, const std::vector<int>& groupOf,
                      const std::vector<CanvasGroupSpan>& spans)
        : elements_(&elements), groupOf_(&groupOf), spans_(&spans) {}
    const std::vector<CanvasElement>* elements_;
    const std::vector<int>* groupOf_;  // per element, its innermost group (-1: none)
    const std::vector<CanvasGroupSpan>* spans_;
};
CanvasRaycastView CanvasElementsForRaycast(Canvas& root);

// Active, enabled root canvases in hierarchy search order; kept until the
// hierarchy changes or the next call for another world.
const std::vector<Canvas*>& RootCanvases(const World& world);

}  // namespace engine
