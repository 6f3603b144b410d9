/*
 * Switches the race scene's panels and ties them to the game's events. Awake builds the panel list
 * and hooks the season, search, bonus and countdown callbacks; Start shows the main menu and
 * returns to it whenever a level is initialised. All switching ends in ShowPanel, which tells each
 * panel whether it is the chosen one and remembers the one before.
 */
#include "games/race/ui_manager.h"

#include "engine/core/type_builder.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"
#include "games/race/gameplay_manager.h"
#include "games/race/results_screen.h"
#include "games/race/season_manager.h"
#include "games/race/settings_panel.h"
#include "games/race/ui_panels.h"

namespace race {

engine::Handle<UiManager> UiManager::Instance;

PA_DEFINE_TYPE(UiPanelBase, "UiPanelBase", "race.UiPanelBase") {}

PA_DEFINE_TYPE(UiManager, "UiManager", "race.UiManager") {
    b.Field("uiCamera", &UiManager::uiCamera);
    b.Field("mainMenuUi", &UiManager::mainMenuUi);
    b.Field("searchingUi", &UiManager::searchingUi);
    b.Field("bonusLoadingUi", &UiManager::bonusLoadingUi);
    b.Field("gamePlayUi", &UiManager::gamePlayUi);
    b.Field("levelCompletedUi", &UiManager::levelCompletedUi);
    b.Field("bonusCompletedUi", &UiManager::bonusCompletedUi);
    b.Field("settingsPanel", &UiManager::settingsPanel);
    b.Field("rateUsPanel", &UiManager::rateUsPanel);
    b.Field("storeAddress", &UiManager::storeAddress);
    // Bound to the int version, so callers by name pass the number of a UiPanelType.
    b.Method("ShowPanel", &UiManager::ShowPanelInt);
    b.Method("ShowPrevious", &UiManager::ShowPrevious);
    b.Method("GoToStorePage", &UiManager::GoToStorePage);
}

void UiPanelBase::Show(bool show) {
    shown_ = show;
    // Hiding goes through the canvas group and leaves the object active. Without a group only the
    // flag changes.
    if (auto* group = GetComponent<engine::CanvasGroup>()) {
        group->alpha = show ? 1.0f : 0.0f;
        group->interactable = show;
        group->blocksRaycasts = show;
    }
}

void UiManager::Awake() {
    Instance = this;
    // The order must match the values of UiPanelType, because ShowPanel compares the index with
    // the type. An unset panel keeps its empty slot so that the later ones do not shift.
    _uiPanels = {mainMenuUi, searchingUi, bonusLoadingUi, gamePlayUi, levelCompletedUi, bonusCompletedUi, settingsPanel};
    for (size_t i = 0; i < _uiPanels.size(); ++i)
        if (!_uiPanels[i]) engine::Log::Warning("UiManager: panel " + std::to_string(i) + " is not set");
    SeasonManager& seasons = SeasonManager::Instance();
    // The callbacks below capture a handle instead of this, so they do nothing once the manager is
    // gone.
    engine::Handle<UiManager> self(this);
    finishToken_ = seasons.OnGameFinishProcessed.Add([self](Level level, int rank) {
        if (self) self->OnGameFinished(level, rank);
    });
    // These hooks are made only if the race controller has already set its Instance by now.
    if (GamePlayManager* gm = GamePlayManager::Instance.Get()) {
        gm->onSearchingStarted.Add([self] {
            if (!self) return;
            self->ShowPanel(UiPanelType::SearchPanel);
            // Setting the action after ShowPanel is early enough: the reveal started there waits
            // at least 0.8 s before it calls it.
            if (SearchingUi* s = self->searchingUi.Get())
                s->_searchCompletedAction = [self] {
                    if (!self) return;
                    if (GamePlayManager* g = GamePlayManager::Instance.Get()) g->StopFPSCalculator();
                    self->ShowPanel(UiPanelType::GamePlay);
                };
        });
        gm->onLoadBonusLevelCalled.Add([self] {
            if (self) self->ShowPanel(UiPanelType::BonusLoading);
        });
        gm->onBonusLevelCompleted.Add([self](int count) {
            if (!self) return;
            // The numbers are filled in before the panel becomes visible.
            if (BonusFinishUi* b = self->bonusCompletedUi.Get()) b->SetupPanel(count);
            self->ShowPanel(UiPanelType::BonusCompleted);
        });
    }
    if (GamePlayUi* g = gamePlayUi.Get())
        g->onCountDownCompleted = [] {
            if (GamePlayManager* gm = GamePlayManager::Instance.Get()) gm->StartGame();
        };
    if (BonusLoadingUi* b = bonusLoadingUi.Get())
        b->onBonusLevelLoaded = [self] {
            if (self) self->ShowPanel(UiPanelType::GamePlay);
        };
}

void UiManager::Start() {
    ShowPanel(UiPanelType::MainPanel);
    if (GamePlayManager* gm = GamePlayManager::Instance.Get())
        gm->onLevelInitialized.Add([h = engine::Handle<UiManager>(this)](const Level&) {
            if (h) h->ShowPanel(UiPanelType::MainPanel);
        });
}

void UiManager::OnDestroy() {
    // The season manager is reached through its own accessor, not this scene's handles, so the
    // listener is taken off by its token.
    SeasonManager::Instance().OnGameFinishProcessed.Remove(finishToken_);
    // The check keeps a manager that has since taken over Instance from being cleared.
    if (Instance.Get() == this) Instance = nullptr;
}

void UiManager::OnGameFinished(const Level& level, int rank) {
    ShowPanel(UiPanelType::LevelCompleted);
    if (LevelCompletedUi* l = levelCompletedUi.Get()) l->UpdateFinishUi(level, rank);
}

void UiManager::ShowPanel(UiPanelType type) {
    // Previous is resolved to a real panel first, so it is never stored as the current type. After
    // MainPanel then Settings, Previous shows MainPanel and remembers Settings, so a second call
    // goes back to Settings.
    if (type == UiPanelType::Previous) {
        type = _previousPanelType;
        if (type == UiPanelType::Previous) {
            type = UiPanelType::MainPanel;
            _previousPanelType = UiPanelType::MainPanel;
        }
    }
    _previousPanelType = _currentPanelType;
    _currentPanelType = type;
    for (size_t i = 0; i < _uiPanels.size(); ++i)
        if (UiPanelBase* p = _uiPanels[i].Get()) p->Show(static_cast<int>(i) == static_cast<int>(type));
}

void UiManager::Initialize() {
    // Works on the list built in Awake, so it must run after it; unset panels are skipped.
    for (auto& p : _uiPanels)
        if (p) p->Init();
}

void UiManager::GoToStorePage() { engine::Log::Info("Open store page: " + storeAddress + applicationId); }

void UiManager::HideHoldHint() {
    if (GamePlayUi* g = gamePlayUi.Get()) g->HideHoldHint();
}

}  // namespace race
