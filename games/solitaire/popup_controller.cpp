/*
 * Fills one shared panel in two ways. ShowArcade and ShowClassic both show the same canvas group,
 * and each turns off the objects that the other turns on before it sets its texts. Object and text
 * handles are resolved and tested at each use, so an unassigned one is skipped and the rest of the
 * panel is still filled.
 */
#include "games/solitaire/popup_controller.h"

#include <cstdio>

#include "engine/core/type_builder.h"
#include "games/solitaire/score.h"
#include "games/solitaire/screen_group.h"

namespace solitaire {
namespace {

std::string MinutesSeconds(int t) {
    char buffer[32];
    // Minutes have no upper bound and seconds are padded: 125 gives 2:05s and 3725 gives 62:05s.
    std::snprintf(buffer, sizeof buffer, "%d:%02ds", t / 60, t % 60);
    return buffer;
}

void SetActive(const engine::Handle<engine::GameObject>& g, bool on) {
    if (auto* o = g.Get()) o->SetActive(on);
}

}  // namespace

PA_DEFINE_TYPE(PopupController, "solitaire.PopupController", "solitaire.PopupController") {
    b.Field("Alpha", &PopupController::Alpha);
    b.Field("Stars", &PopupController::Stars);
    b.Field("Panel", &PopupController::Panel);
    b.Field("Star", &PopupController::Star);
    b.Field("TopScore", &PopupController::TopScore);
    b.Field("Top", &PopupController::Top);
    b.Field("YourScore", &PopupController::YourScore);
    b.Field("Level", &PopupController::Level);
    b.Field("Retry", &PopupController::Retry);
}

void PopupController::Awake() {
    instance = engine::Handle<PopupController>(this);
    if (!Alpha) Alpha = engine::Handle<engine::CanvasGroup>(GetComponent<engine::CanvasGroup>());
}

void PopupController::OnDestroy() {
    // Clears the handle only if it still points here, so a newer instance that registered in Awake
    // is kept.
    if (instance.Get() == this) instance = nullptr;
}

void PopupController::ShowArcade(int stars, int shownLevel) {
    ShowScreen(Alpha.Get(), {0, 150});
    SetActive(Stars, true);
    SetActive(Retry, true);
    SetActive(TopScore, false);
    // Sets every star both ways, so stars lit by an earlier win go out: with stars at 2, items 0
    // and 1 are on and the rest off.
    for (size_t k = 0; k < Star.size(); ++k) SetActive(Star[k], static_cast<int>(k) < stars);
    if (auto* t = Level.Get()) t->set_text("Level " + std::to_string(shownLevel));
}

void PopupController::ShowClassic(int time, const std::array<int, 3>& tops) {
    ShowScreen(Alpha.Get(), {0, 150});
    SetActive(Stars, false);
    SetActive(Retry, false);
    SetActive(TopScore, true);
    // Stops at the shorter list, as the number of text handles may differ from three.
    for (size_t k = 0; k < Top.size() && k < tops.size(); ++k) {
        if (auto* t = Top[k].Get())
            t->set_text(tops[k] == kEmptyTopScore ? std::string()
                                                  : "TOP " + std::to_string(k + 1) + "   " + MinutesSeconds(tops[k]));
    }
    if (auto* t = YourScore.Get()) t->set_text("Your Time : " + MinutesSeconds(time));
    if (auto* t = Level.Get()) t->set_text("");
}

void PopupController::HidePopup() { HideScreen(Alpha.Get()); }

bool PopupController::IsShown() const { return solitaire::IsShown(Alpha.Get()); }

}  // namespace solitaire
