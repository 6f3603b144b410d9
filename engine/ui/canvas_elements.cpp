#include "engine/ui/canvas_elements.h"

#include <algorithm>
#include <type_traits>
#include <unordered_map>
#include <utility>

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
};

struct Walked {
    std::vector<CanvasElement> elements;
    std::vector<int> elementGroup;  // per element, -1: none
    std::vector<GroupNode> groups;  // parents before children
    std::vector<CanvasGroupSpan> spans;  // per group
};

// What a walk looks for. The four classes stand each directly on Component,
// so one class's chain holds at most one of them: a single climb up it
// tells which, where asking each in turn would climb it four times.
enum class Kind : unsigned char { Other, Canvas, Group, Graphic, Mask };
static_assert(std::is_same_v<Canvas::BaseType, Component> &&
                  std::is_same_v<CanvasGroup::BaseType, Component> &&
                  std::is_same_v<Graphic::BaseType, Component> &&
                  std::is_same_v<RectMask2D::BaseType, Component>,
              "a class's chain holds at most one of the four");

struct Kinds {
    const TypeInfo* canvas = &Canvas::StaticType();
    const TypeInfo* group = &CanvasGroup::StaticType();
    const TypeInfo* graphic = &Graphic::StaticType();
    const TypeInfo* mask = &RectMask2D::StaticType();

    Kind Of(const Component& c) const {
        if (c.destroyed()) return Kind::Other;
        for (const TypeInfo* t = &c.Type(); t; t = t->base) {
            if (t == graphic) return Kind::Graphic;
            if (t == group) return Kind::Group;
            if (t == canvas) return Kind::Canvas;
            if (t == mask) return Kind::Mask;
        }
        return Kind::Other;
    }
};

struct WalkState {
    Kinds kinds;
    std::vector<const RectTransform*> masks;
    std::vector<Kind> found;  // per component of the objects on the way down
};

// The components are looked through in place (a walk is redone at every
// change of the hierarchy, over every object of the canvas): each is told
// apart once, then groups, graphics and masks are taken in that order.
void Walk(GameObject* object, int group, WalkState& state, Walked& out, bool isRoot) {
    if (!object || object->destroyed() || !object->activeSelf()) return;
    const auto& components = object->components();
    const size_t first = state.found.size();
    bool canvas = false, canvasEnabled = false, groups = false, graphics = false, masks = false;
    for (auto& c : components) {
        Kind k = state.kinds.Of(*c);
        state.found.push_back(k);
        switch (k) {
            case Kind::Canvas:
                canvas = true;
                canvasEnabled = canvasEnabled || c->enabled();
                break;
            case Kind::Group:
                groups = true;
                break;
            case Kind::Graphic:
                graphics = true;
                break;
            case Kind::Mask:
                masks = true;
                break;
            case Kind::Other:
                break;
        }
    }
    // A disabled nested canvas hides its subtree.
    if (!isRoot && canvas && !canvasEnabled) {
        state.found.resize(first);
        return;
    }
    auto kindAt = [&](size_t i) { return state.found[first + i]; };
    const size_t firstGroup = out.groups.size();
    if (groups)
        for (size_t i = 0; i < components.size(); ++i)
            if (kindAt(i) == Kind::Group && components[i]->enabled()) {
                out.groups.push_back({static_cast<const CanvasGroup*>(components[i].get()), group});
                out.spans.emplace_back().first = out.elements.size();
                group = static_cast<int>(out.groups.size()) - 1;
            }
    const size_t endGroup = out.groups.size();
    if (graphics)
        for (size_t i = 0; i < components.size(); ++i)
            if (kindAt(i) == Kind::Graphic && components[i]->enabled()) {
                auto* g = static_cast<Graphic*>(components[i].get());
                if (!g->rectTransform()) continue;
                out.elements.push_back(
                    {g, 1.0f, true, state.masks, static_cast<int>(out.elements.size())});
                out.elementGroup.push_back(group);
            }
    size_t maskCount = state.masks.size();
    if (masks)
        for (size_t i = 0; i < components.size(); ++i)
            if (kindAt(i) == Kind::Mask && components[i]->enabled())
                if (auto* rt = object->GetComponent<RectTransform>()) state.masks.push_back(rt);
    state.found.resize(first);
    for (GameObject* child : object->children()) Walk(child, group, state, out, false);
    state.masks.resize(maskCount);
    for (size_t i = firstGroup; i < endGroup; ++i) out.spans[i].end = out.elements.size();
}

Walked& WalkOf(Canvas& root) {
    struct Cache {
        uint64_t at = 0;
        std::unordered_map<const Canvas*, Walked> walks;  // entries stay in place
        const Canvas* lastCanvas = nullptr;
        Walked* last = nullptr;
    };
    static Cache cache;
    const uint64_t now = epochs::Hierarchy();
    if (cache.at != now) {
        cache.walks.clear();
        cache.at = now;
        cache.last = nullptr;
    }
    // The frame asks for the same canvas several times in a row.
    if (cache.last && cache.lastCanvas == &root) return *cache.last;
    auto [it, fresh] = cache.walks.try_emplace(&root);
    Walked& w = it->second;
    if (fresh) {
        WalkState state;
        if (root.isActiveAndEnabled()) Walk(root.gameObject(), -1, state, w, true);
    }
    cache.lastCanvas = &root;
    cache.last = &w;
    return w;
}

}  // namespace

const std::vector<CanvasElement>& CanvasElementsOf(Canvas& root) {
    Walked& w = WalkOf(root);
    for (size_t i = 0; i < w.groups.size(); ++i) {
        GroupNode& n = w.groups[i];
        const size_t up = static_cast<size_t>(n.parent);
        n.alpha = (n.parent >= 0 ? w.groups[up].alpha : 1.0f) * n.group->alpha;
        w.spans[i].blocks = (n.parent >= 0 ? w.spans[up].blocks : true) && n.group->blocksRaycasts;
    }
    for (size_t i = 0; i < w.elements.size(); ++i) {
        const int g = w.elementGroup[i];
        w.elements[i].alpha = g >= 0 ? w.groups[static_cast<size_t>(g)].alpha : 1.0f;
        w.elements[i].blocksRaycasts = g >= 0 ? w.spans[static_cast<size_t>(g)].blocks : true;
    }
    return w.elements;
}

CanvasRaycastView CanvasElementsForRaycast(Canvas& root) {
    Walked& w = WalkOf(root);
    for (size_t i = 0; i < w.groups.size(); ++i) {
        const GroupNode& n = w.groups[i];
        CanvasGroupSpan& s = w.spans[i];
        const CanvasGroupSpan* up = n.parent >= 0 ? &w.spans[static_cast<size_t>(n.parent)] : nullptr;
        s.blocks = (up ? up->blocks : true) && n.group->blocksRaycasts;
        s.outermostOff = up && up->outermostOff >= 0 ? up->outermostOff
                         : n.group->blocksRaycasts   ? -1
                                                     : static_cast<int>(i);
    }
    return CanvasRaycastView(w.elements, w.elementGroup, w.spans);
}

std::vector<CanvasElement> CollectCanvasElements(Canvas& root) { return CanvasElementsOf(root); }

const std::vector<Canvas*>& RootCanvases(const World& world) {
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
    last = {&world, now, std::move(roots)};
    return last.roots;
}

}  // namespace engine
