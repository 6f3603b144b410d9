#include "engine/ui/layout_rebuilder.h"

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
}  // namespace

void RebuildGroups(RectTransform& root) {
    PreOrder(root.gameObject(), [](GameObject* g) {
        for (auto* group : g->GetComponents<HorizontalOrVerticalLayoutGroup>())
            if (group->enabled()) group->SetLayout();
    });
}

void ForceRebuildLayoutImmediate(RectTransform& root) {
    RebuildGroups(root);
    PreOrder(root.gameObject(), [](GameObject* g) {
        if (auto* rt = g->GetComponent<RectTransform>()) rt->Apply();
    });
}

}  // namespace engine::LayoutRebuilder
