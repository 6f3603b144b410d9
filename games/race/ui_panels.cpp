/*
 * Runs the race's screens, from the main menu through matchmaking and countdown to the bonus
 * results, plus the loading overlay. The usual path is a press on the menu, which starts a search;
 * SearchingUi then reveals the racers one by one and calls its completion action, and GamePlayUi
 * counts down and calls onCountDownCompleted. Timed sequences are coroutines that wait by frame or
 * by seconds and look handles up again after waiting. Panels report back through callbacks that
 * UiManager fills in, so most of them know nothing of the panel that follows. Init is meant to run
 * before a panel is first shown, as it adds listeners and reads sizes.
 */
#include "games/race/ui_panels.h"

#include <algorithm>
#include <cmath>

#include "engine/core/type_builder.h"
#include "engine/render/asset_field_traits.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "games/race/actor_controller.h"
#include "games/race/animation_script.h"
#include "games/race/basic_coroutine_handler.h"
#include "games/race/game_manager.h"
#include "games/race/gameplay_manager.h"
#include "games/race/level_manager.h"
#include "games/race/list_extensions.h"
#include "games/race/race_time.h"
#include "games/race/season_manager.h"
#include "games/race/sound.h"
#include "games/race/store_manager.h"
#include "games/race/tuning.h"
#include "services/house_ads/my_ads.h"
#include "services/toast/my_tip_view.h"

