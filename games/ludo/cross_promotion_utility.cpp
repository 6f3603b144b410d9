#include "games/ludo/cross_promotion_utility.h"

#include "engine/core/type_builder.h"
#include "engine/ui/button.h"
#include "games/ludo/offline_main_menu_canvas.h"

namespace ludo {

engine::Handle<CrossPromotionUtility> CrossPromotionUtility::instance;

PA_DEFINE_TYPE(CrossPromotionUtility, "CrossPromotionUtility", "ludo.CrossPromotionUtility") {
    b.Field("crossPromoPanel", &CrossPromotionUtility::crossPromoPanel);
    b.Field("itemParent", &CrossPromotionUtility::itemParent);
    b.Field("backButton", &CrossPromotionUtility::backButton);
    b.Method("OpenCrossPromoPanel", &CrossPromotionUtility::OpenCrossPromoPanel);
    b.Method("CloseCrossPromopanel", &CrossPromotionUtility::CloseCrossPromopanel);
    b.Method("ActivateMoreGameButton", &CrossPromotionUtility::ActivateMoreGameButton);
}

void CrossPromotionUtility::Awake() {
    instance = this;
    if (engine::GameObject* panel = crossPromoPanel.Get()) panel->SetActive(false);
    if (engine::Button* back = backButton.Get()) {
        engine::Handle<CrossPromotionUtility> self(this);
        back->onClick.AddListener([self] {
            if (CrossPromotionUtility* u = self.Get()) u->CloseCrossPromopanel();
        });
    }
}

void CrossPromotionUtility::OpenCrossPromoPanel() {
    if (engine::GameObject* panel = crossPromoPanel.Get()) panel->SetActive(true);
}

void CrossPromotionUtility::CloseCrossPromopanel() {
    if (engine::GameObject* panel = crossPromoPanel.Get()) panel->SetActive(false);
}

void CrossPromotionUtility::ActivateMoreGameButton() {
    if (OfflineMainMenuCanvas* menu = OfflineMainMenuCanvas::instance.Get())
        if (engine::GameObject* button = menu->moreGamesButton.Get()) button->SetActive(true);
}

}  // namespace ludo
