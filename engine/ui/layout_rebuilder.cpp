#include "engine/ui/layout_rebuilder.h"

#include <list>
#include <vector>

#include "engine/core/change_epochs.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

namespace engine::LayoutRebuilder {

namespace {
template <typename F>
void PreOrder(GameObject* object, F f) {
    if (!object || object->destroyed() || !object->activeSelf()) return;
    f(object);
    for (GameObject* child : object->children()) PreOrder(child, f);
}

// The groups of an active subtree in pre-order, found again only when the
// hierarchy changed (activity, parents, components made, destroyed or
// enabled): the layout runs every frame, the hierarchy rarely changes.
struct SubtreeGroups {
    const GameObject* root = nullptr;
    uint64_t at = 0;
    std::vector<HorizontalOrVerticalLayoutGroup*> groups;
};

const std::vector<HorizontalOrVerticalLayoutGroup*>& GroupsUnder(GameObject* root) {
    static std::list<SubtreeGroups> cache;
    const uint64_t now = epochs::Hierarchy();
    for (SubtreeGroups& e : cache)
        if (e.root == root && e.at == now) return e.groups;
    // Entries of an older hierarchy are stale.
    cache.remove_if([&](const SubtreeGroups& e) { return e.at != now || e.root == root; });
    SubtreeGroups& e = cache.emplace_back();
    e.root = root;
    e.at = now;
    PreOrder(root, [&](GameObject* g) {
        for (auto& c : g->components())
            if (!c->destroyed() && c->Type().IsA(HorizontalOrVerticalLayoutGroup::StaticType()))
                e.groups.push_back(static_cast<HorizontalOrVerticalLayoutGroup*>(c.get()));
    });
    return e.groups;
}
}  // namespace

void RebuildGroups(RectTransform& root, bool all) {
    for (HorizontalOrVerticalLayoutGroup* group : GroupsUnder(root.gameObject()))
        if (!group->destroyed() && group->enabled()) {
            if (all)
                group->SetLayout();
            else
                group->SetLayoutIfChanged();
        }
}

void ForceRebuildLayoutImmediate(RectTransform& root) {
    RebuildGroups(root);
    PreOrder(root.gameObject(), [](GameObject* g) {
        if (auto* rt = g->GetComponent<RectTransform>()) rt->Apply();
    });
}

}  // namespace engine::LayoutRebuilder