namespace race {

PA_DEFINE_TYPE(MainMenuUi, "MainMenuUi", "race.MainMenuUi") {
    b.Field("progressBarScript", &MainMenuUi::progressBarScript);
    b.Field("bonusLevelTitle", &MainMenuUi::bonusLevelTitle);
    b.Field("tapToStartTrigger", &MainMenuUi::tapToStartTrigger);
    b.Field("mainPanel", &MainMenuUi::mainPanel);
    b.Field("openStoreButton", &MainMenuUi::openStoreButton);
    b.Field("closeStoreButton", &MainMenuUi::closeStoreButton);
    b.Field("goldText", &MainMenuUi::goldText);
}
PA_DEFINE_TYPE(SearchingPlayer, "SearchingPlayer", "race.SearchingPlayer") {
    b.Field("playerName", &SearchingPlayer::playerName);
    b.Field("actor", &SearchingPlayer::actor);
}
PA_DEFINE_TYPE(SearchingUi, "SearchingUi", "race.SearchingUi") {
    b.Field("searchingText", &SearchingUi::searchingText);
    b.Field("tipText", &SearchingUi::tipText);
    b.Field("loadingBar", &SearchingUi::loadingBar);
    b.Field("searchPlatform", &SearchingUi::searchPlatform);
    b.Field("players", &SearchingUi::players);
    b.Field("playerPlatforms", &SearchingUi::playerPlatforms);
    b.Field("spaceBetweenCharacters", &SearchingUi::spaceBetweenCharacters);
}
PA_DEFINE_TYPE(GamePlayUi, "GamePlayUi", "race.GamePlayUi") {
    b.Field("scoreText", &GamePlayUi::scoreText);
    b.Field("currentLevelText", &GamePlayUi::currentLevelText);
    b.Field("nextLevelText", &GamePlayUi::nextLevelText);
    b.Field("levelBarImage", &GamePlayUi::levelBarImage);
    b.Field("countDownImage", &GamePlayUi::countDownImage);
    b.Field("countDownSprites", &GamePlayUi::countDownSprites);
    b.Field("holdToRunText", &GamePlayUi::holdToRunText);
    b.Field("moveButton", &GamePlayUi::moveButton);
    b.Field("leaderboardGo", &GamePlayUi::leaderboardGo);
}
PA_DEFINE_TYPE(LoadingPanel, "LoadingPanel", "race.LoadingPanel") {
    b.Field("bgColor", &LoadingPanel::bgColor);
    b.Field("loadingText", &LoadingPanel::loadingText);
    b.Field("loadingBarImage", &LoadingPanel::loadingBarImage);
}
PA_DEFINE_TYPE(BonusLoadingUi, "BonusLoadingUi", "race.BonusLoadingUi") {
    b.Field("loadingBar", &BonusLoadingUi::loadingBar);
    b.Field("bonusLetters", &BonusLoadingUi::bonusLetters);
    b.Field("bonusAnimCurve", &BonusLoadingUi::bonusAnimCurve);
    b.Field("levelText", &BonusLoadingUi::levelText);
    b.Field("animationSpeed", &BonusLoadingUi::animationSpeed);
}
PA_DEFINE_TYPE(BonusFinishUi, "BonusFinishUi", "race.BonusFinishUi") {
    b.Field("goldCountText", &BonusFinishUi::goldCountText);
    b.Field("raceAgainButton", &BonusFinishUi::raceAgainButton);
    b.Field("exitButton", &BonusFinishUi::exitButton);
    b.Field("actorCountText", &BonusFinishUi::actorCountText);
    b.Field("goldPerActorText", &BonusFinishUi::goldPerActorText);
}

namespace {
void SetGroup(engine::CanvasGroup* g, bool on) {
    // A null group is ignored, so a menu without one still opens and closes the store.
    if (!g) return;
    g->alpha = on ? 1.0f : 0.0f;
    g->interactable = on;
    g->blocksRaycasts = on;
}
}  // namespace

// ---- main menu ----

void MainMenuUi::Init() {
    // A second call would add the listeners again and one press would then act twice.
    if (initialised_) return;
    initialised_ = true;
    if (engine::EventTrigger* t = tapToStartTrigger.Get())
        t->AddEntry(engine::EventTriggerType::PointerDown, [](engine::BaseEventData*) {
            GamePlayManager* gm = GamePlayManager::Instance.Get();
            if (!gm) return;
            if (SeasonManager::Instance().ShouldGoBonusLevel())
                gm->LoadBonusLevel();
            else
                gm->StartSearching(false);
        });
    // Added by object and method, which is how OnDestroy finds it again to remove it.
    GameManager::GoldCountChanged.Add(this, &MainMenuUi::OnGold);
    if (StoreManager* store = StoreManager::Instance.Get()) store->InitializeStore();
    if (engine::Button* b = openStoreButton.Get())
        b->onClick.AddListener([h = engine::Handle<MainMenuUi>(this)] {
            if (h) h->OpenStore();
        });
    if (engine::Button* b = closeStoreButton.Get())
        b->onClick.AddListener([h = engine::Handle<MainMenuUi>(this)] {
            if (h) h->CloseStore();
        });
    // Puts the store and main panel in their starting state, whatever the scene was saved with.
    CloseStore();
    BonusCheck();
}

void MainMenuUi::OnDestroy() { GameManager::GoldCountChanged.Remove(this, &MainMenuUi::OnGold); }

void MainMenuUi::OnGold(int gold) {
    if (engine::Text* t = goldText.Get()) t->set_text(std::to_string(gold));
}

void MainMenuUi::Show(bool show) {
    UiPanelBase::Show(show);
    // Checked again on each switch, because the season may have moved on since Init.
    BonusCheck();
}

void MainMenuUi::BonusCheck() {
    const bool bonus = SeasonManager::Instance().ShouldGoBonusLevel();
    // The bonus title and the progress bar exclude each other: one is active exactly when the
    // other is not.
    if (engine::GameObject* t = bonusLevelTitle.Get()) t->SetActive(bonus);
    if (engine::GameObject* p = progressBarScript.Get()) p->SetActive(!bonus);
}

void MainMenuUi::OpenStore() {
    if (StoreManager* store = StoreManager::Instance.Get()) store->Show(true);
    // Only the inner group is hidden; UiManager still counts the main menu as the current panel.
    SetGroup(mainPanel.Get(), false);
}

void MainMenuUi::CloseStore() {
    if (StoreManager* store = StoreManager::Instance.Get()) store->Show(false);
    SetGroup(mainPanel.Get(), true);
}

// ---- matchmaking ----

void SearchingPlayer::SetPlayer(const std::string& name) {
    if (engine::TextMesh* t = playerName.Get()) t->text = name;
}

// Hides the meshes and clears the name, but leaves the slot object itself active.
void SearchingPlayer::ResetPlayer() {
    if (ActorControllerBase* a = actor.Get())
        for (auto& c : a->characters)
            if (c) c->SetMeshVisible(false);
    SetPlayer("");
}

void SearchingUi::Init() {
    _tips = {"Hold to move", "The last one is eliminated"};
    if (engine::Image* bar = loadingBar.Get())
        if (auto* rt = bar->GetComponent<engine::RectTransform>()) {
            // The full size has to be read before the width is set to 0, since Reveal works out
            // its targets from it. A second Init would take the current, possibly shortened, width
            // as the full one.
            _loadingBarSizeDelta = rt->sizeDelta();
            SetBarWidth(0);
        }
}

void SearchingUi::SetBarWidth(float width) {
    if (engine::Image* bar = loadingBar.Get())
        if (auto* rt = bar->GetComponent<engine::RectTransform>()) rt->set_sizeDelta({width, _loadingBarSizeDelta.y});
}

void SearchingUi::Show(bool show) {
    UiPanelBase::Show(show);
    if (engine::GameObject* p = searchPlatform.Get()) p->SetActive(show);
    if (show) {
        SetBarWidth(0);
        GamePlayManager* gm = GamePlayManager::Instance.Get();
        // Without a race controller the layout falls back to one slot.
        LayoutSlots(gm ? gm->GetActivePlayerCount() : 1);
        // Stopping the old run first keeps two reveals from driving the same bar and slots. Hiding
        // stops it too, so a search that was left does not complete later.
        reveal_.Stop();
        reveal_ = engine::StartTask(this, Reveal());
        if (engine::Text* t = tipText.Get(); t && !_tips.empty()) t->set_text(RandomItem(_tips));
    } else {
        reveal_.Stop();
    }
    GamePlayManager* gm = GamePlayManager::Instance.Get();
    GameManager* root = GameManager::Instance.Get();
    // Applied on hiding as well as on showing, so the water follows the setting either way.
    if (gm && gm->water && root) gm->water->SetActive(root->ShowWater);
}

void SearchingUi::LayoutSlots(int n) {
    if (players.empty() || n <= 0) return;
    for (int i = 0; i < n && i < static_cast<int>(players.size()); ++i)
        if (SearchingPlayer* p = players[static_cast<size_t>(i)].Get()) {
            engine::Vector3 lp = p->transform()->localPosition();
            // Slots are first placed from x = 0 and then centred. With four slots 2 apart, x is 0,
            // 2, 4, 6; half the span is 3, which gives -3, -1, 1, 3.
            lp.x = spaceBetweenCharacters * static_cast<float>(i);
            p->transform()->set_localPosition(lp);
        }
    // More racers than slots are cut to the number of slots, so last is a valid index.
    const size_t last = static_cast<size_t>(std::min(n, static_cast<int>(players.size())) - 1);
    if (!players[0] || !players[last]) return;
    const engine::Vector3 shift =
        (players[last]->transform()->localPosition() - players[0]->transform()->localPosition()) * 0.5f;
    for (auto& p : players)
        if (p) p->transform()->set_localPosition(p->transform()->localPosition() - shift);
    // Platforms take the slots' world positions, so this must come after the centring; it works
    // whatever parent a platform has.
    for (size_t i = 0; i < playerPlatforms.size() && i < players.size(); ++i)
        if (playerPlatforms[i] && players[i]) playerPlatforms[i]->transform()->set_position(players[i]->transform()->position());
}

// Shows the player at once, then each further racer after a random wait, while the bar grows. A
// racer takes about 1.0 to 1.6 s, so four racers need about 3.8 to 5.6 s, with the closing 0.8 s
// included.
engine::Task SearchingUi::Reveal() {
    GamePlayManager* gm = GamePlayManager::Instance.Get();
    GameManager* root = GameManager::Instance.Get();
    if (!gm) co_return;
    // A local copy of the list, so the count and the indexes stay valid across the waits below.
    const auto racers = gm->GetActiveActors();
    const int count = static_cast<int>(racers.size());
    if (engine::Text* t = searchingText.Get()) t->set_text("Searching for Other Players");
    if (!players.empty() && players[0]) {
        players[0]->SetPlayer(root ? root->Nickname() : "You");
        if (ActorControllerBase* figure = players[0]->actor.Get()) {
            // The slot's figure copies the look of racer 0, whose place in the list is the
            // player's.
            if (!racers.empty() && racers[0]) figure->SetCharacterType(racers[0]->playerData.characterTypeId);
            figure->SetVisible(true);
        }
        players[0]->gameObject()->SetActive(true);
    }
    for (size_t i = 0; i < playerPlatforms.size(); ++i)
        if (playerPlatforms[i]) playerPlatforms[i]->SetActive(static_cast<int>(i) < count);
    // Slot 0 is left out because it was just filled; the others stay hidden until their racer is
    // found.
    for (size_t i = 1; i < players.size(); ++i)
        if (players[i]) players[i]->gameObject()->SetActive(false);
    for (int i = 1; i < count; ++i) {
        const float w = engine::Random::Range(0.5f, 0.8f);
        float from = 0;
        // Each stretch starts from the width the last one reached, so the bar does not jump.
        if (engine::Image* bar = loadingBar.Get())
            if (auto* rt = bar->GetComponent<engine::RectTransform>()) from = rt->sizeDelta().x;
        // The player counts as the first share. With four racers and a full width of 400, the
        // targets are 200, 300 and 400.
        const float to = _loadingBarSizeDelta.x * static_cast<float>(i + 1) / static_cast<float>(count);
        float elapsed = 0;
        while (elapsed < w) {
            co_await engine::Wait::NextFrame();
            elapsed += DeltaTime();
            SetBarWidth(engine::Mathf::Lerp(from, to, elapsed / w));
        }
        co_await engine::Wait::Seconds(engine::Random::Range(0.5f, 0.8f));
        // Looked up after the waits, since the racer may have gone in the meantime.
        ActorControllerBase* racer = racers[static_cast<size_t>(i)].Get();
        if (static_cast<size_t>(i) < players.size() && players[static_cast<size_t>(i)] && racer) {
            SearchingPlayer* slot = players[static_cast<size_t>(i)].Get();
            slot->gameObject()->SetActive(true);
            slot->SetPlayer(racer->playerData.name);
            if (ActorControllerBase* figure = slot->actor.Get()) {
                figure->SetCharacterType(racer->playerData.characterTypeId);
                figure->SetVisible(true);
            }
        }
        // This is the racer in the race itself, not the figure in the slot, so it also runs for a
        // racer who has no slot.
        if (racer) racer->SetVisible(true);
        if (engine::Text* t = searchingText.Get()) t->set_text(t->text() + ".");
    }
    // With a single racer the loop is skipped and this is the whole wait.
    co_await engine::Wait::Seconds(0.8f);
    // Must stay last: the action set by UiManager switches panels, which hides this one and stops
    // reveal_.
    if (_searchCompletedAction) _searchCompletedAction();
}

// ---- in-race screen ----

void GamePlayUi::Init() {
    // Keeps the level and score listeners from being added twice.
    if (initialised_) return;
    initialised_ = true;
    GamePlayManager* gm = GamePlayManager::Instance.Get();
    if (!gm) return;
    engine::Handle<GamePlayUi> self(this);
    gm->onLevelInitialized.Add([self](const Level&) {
        if (!self) return;
        const int season = SeasonManager::CurrentSeason();
        if (engine::Text* t = self->currentLevelText.Get()) t->set_text(std::to_string(season));
        // The bar runs between two numbers, the current season and the next, such as 4 and 5.
        if (engine::Text* t = self->nextLevelText.Get()) t->set_text(std::to_string(season + 1));
        self->UpdateBar();
    });
    gm->onScoreChanged.Add([self](int score) {
        if (!self) return;
        self->UpdateBar();
        if (engine::Text* t = self->scoreText.Get()) t->set_text(std::to_string(score));
    });
}

void GamePlayUi::UpdateBar() {
    engine::Image* bar = levelBarImage.Get();
    GamePlayManager* gm = GamePlayManager::Instance.Get();
    if (!bar || !gm) return;
    ActorControllerBase* p = gm->PlayerActor();
    // Shows the player's share of the path, or an empty bar when there is no player actor. It is
    // refreshed by the level and score events, not each frame.
    bar->set_fillAmount(p ? p->GetCompletedPathRatio() : 0);
}

void GamePlayUi::Show(bool show) {
    UiPanelBase::Show(show);
    if (!show) return;
    // Showing the panel again restarts the count from 3 instead of running two counts at once.
    countdown_.Stop();
    countdown_ = engine::StartTask(this, CountDown());
    GamePlayManager* gm = GamePlayManager::Instance.Get();
    if (engine::Text* t = holdToRunText.Get()) {
        // The hint appears only while the race has not started; HideHoldHint can remove it
        // earlier.
        t->gameObject()->SetActive(!(gm && gm->isGameStarted));
        UiManager* ui = UiManager::Instance.Get();
        t->set_text(ui && ui->currentInputSystem == InputSystem::Inverse ? "Hold to Stop" : "Hold to Run");
    }
    // The leaderboard is left out of bonus levels.
    if (engine::GameObject* lb = leaderboardGo.Get()) lb->SetActive(!(gm && gm->IsBonusLevel));
}

void GamePlayUi::HideHoldHint() {
    if (engine::Text* t = holdToRunText.Get()) t->gameObject()->SetActive(false);
}

engine::Task GamePlayUi::CountDown() {
    LevelManager* lm = LevelManager::Instance.Get();
    const bool bonus = lm && lm->CurrentLevel.levelType == LevelType::BonusLevel;
    // The bonus count is quicker: four beats take 1.6 s instead of 3 s.
    const float step = bonus ? 0.4f : 0.75f;
    if (engine::Image* img = countDownImage.Get()) img->gameObject()->SetActive(true);
    int counter = 3;
    // The number of sprites sets the number of beats; the sprites themselves are not drawn here.
    // Four of them give 3, 2, 1 and Go!, while three would end at 1 without a Go!.
    for (size_t i = 0; i < countDownSprites.size(); ++i) {
        if (counter <= 0) {
            services::MyTipView::ShowTips("Go!", 0.4f);
            if (Sound* s = Sound::Instance.Get()) s->PlaySoundBG(0);
        } else {
            if (Sound* s = Sound::Instance.Get()) s->PlaySoundFXLoop(0);
            services::MyTipView::ShowTips(std::to_string(counter), 0.4f);
        }
        --counter;
        // The wait follows Go! as well, so the race starts one beat after it.
        co_await engine::Wait::Seconds(step);
    }
    if (engine::Image* img = countDownImage.Get()) img->gameObject()->SetActive(false);
    if (services::MyAds* ads = services::MyAds::instance.Get()) ads->HideAll();
    // UiManager sets this to start the game, so everything that should be off the screen is hidden
    // before it.
    if (onCountDownCompleted) onCountDownCompleted();
}

// ---- loading overlay ----

void LoadingPanel::Start() {
    _canvasGroup = GetComponent<engine::CanvasGroup>();
    engine::StartTask(this, Run());
}

engine::Task LoadingPanel::Run() {
    if (engine::CanvasGroup* g = _canvasGroup.Get()) g->alpha = 1;
    IsLoadingFinished = false;
    float elapsed = 0;
    while (elapsed < 3) {
        co_await engine::Wait::NextFrame();
        // Capped at 3 so that the fill ends at exactly 1 even after a long frame.
        elapsed = std::min(3.0f, elapsed + DeltaTime());
        // The dots repeat every 2 s and change each half second: at 2.6 s the remainder is 0.6,
        // which gives one dot.
        const float m = std::fmod(elapsed, 2.0f);
        const char* dots = m < 0.5f ? "" : m < 1.0f ? "." : m < 1.5f ? ".." : "...";
        if (engine::Text* t = loadingText.Get()) t->set_text(std::string("Loading") + dots);
        if (engine::Image* bar = loadingBarImage.Get()) bar->set_fillAmount(elapsed / 3);
    }
    // Set before the call below, so code reached from LoadingFinished already sees it as true.
    IsLoadingFinished = true;
    // Called before the fade, so whatever it brings up is ready as the overlay clears.
    if (GameManager* root = GameManager::Instance.Get()) root->LoadingFinished();
    float fade = 0;
    while (fade < 0.3f) {
        co_await engine::Wait::NextFrame();
        fade += DeltaTime();
        if (engine::CanvasGroup* g = _canvasGroup.Get()) {
            g->alpha = std::max(0.0f, 1 - fade / 0.3f);
            // Touches pass through from the first frame of the fade, while the overlay is still
            // partly visible.
            g->blocksRaycasts = false;
        }
    }
    engine::Destroy(gameObject());
}

// ---- bonus screens (dormant) ----

void BonusLoadingUi::Awake() {
    // Keeps the full size before Show sets the width to 0; Bar scales its width from it.
    if (engine::RectTransform* rt = loadingBar.Get()) fullSize_ = rt->sizeDelta();
}

void BonusLoadingUi::Show(bool show) {
    UiPanelBase::Show(show);
    if (!show) return;
    if (engine::RectTransform* rt = loadingBar.Get()) rt->set_sizeDelta({0, fullSize_.y});
    engine::StartTask(this, Bar());
    AnimationScript* letters = gameObject()->AddComponent<AnimationScript>();
    letters->animationCurve = bonusAnimCurve;
    letters->loopType = LoopType::Once;
    letters->speedFactor = animationSpeed;
    for (size_t i = 0; i < bonusLetters.size(); ++i) {
        AnimationData e;
        e.transform = bonusLetters[i];
        e.animationType = AnimationType::Scale;
        e.startValue = engine::Vector3::zero;
        e.destValue = engine::Vector3::one;
        // Letters grow one after another, starting at 0.2 s, 0.7 s, 1.2 s and so on.
        e.delayOnStart = 0.5f * static_cast<float>(i) + 0.2f;
        letters->animations.push_back(e);
    }
    if (engine::Transform* t = levelText.Get()) {
        // The place set in the scene is kept as the goal, because the text is moved away before
        // its animation starts.
        const engine::Vector3 p = t->position();
        UiManager* ui = UiManager::Instance.Get();
        // An orthographic size is half the height of the view, so 1.1 times it puts the text just
        // past the lower edge if the panel is centred. With the fallback of 5 that is 5.5 units
        // down.
        const float size = ui && ui->uiCamera ? ui->uiCamera->orthographicSize : 5;
        t->set_position(transform()->position() - transform()->up() * (1.1f * size));
        AnimationScript* move = gameObject()->AddComponent<AnimationScript>();
        move->animationCurve = MakeCurve({{0, 0, 0, 0}, {1, 1, 0, 0}});
        move->loopType = LoopType::Once;
        move->speedFactor = 1.5f * animationSpeed;
        AnimationData e;
        e.transform = t;
        e.animationType = AnimationType::Move;
        // Both end points are world positions, so the move must not treat them as local.
        e.localSpace = false;
        e.startValue = t->position();
        e.destValue = p;
        e.delayOnStart = 4;
        move->animations.push_back(e);
    }
}

// The bar is full after 1 s and stays full for another second before the callback runs.
engine::Task BonusLoadingUi::Bar() {
    float elapsed = 0;
    while (elapsed < 2) {
        co_await engine::Wait::NextFrame();
        elapsed += DeltaTime();
        if (engine::RectTransform* rt = loadingBar.Get())
            rt->set_sizeDelta({fullSize_.x * std::min(elapsed, 1.0f), fullSize_.y});
    }
    if (onBonusLevelLoaded) onBonusLevelLoaded();
}

// Adds listeners without a guard, so it should run once. They look up the GameManager on each
// click and hold no pointer to this panel.
void BonusFinishUi::Init() {
    if (engine::Button* b = raceAgainButton.Get())
        b->onClick.AddListener([] {
            if (GameManager* g = GameManager::Instance.Get()) g->SetUserActionOnFinish(UserActionOnFinish::PlayBonusAgain);
        });
    if (engine::Button* b = exitButton.Get())
        b->onClick.AddListener([] {
            if (GameManager* g = GameManager::Instance.Get()) g->SetUserActionOnFinish(UserActionOnFinish::Exit);
        });
}

void BonusFinishUi::SetupPanel(int actorCount) {
    // Read at the time of the call, so a changed setting shows up here. With the built-in 10,
    // seven actors give 70. This fills in the labels and does not itself pay out gold.
    const int per = FirebaseController::BonusLevelGoldPerActor;
    if (engine::Text* t = goldPerActorText.Get()) t->set_text("= " + std::to_string(per));
    if (engine::Text* t = goldCountText.Get()) t->set_text(std::to_string(actorCount * per));
    if (engine::Text* t = actorCountText.Get()) t->set_text(std::to_string(actorCount));
    if (engine::Button* b = raceAgainButton.Get()) b->gameObject()->SetActive(true);
}

}  // namespace race
