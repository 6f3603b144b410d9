#include "engine/ui/canvas_elements.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/change_epochs.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// What a walk of a canvas finds depends only on the hierarchy (activity,
// components made, destroyed, enabled); the groups' alpha and blocking
// switches are read anew on every call. Each element names the innermost
// group above it; each group the one above it.
struct GroupNode {
    const CanvasGroup* group;
    int parent;  // -1: none
    float alpha = 1.0f;
    bool blocks = true;
};

struct Walked {
    std::vector<CanvasElement> elements;
    std::vector<int> elementGroup;  // per element, -1: none
    std::vector<GroupNode> groups;  // parents before children
};

void Walk(GameObject* object, int group, std::vector<const RectTransform*>& masks, Walked& out,
          bool isRoot) {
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
            out.groups.push_back({g, group});
            group = static_cast<int>(out.groups.size()) - 1;
        }
    for (Graphic* g : object->GetComponents<Graphic>())
        if (g->enabled() && g->rectTransform()) {
            out.elements.push_back({g, 1.0f, true, masks, static_cast<int>(out.elements.size())});
            out.elementGroup.push_back(group);
        }
    size_t maskCount = masks.size();
    for (RectMask2D* m : object->GetComponents<RectMask2D>())
        if (m->enabled())
            if (auto* rt = object->GetComponent<RectTransform>()) masks.push_back(rt);
    for (GameObject* child : object->children()) Walk(child, group, masks, out, false);
    masks.resize(maskCount);
}

}  // namespace

const std::vector<CanvasElement>& CanvasElementsOf(Canvas& root) {
    struct Cache {
        uint64_t at = 0;
        std::unordered_map<const Canvas*, Walked> walks;
    };
    static Cache cache;
    const uint64_t now = epochs::Hierarchy();
    if (cache.at != now) {
        cache.walks.clear();
        cache.at = now;
    }
    auto [it, fresh] = cache.walks.try_emplace(&root);
    Walked& w = it->second;
    if (fresh) {
        std::vector<const RectTransform*> masks;
        if (root.isActiveAndEnabled()) Walk(root.gameObject(), -1, masks, w, true);
    }
    for (GroupNode& n : w.groups) {
        const GroupNode* up = n.parent >= 0 ? &w.groups[static_cast<size_t>(n.parent)] : nullptr;
        n.alpha = (up ? up->alpha : 1.0f) * n.group->alpha;
        n.blocks = (up ? up->blocks : true) && n.group->blocksRaycasts;
    }
    for (size_t i = 0; i < w.elements.size(); ++i) {
        const int g = w.elementGroup[i];
        w.elements[i].alpha = g >= 0 ? w.groups[static_cast<size_t>(g)].alpha : 1.0f;
        w.elements[i].blocksRaycasts = g >= 0 ? w.groups[static_cast<size_t>(g)].blocks : true;
    }
    return w.elements;
}

std::vector<CanvasElement> CollectCanvasElements(Canvas& root) { return CanvasElementsOf(root); }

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
