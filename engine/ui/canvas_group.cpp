/*
 * Folds the alpha and input switches of the enabled groups met on the climb from an object to its
 * topmost parent, all through one shared walk. The static queries climb afresh at each call, while
 * Chain keeps the groups it found and climbs again only when the hierarchy epoch or the asked
 * object differs.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/change_epochs.h"
#include "engine/core/type_builder.h"

namespace engine {

PA_DEFINE_TYPE(CanvasGroup, "CanvasGroup", "engine.CanvasGroup") {
    b.Field("alpha", &CanvasGroup::alpha);
    b.Field("interactable", &CanvasGroup::interactable);
    b.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

namespace {
template <typename F>
void ForEachGroup(const GameObject* object, F f) {
    for (const GameObject* g = object; g; g = g->parent())
        for (CanvasGroup* group : g->GetComponents<CanvasGroup>())
            if (group->enabled()) f(*group);
}
}  // namespace

float CanvasGroup::AlphaOf(const GameObject* object) {
    // With no group the product stays 1; nested groups of 0.5 and 0.4 give 0.2.
    float a = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::InteractableAt(const GameObject* object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.interactable; });
    return on;
}

const std::vector<CanvasGroup*>& CanvasGroup::Chain::Find(const GameObject* object) const {
    groups_.clear();
    ForEachGroup(object, [&](CanvasGroup& g) { groups_.push_back(&g); });
    object_ = object;
    // Stamps the kept pointers, which Of hands out again only while this epoch stands.
    at_ = epochs::Hierarchy();
    return groups_;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject* object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
    return on;
}

}  // namespace engine
