/*
 * Registers the popup's fields and Destroy by name, and ties one booster-selection subscription to
 * the popup's life: Awake takes it and Destroy gives it back through the same token.
 */
#include "games/blocklight/ui_game_started.h"

#include "engine/core/type_builder.h"
#include "engine/ui/text.h"
#include "games/blocklight/skins_ui.h"
#include "games/blocklight/ui_booster_popups.h"

namespace blocklight {

PA_DEFINE_TYPE(UI_GameStarted, "UI_GameStarted", "blocklight.UI_GameStarted") {
    b.Field("levelNumberText", &UI_GameStarted::levelNumberText);
    b.Field("completionText", &UI_GameStarted::completionText);
    b.Field("completionPercentage", &UI_GameStarted::completionPercentage);
    b.Field("completionStars", &UI_GameStarted::completionStars);
    b.Field("progressDisplay", &UI_GameStarted::progressDisplay);
    b.Field("boosterMagicHat", &UI_GameStarted::boosterMagicHat);
    b.Field("boosterSpringShoes", &UI_GameStarted::boosterSpringShoes);
    b.Field("boosterMetalBoots", &UI_GameStarted::boosterMetalBoots);
    b.Field("getMoreButton", &UI_GameStarted::getMoreButton);
    b.Field("startButton", &UI_GameStarted::startButton);
    b.Method("Destroy", &UI_GameStarted::Destroy);
}

void UI_GameStarted::Awake() {
    token_ = UI_BoosterButton::UI_BoosterButtonSelected().Add([](UI_BoosterButton*) {});
}

void UI_GameStarted::Destroy() {
    // Zero means nothing is subscribed. OnDestroy calls this too, so after an earlier Destroy the
    // second call ends here instead of removing the same token twice.
    if (token_ == 0) return;
    UI_BoosterButton::UI_BoosterButtonSelected().Remove(token_);
    token_ = 0;
}

}  // namespace blocklight
