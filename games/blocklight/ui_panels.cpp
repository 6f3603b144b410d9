/*
 * Runs the menu, level grid and skins panels between PlayerData, which supplies the selected and
 * unlocked levels and the stars, and PelodGameManager, which starts levels. With boosters active,
 * a start request opens the pre-level popup instead of going straight to the game manager. The
 * grid makes its buttons once in Init, then Place hands them new level numbers as the content
 * scrolls. Enabling the grid requests a forced placement, which the next Update carries out.
 */
#include "games/blocklight/ui_panels.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "games/blocklight/boosters.h"
#include "games/blocklight/canvas_controller.h"
#include "games/blocklight/pelod_game_manager.h"
#include "games/blocklight/player_data.h"
#include "games/blocklight/safe_area.h"
#include "games/blocklight/skins.h"
#include "games/blocklight/ui_booster_popups.h"
#include "games/blocklight/ui_popup.h"
#include "services/house_ads/my_ads.h"

namespace blocklight {

PA_DEFINE_TYPE(UI_Menu, "UI_Menu", "blocklight.UI_Menu") {
    b.Field("levelText", &UI_Menu::levelText);
    b.Method("StartSelectedLevel", &UI_Menu::StartSelectedLevel);
    b.Method("OpenSettings", &UI_Menu::OpenSettings);
    b.Method("OpenLevels", &UI_Menu::OpenLevels);
    b.Method("OpenSkins", &UI_Menu::OpenSkins);
}
PA_DEFINE_TYPE(UI_LevelElement, "UI_LevelElement", "blocklight.UI_LevelElement") {
    b.Field("button", &UI_LevelElement::button);
    b.Field("text", &UI_LevelElement::text);
    b.Field("lockObject", &UI_LevelElement::lockObject);
    b.Field("stars", &UI_LevelElement::stars);
    b.Field("levelIdx", &UI_LevelElement::levelIdx);
}
PA_DEFINE_TYPE(UI_Levels, "UI_Levels", "blocklight.UI_Levels") {
    b.Field("levelElementTemplate", &UI_Levels::levelElementTemplate);
    b.Field("content", &UI_Levels::content);
    b.Field("spacing", &UI_Levels::spacing);
    b.Field("borderTopBot", &UI_Levels::borderTopBot);
    b.Field("lastStartIdx", &UI_Levels::lastStartIdx);
    b.Method("GoBack", &UI_Levels::GoBack);
    b.Method("ClickedLevel", &UI_Levels::ClickedLevel);
}
PA_DEFINE_TYPE(UI_Skins, "UI_Skins", "blocklight.UI_Skins") {
    b.Method("GoBack", &UI_Skins::GoBack);
}

// ---- menu ----

void UI_Menu::OnEnable() {
    // Time scale is global to the world, so a slowed or stopped value from elsewhere would
    // otherwise carry over into the menu.
    engine::World::Current().SetTimeScale(1);
    SkinsState::CheckConditionsForNewSkins();
    if (levelText) levelText->set_text("Lvl: " + std::to_string(PlayerData::Instance().selectedLevelIdx() + 1));
}

void UI_Menu::Update() {
    // Read again on each update so the label follows a selection changed while the menu is
    // showing. Index 0 reads as "Lvl: 1".
    if (levelText) levelText->set_text("Lvl: " + std::to_string(PlayerData::Instance().selectedLevelIdx() + 1));
}

void UI_Menu::StartSelectedLevel() {
    if (services::MyAds* ads = services::MyAds::instance.Get()) ads->Show(0);
    PelodGameManager* m = PelodGameManager::Existing();
    if (!m) return;
    // Cleared before the booster branch, so the flag is already right whether the level starts
    // here or by way of the popup.
    m->isReplay = false;
    if (BoosterService::AreBoostersActive()) {
        UI_PopupRelayer::Instance()->RemovePreviousHeldPopup();
        CanvasController::Open(CanvasController::Popups::PreLevelPopup);
        return;
    }
    m->StartSelectedLevel();
}

void UI_Menu::OpenSettings() { CanvasController::Open(CanvasController::Popups::Settings); }

void UI_Menu::OpenLevels() {
    if (PelodGameManager* m = PelodGameManager::Existing()) m->CleanupScene();
    CanvasController::Instance()->CloseAllPopups();
    CanvasController::Open(CanvasController::Panels::Levels);
}

void UI_Menu::OpenSkins() {
    if (PelodGameManager* m = PelodGameManager::Existing()) m->CleanupScene();
    CanvasController::Instance()->CloseAllPopups();
    CanvasController::Open(CanvasController::Panels::Skins);
}

// ---- level select ----

void UI_LevelElement::Setup(int idx, std::function<void()> onClicked) {
    levelIdx = idx;
    if (button) {
        // Buttons are recycled while scrolling. Without the reset, one that moved from level 3 to
        // level 23 would answer for both.
        button->onClick.Reset();
        button->onClick.AddListener(std::move(onClicked));
    }
    if (text) text->set_text(std::to_string(idx + 1));
    PlayerData& d = PlayerData::Instance();
    // The unlocked index is inclusive: a value of 4 opens indices 0 to 4, shown as levels 1 to 5.
    bool open = d.unlockedLevelIdx() >= idx;
    if (button) {
        button->set_interactable(open);
        button->gameObject()->SetActive(open);
    }
    if (lockObject) lockObject->SetActive(!open);
    auto best = d.GetLevelHighscore(idx);
    for (size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) {
            // Stars count from the left, so a best of 2 fills entries 0 and 1. A locked level or
            // one with no highscore fills none.
            bool filled = open && best && static_cast<int>(i) < best->stars;
            engine::Color c = filled ? engine::Color(1, 0.85f, 0.25f, 1) : engine::Color(0.3f, 0.32f, 0.4f, 1);
            stars[i]->color = c;
        }
}

// Integer division turns the level count into rows and gaps. Seven levels give 4 rows and 3 gaps,
// so with a height of 100 and the default spacing and borders the result is 40 + 400 + 60 = 500.
float UI_Levels::ContentHeight() const {
    int n = PlayerData::levelCount;
    float h = 0;
    if (levelElementTemplate)
        if (auto* rt = levelElementTemplate->GetComponent<engine::RectTransform>()) h = rt->sizeDelta().y;
    return borderTopBot.x + borderTopBot.y + h * static_cast<float>(n / 2 + 1) + spacing.y * static_cast<float>(n / 2);
}

void UI_Levels::Init() {
    // The flag is set only once both references are present, so a panel enabled without them tries
    // again the next time.
    if (init || !levelElementTemplate || !content) return;
    init = true;
    engine::Vector2 size = content->sizeDelta();
    content->set_sizeDelta({size.x, ContentHeight()});
    engine::GameObject* t = levelElementTemplate->gameObject();
    // The template is switched on while it is copied and off again afterwards, so that it does not
    // stay in the grid as an extra button.
    t->SetActive(true);
    for (int i = 0; i < kButtons; ++i) {
        engine::GameObject* copy = engine::World::Current().Instantiate(t, t->parent());
        elements.push_back(engine::Handle<UI_LevelElement>(copy->GetComponent<UI_LevelElement>()));
    }
    t->SetActive(false);
    Place(true);
}

void UI_Levels::OnEnable() {
    Init();
    AdController::SetBannerAdArea(gameObject()->GetComponent<engine::RectTransform>());
    forceUpdate = true;
}

void UI_Levels::Place(bool force) {
    if (!content || !levelElementTemplate) return;
    auto* tr = levelElementTemplate->GetComponent<engine::RectTransform>();
    float w = tr ? tr->sizeDelta().x : 100, h = tr ? tr->sizeDelta().y : 100;
    float W = content->sizeDelta().x;
    int n = PlayerData::levelCount;
    if (force) {
        int u = PlayerData::Instance().unlockedLevelIdx();
        // Scrolls to the row of the highest unlocked level. With h 100, the default spacing and
        // borders and u = 10, y is 120 * 5 - 20 + 20 = 600, just above that row's top edge at 620.
        float y = u < 2 ? 0 : (h + spacing.y) * static_cast<float>(u / 2) - borderTopBot.x + spacing.y;
        content->set_anchoredPosition({content->anchoredPosition().x, y});
        lastStartIdx = -1;
    }
    float cy = content->anchoredPosition().y;
    // The first index is kept even so that a pair of levels shares a row, and clamped at 0 for
    // scrolling above the top. At cy = 600 with the same sizes, floor(580 / 120) is 4, so the
    // buttons start at index 8.
    int s = 2 * std::max(0, static_cast<int>(std::floor((cy - borderTopBot.x) / (h + spacing.y))));
    // Work is done only when the first row changes. A forced call goes on regardless, which also
    // refreshes locks and stars that changed while the panel was hidden.
    if (!force && s == lastStartIdx) return;
    lastStartIdx = s;
    for (int i = 0; i < static_cast<int>(elements.size()); ++i) {
        UI_LevelElement* e = elements[static_cast<size_t>(i)].Get();
        if (!e) continue;
        int L = s + i;
        if (L >= n) {
            e->gameObject()->SetActive(false);
            continue;
        }
        e->gameObject()->SetActive(true);
        engine::Handle<UI_Levels> self(this);
        e->Setup(L, [self, L] {
            if (self) self.Get()->ClickedLevel(L);
        });
        // Even indices go left and odd ones right. With w 100 and spacing 20, the offsets from the
        // middle are -70 and 70 once W / 2 is taken off again. Index 5 lies in row 2, at y = -240
        // - 20 - 50 = -310.
        float x = W / 2 + w * (static_cast<float>(L % 2) - 0.5f) + (L % 2 == 0 ? -spacing.x : spacing.x);
        float y = -static_cast<float>(L / 2) * (h + spacing.y) - borderTopBot.x - h / 2;
        if (auto* rt = e->GetComponent<engine::RectTransform>()) rt->set_anchoredPosition({x - W / 2, y});
        e->gameObject()->set_name("LevelButton_" + std::to_string(L + 1));
    }
}

void UI_Levels::Update() {
    bool force = forceUpdate;
    // Cleared before placing, so one enable forces one placement; left set, it would pull the
    // scroll position back every frame.
    forceUpdate = false;
    Place(force);
    if (BackKeyDown() && CanvasController::AnimationCount() == 0) GoBack();
}

void UI_Levels::GoBack() { CanvasController::Open(CanvasController::Panels::Menu); }

void UI_Levels::ClickedLevel(int levelIdx) {
    PelodGameManager* m = PelodGameManager::Existing();
    if (!m) return;
    m->isReplay = false;
    if (BoosterService::AreBoostersActive()) {
        // The popup is opened without a level argument, so the clicked level is stored as the
        // selection first.
        PlayerData::Instance().set_selectedLevelIdx(levelIdx);
        CanvasController::Open(CanvasController::Popups::PreLevelPopup);
        return;
    }
    m->StartLevel(levelIdx);
}

// ---- skins ----

void UI_Skins::OnEnable() {
    AdController::SetBannerAdArea(gameObject()->GetComponent<engine::RectTransform>());
}

void UI_Skins::GoBack() { CanvasController::Open(CanvasController::Panels::Menu); }

}  // namespace blocklight
