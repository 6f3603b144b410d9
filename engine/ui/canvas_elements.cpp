#include "engine/ui/canvas_elements.h"

#include <algorithm>

#include "engine/core/change_epochs.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

void Walk(GameObject* object, float alpha, bool blocks, std::vector<const RectTransform*>& masks,
          std::vector<CanvasElement>& out, bool isRoot) {
    if (!object || object->destroyed() || !object->activeSelf()) return;
    if (!isRoot) {
        // A disabled nested canvas hides its subtree.
        auto canvases = object->GetComponents<Canvas>();
        if (!canvases.empty() &&
            std::none_of(canvases.begin(), canvases.end(), [](Canvas* c) { return c->enabled(); }))
            return;
    }
    for (CanvasGroup* g : object->GetComponents<CanvasGroup>())
        if (g->enabled()) {
            alpha *= g->alpha;
            blocks = blocks && g->blocksRaycasts;
        }
    for (Graphic* g : object->GetComponents<Graphic>())
        if (g->enabled() && g->rectTransform())
            out.push_back({g, alpha, blocks, masks, static_cast<int>(out.size())});
    size_t maskCount = masks.size();
    for (RectMask2D* m : object->GetComponents<RectMask2D>())
        if (m->enabled())
            if (auto* rt = object->GetComponent<RectTransform>()) masks.push_back(rt);
    for (GameObject* child : object->children()) Walk(child, alpha, blocks, masks, out, false);
    masks.resize(maskCount);
}

}  // namespace

std::vector<CanvasElement> CollectCanvasElements(Canvas& root) {
    std::vector<CanvasElement> out;
    std::vector<const RectTransform*> masks;
    if (root.isActiveAndEnabled()) Walk(root.gameObject(), 1.0f, true, masks, out, true);
    return out;
}

std::vector<Canvas*> RootCanvases(const World& world) {
    // Which canvases are active, enabled and roots changes only with the
    // hierarchy; the frame asks several times.
    struct Last {
        const World* world = nullptr;
        uint64_t at = 0;
        std::vector<Canvas*> roots;
    };
    static Last last;
    const uint64_t now = epochs::Hierarchy();
    if (last.world == &world && last.at == now) return last.roots;
    std::vector<Canvas*> roots;
    for (Component* c : world.FindObjectsOfType(Canvas::StaticType())) {
        auto* canvas = static_cast<Canvas*>(c);
        if (canvas->isActiveAndEnabled() && canvas->isRootCanvas()) roots.push_back(canvas);
    }
    last = {&world, now, roots};
    return roots;
}

}  // namespace engine
