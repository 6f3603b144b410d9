/*
 * Switches a canvas group between usable and parked by setting its alpha, its two input flags and
 * its position together; a null group is ignored.
 */
#include "games/solitaire/screen_group.h"

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

namespace solitaire {
namespace {

// A group with a RectTransform moves by its anchored position; one without moves in local space
// and keeps its z.
void Place(engine::CanvasGroup* group, engine::Vector2 at) {
    if (auto* rect = group->GetComponent<engine::RectTransform>()) {
        rect->set_anchoredPosition(at);
        return;
    }
    engine::Vector3 p = group->transform()->localPosition();
    group->transform()->set_localPosition({at.x, at.y, p.z});
}

}  // namespace

void ShowScreen(engine::CanvasGroup* group, engine::Vector2 at) {
    if (!group) return;
    group->alpha = 1;
    group->interactable = true;
    group->blocksRaycasts = true;
    Place(group, at);
}

void HideScreen(engine::CanvasGroup* group, engine::Vector2 parkAt) {
    if (!group) return;
    group->alpha = 0;
    group->interactable = false;
    group->blocksRaycasts = false;
    Place(group, parkAt);
}

// A group partway through a fade counts as hidden, and so does a null one.
bool IsShown(const engine::CanvasGroup* group) { return group && group->alpha >= 1.0f; }

}  // namespace solitaire
