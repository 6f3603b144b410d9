/*
 * Fills the results screen after a race: the table of racers, the bar of stages done in the
 * season, and the buttons for what comes next. Season events rebuild or extend the bar.
 * UpdateFinishUi fills the table and the gold at once, hides the choices, then waits for the bar's
 * fill animation to end before ProcessButtons shows the one that fits; fillAnimRunning_ is the
 * link between the two. Clicks leave through Send to the GameManager. Delayed callbacks hold
 * handles and test them, since the screen may be gone before they run.
 */
#include "games/race/results_screen.h"

#include "engine/core/type_builder.h"
#include "engine/render/asset_field_traits.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "games/race/actor_controller.h"
#include "games/race/basic_coroutine_handler.h"
#include "games/race/game_manager.h"
#include "games/race/gameplay_manager.h"
#include "games/race/leaderboard_rules.h"
#include "games/race/season_manager.h"
#include "games/race/tuning.h"

namespace race {

// _bgImage is not registered because Awake looks it up on the row's own object.
PA_DEFINE_TYPE(LeaderboardItem, "LeaderboardItem", "race.LeaderboardItem") {
    b.Field("rankText", &LeaderboardItem::rankText);
    b.Field("playerNameText", &LeaderboardItem::playerNameText);
    b.Field("crownImage", &LeaderboardItem::crownImage);
    b.Field("skullImage", &LeaderboardItem::skullImage);
    b.Field("strikeThrough", &LeaderboardItem::strikeThrough);
    b.Field("playerBgColor", &LeaderboardItem::playerBgColor);
    b.Field("defaultBgColor", &LeaderboardItem::defaultBgColor);
    b.Field("lastPlayerBgColor", &LeaderboardItem::lastPlayerBgColor);
    b.Field("playerNameColor", &LeaderboardItem::playerNameColor);
    b.Field("defaultNameColor", &LeaderboardItem::defaultNameColor);
    b.Field("lastPlayerNameColor", &LeaderboardItem::lastPlayerNameColor);
}

PA_DEFINE_TYPE(ProgressBarScript, "ProgressBarScript", "race.ProgressBarScript") {
    b.Field("emptyBarParent", &ProgressBarScript::emptyBarParent);
    b.Field("filledBarParent", &ProgressBarScript::filledBarParent);
    b.Field("progressBarBg", &ProgressBarScript::progressBarBg);
    b.Field("progressBarPartSprite", &ProgressBarScript::progressBarPartSprite);
    b.Field("currentLevelText", &ProgressBarScript::currentLevelText);
    b.Field("nextLevelText", &ProgressBarScript::nextLevelText);
    b.Field("barFillSpeed", &ProgressBarScript::barFillSpeed);
    b.Field("fillBarAnimationCurve", &ProgressBarScript::fillBarAnimationCurve);
}

PA_DEFINE_TYPE(LevelCompletedUi, "LevelCompletedUi", "race.LevelCompletedUi") {
    b.Field("progressBarScript", &LevelCompletedUi::progressBarScript);
    b.Field("tryAgainButton", &LevelCompletedUi::tryAgainButton);
    b.Field("tryAgainWithVideoButton", &LevelCompletedUi::tryAgainWithVideoButton);
    b.Field("nextLevelButton", &LevelCompletedUi::nextLevelButton);
    b.Field("exitButton", &LevelCompletedUi::exitButton);
    b.Field("completeSeasonButton", &LevelCompletedUi::completeSeasonButton);
    b.Field("triangle", &LevelCompletedUi::triangle);
    b.Field("leaderboardPanel", &LevelCompletedUi::leaderboardPanel);
    b.Field("earnedGoldPanel", &LevelCompletedUi::earnedGoldPanel);
    b.Field("earnedGoldText", &LevelCompletedUi::earnedGoldText);
    b.Field("_NativeAds", &LevelCompletedUi::_NativeAds);
}

namespace {

// The manager is looked up at click time rather than when the button is bound, so a click without
// a manager is simply dropped.
void Send(UserActionOnFinish action) {
    if (GameManager* g = GameManager::Instance.Get()) g->SetUserActionOnFinish(action);
}

// Clearing first makes a new binding replace the old one. The exit button depends on this: without
// it, one click after a rebind would send both actions. Listeners added elsewhere are removed too.
void Bind(engine::Button* b, UserActionOnFinish action) {
    if (!b) return;
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([action] { Send(action); });
}

// Switches the whole game object, not just the component, and accepts null so callers can pass
// unset handles.
void Active(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

}  // namespace

// ---- rows ----

void LeaderboardItem::Awake() { _bgImage = GetComponent<engine::Image>(); }

void LeaderboardItem::SetItem(int rank, const std::string& username, bool isMyPlayer) {
    GamePlayManager* gm = GamePlayManager::Instance.Get();
    // Without a manager the row is judged as if one racer took part.
    const int n = gm ? gm->GetActivePlayerCount() : 1;
    const LeaderboardRow row = MakeRow(rank, username, isMyPlayer, n);
    // Rows are filled again for later races, so a line left from an earlier result has to be reset
    // before the new one is drawn.
    if (engine::Image* s = strikeThrough.Get()) s->set_fillAmount(0);
    if (engine::Text* t = rankText.Get()) {
        t->set_text(std::to_string(rank) + ".");
        t->gameObject()->SetActive(row.showRank);
    }
    if (engine::Text* t = playerNameText.Get()) t->set_text(username);
    if (engine::GameObject* c = crownImage.Get()) c->SetActive(false);
    if (engine::GameObject* s = skullImage.Get()) s->SetActive(row.showSkull);
    const engine::Color bg = row.colours == RowColours::Last     ? lastPlayerBgColor
                             : row.colours == RowColours::Player ? playerBgColor
                                                                 : defaultBgColor;
    const engine::Color name = row.colours == RowColours::Last     ? lastPlayerNameColor
                               : row.colours == RowColours::Player ? playerNameColor
                                                                   : defaultNameColor;
    if (engine::Image* i = _bgImage.Get()) i->color = bg;
    if (engine::Text* t = playerNameText.Get()) t->color = name;
    // The line is drawn over half a second: 2 * elapsed gives 0.5 at 0.25 s and 1 at 0.5 s. The
    // lambda copies the image's handle instead of using the row, and tests it on each update.
    if (row.showSkull && strikeThrough)
        BasicCoroutineHandler::UpdateForSecondsOn(
            this, 0.5f,
            [s = strikeThrough](float elapsed) {
                if (s) s->set_fillAmount(2 * elapsed);
            },
            nullptr);
}

// Shows and measures the rows first, then sizes the board from them, then writes the contents.
// With no manager the count is 0 and the rows are hidden.
void LeaderboardPanel::LevelFinished() {
    GamePlayManager* gm = GamePlayManager::Instance.Get();
    const int n = gm ? gm->GetActivePlayerCount() : 0;
    float height = 0;
    int active = 0;
    for (size_t i = 0; i < leaderBoardItems.size(); ++i)
        if (LeaderboardItem* row = leaderBoardItems[i].Get()) {
            const bool on = static_cast<int>(i) < n;
            row->gameObject()->SetActive(on);
            if (on) {
                // Later used as the end index for the unfinished places, which needs the first n
                // entries of leaderBoardItems to be set.
                ++active;
                if (auto* rt = row->GetComponent<engine::RectTransform>()) height += rt->sizeDelta().y;
            }
        }
    if (engine::RectTransform* board = leaderBoard.Get()) {
        const engine::VerticalLayoutGroup* layout = leaderBoardLayout.Get();
        const float top = layout ? static_cast<float>(layout->padding.top) : 0;
        const float spacing = layout ? layout->spacing : 0;
        // Top padding, a fixed 60, the gaps between rows and the summed row heights. Padding 10,
        // spacing 5 and three rows of 40 give 10 + 60 + 10 + 120 = 200.
        board->set_sizeDelta({board->sizeDelta().x, top + 60 + spacing * static_cast<float>(n - 1) + height});
    }
    const auto finished = gm ? gm->GetFinishedPlayers() : std::vector<engine::Handle<ActorControllerBase>>{};
    int k = 0;
    // The place is the list position plus one, so GetFinishedPlayers has to return racers in
    // finishing order. A racer whose handle has gone dead keeps its place and shows as "?".
    for (; k < static_cast<int>(finished.size()) && k < static_cast<int>(leaderBoardItems.size()); ++k) {
        ActorControllerBase* racer = finished[static_cast<size_t>(k)].Get();
        if (LeaderboardItem* row = leaderBoardItems[static_cast<size_t>(k)].Get())
            row->SetItem(k + 1, racer ? racer->playerData.name : "?", racer && racer->IsPlayer);
    }
    // k carries on from the loop above, so with one finisher out of three, places 2 and 3 are
    // filled with "?".
    for (; k < active; ++k)
        if (LeaderboardItem* row = leaderBoardItems[static_cast<size_t>(k)].Get()) row->SetItem(k + 1, "?", false);
}

// ---- season bar ----

void ProgressBarScript::Start() {
    // Must be read before the first Reload, because the width of each part is computed from it.
    if (engine::Image* bg = progressBarBg.Get())
        if (auto* rt = bg->GetComponent<engine::RectTransform>()) _totalBarWidth = rt->sizeDelta().x;
    engine::Handle<ProgressBarScript> self(this);
    GameManager::OnGameInitialized.Add(this, &ProgressBarScript::Reload);
    SeasonManager& seasons = SeasonManager::Instance();
    // The order of these three additions matters: OnDestroy removes tokens by position, 0 for
    // season completed, 1 for stage completed and 2 for season failed. The event's number is
    // ignored, as the handlers read the current state from SeasonManager.
    tokens_.push_back(seasons.OnSeasonCompleted.Add([self](int) {
        if (self) self->Reload();
    }));
    tokens_.push_back(seasons.OnStageCompleted.Add([self](int) {
        if (self) self->Grow();
    }));
    tokens_.push_back(seasons.OnSeasonFailed.Add([self](int) {
        if (self) self->Failed();
    }));
}

void ProgressBarScript::OnDestroy() {
    GameManager::OnGameInitialized.Remove(this, &ProgressBarScript::Reload);
    SeasonManager& seasons = SeasonManager::Instance();
    // The tokens exist only if Start has run; otherwise there is nothing to remove and indexing
    // would be out of range.
    if (tokens_.size() == 3) {
        seasons.OnSeasonCompleted.Remove(tokens_[0]);
        seasons.OnStageCompleted.Remove(tokens_[1]);
        seasons.OnSeasonFailed.Remove(tokens_[2]);
    }
}

// The stage count goes first because it sets the part width and the number of empty parts that the
// second call draws with. If the count is unchanged the first call returns early, and the second
// still rebuilds the bar.
void ProgressBarScript::Reload() {
    SetStageCountInSeason(SeasonManager::Instance().StageCountInCurrentSeason());
    SetCompletedLevelCount(SeasonManager::CurrentStage());
    Texts();
}

void ProgressBarScript::Texts() {
    const int season = SeasonManager::CurrentSeason();
    if (engine::Text* t = currentLevelText.Get()) t->set_text(std::to_string(season));
    if (engine::Text* t = nextLevelText.Get()) t->set_text(std::to_string(season + 1));
}

void ProgressBarScript::SetStageCountInSeason(int n) {
    if (n == _stageCountInSeason) return;
    const SeasonBarLayout l = LayoutSeasonBar(_totalBarWidth, n);
    _gapBetweenBars = l.gap;
    _barWidth = l.barWidth;
    leftPadding_ = l.leftPadding;
    for (auto& parent : {emptyBarParent, filledBarParent})
        if (parent)
            if (auto* layout = parent->GetComponent<engine::HorizontalLayoutGroup>()) {
                layout->padding = engine::RectOffset{leftPadding_, 0, 0, 0};
                layout->spacing = _gapBetweenBars;
            }
    // Has to be stored before ClearAllBars, which draws this many empty parts.
    _stageCountInSeason = n;
    // Taken before ClearAllBars empties the list, so the same number of filled parts can be made
    // again at the new width. Going from 3 to 4 stages with 2 filled gives 4 empty and 2 filled
    // parts.
    const int c = static_cast<int>(_activeBars.size());
    ClearAllBars();
    for (int i = 0; i < c; ++i) NewPart(true, 1);
}

void ProgressBarScript::SetCompletedLevelCount(int k) {
    fillAnimRunning_ = false;
    _completedLevelCount = k;
    ClearAllBars();
    for (int i = 0; i < k; ++i) NewPart(true, 1);
}

// Leaves a fresh season rather than a blank bar: the old parts are destroyed and one empty part
// per stage is drawn again. Clearing the flag also makes a fill still in progress stop writing.
void ProgressBarScript::ClearAllBars() {
    fillAnimRunning_ = false;
    for (auto& parent : {emptyBarParent, filledBarParent})
        if (parent) {
            engine::Transform* t = parent->transform();
            for (int i = 0; i < t->childCount(); ++i)
                if (engine::Transform* c = t->GetChild(i)) engine::Destroy(c->gameObject());
        }
    for (int i = 0; i < _stageCountInSeason; ++i) NewPart(false, 1);
    // Drops the handles to the destroyed parts, so GetCurrentBarPosition falls back to the start
    // of the bar.
    _activeBars.clear();
    _activeEmptyBars.clear();
    Texts();
}

// Returns null and records nothing when the parent is unset, so callers must allow for a missing
// part.
engine::Image* ProgressBarScript::NewPart(bool filled, float fill) {
    engine::RectTransform* parent = filled ? filledBarParent.Get() : emptyBarParent.Get();
    if (!parent) return nullptr;
    engine::GameObject* go = engine::World::Current().CreateObject(
        "ProgressBarPart" + std::to_string(_activeBars.size()), parent->gameObject());
    auto* rt = go->AddComponent<engine::RectTransform>();
    auto* image = go->AddComponent<engine::Image>();
    // The pivot sits on the right edge, so a part's position is its right end.
    // GetCurrentBarPosition relies on this.
    rt->set_pivot({1, 0.5f});
    image->sprite = progressBarPartSprite;
    // A parent without a height of its own gets parts 24 high.
    const float h = parent->sizeDelta().y > 0 ? parent->sizeDelta().y : 24;
    rt->set_sizeDelta({_barWidth, h});
    image->color = filled ? engine::Color{253 / 255.0f, 152 / 255.0f, 39 / 255.0f, 1}
                          : engine::Color{161 / 255.0f, 191 / 255.0f, 208 / 255.0f, 1};
    image->type = engine::ImageType::Filled;
    image->set_fillAmount(fill);
    (filled ? _activeBars : _activeEmptyBars).emplace_back(rt);
    return image;
}

// Expects CurrentStage to count the stage just completed. At stage 3 it draws two full parts and
// animates the third from zero. At stage 0 the existing parts are kept and one more is added after
// them.
void ProgressBarScript::Grow() {
    const int stage = SeasonManager::CurrentStage();
    if (stage > 0) {
        ClearAllBars();
        for (int i = 0; i < stage - 1; ++i) NewPart(true, 1);
    }
    engine::Image* part = NewPart(true, 0);
    // Set after ClearAllBars, which would otherwise reset it, and before the updates, which write
    // only while it is true.
    fillAnimRunning_ = true;
    engine::Handle<engine::Image> p(part);
    engine::Handle<ProgressBarScript> self(this);
    // Lasts 1 / barFillSpeed seconds, so the curve is read from 0 to 1: at speed 2 it takes 0.5 s,
    // and 0.25 s reads the curve at 0.5. The lower limit of 0.01 avoids dividing by zero and caps
    // the duration at 100 s.
    BasicCoroutineHandler::UpdateForSecondsOn(
        this, 1 / std::max(0.01f, barFillSpeed),
        [self, p](float elapsed) {
            if (self && self->fillAnimRunning_ && p)
                p->set_fillAmount(self->fillBarAnimationCurve.Evaluate(self->barFillSpeed * elapsed));
        },
        [self] {
            if (self) self->fillAnimRunning_ = false;
        });
}

void ProgressBarScript::Failed() {
    // The filled parts are removed only when SeasonRewardedStatus is on; otherwise a failure
    // leaves the bar as it was.
    if (FirebaseController::SeasonRewardedStatus) ClearAllBars();
}

// Gives the point where progress ends, in world x and y. With no live filled part this is the
// bar's left end: a width of 400 and padding of 20 give (-200 + 20) / 100 = -1.8 along the bar's
// right direction. Otherwise it is the last part's right edge plus half a gap, so a gap of 10 adds
// 0.05.
engine::Vector2 ProgressBarScript::GetCurrentBarPosition() const {
    const engine::Vector3 right = transform()->right();
    if (_activeBars.empty() || !_activeBars.back()) {
        const engine::Vector3 p = transform()->position();
        return engine::Vector2{p.x, p.y} +
               engine::Vector2{right.x, right.y} * ((-_totalBarWidth * 0.5f + static_cast<float>(leftPadding_)) / 100);
    }
    const engine::Vector3 p = _activeBars.back()->transform()->position();
    return engine::Vector2{p.x, p.y} + engine::Vector2{right.x, right.y} * (_gapBetweenBars * 0.5f / 100);
}

// ---- results screen ----

void LevelCompletedUi::Init() {
    // A second run would bind the exit button back to Exit and undo a CompleteSeason binding made
    // by ProcessButtons.
    if (initialised_) return;
    initialised_ = true;
    Bind(nextLevelButton.Get(), UserActionOnFinish::NextLevel);
    Bind(tryAgainButton.Get(), UserActionOnFinish::TryAgain);
    // Both retry buttons send the same action; here they differ only in when ProcessButtons shows
    // them.
    Bind(tryAgainWithVideoButton.Get(), UserActionOnFinish::TryAgain);
    Bind(exitButton.Get(), UserActionOnFinish::Exit);
    Bind(completeSeasonButton.Get(), UserActionOnFinish::CompleteSeason);
}

void LevelCompletedUi::BindExit(UserActionOnFinish action) { Bind(exitButton.Get(), action); }

void LevelCompletedUi::UpdateFinishUi(const Level&, int rank) {
    if (engine::GameObject* ads = _NativeAds.Get()) ads->SetActive(true);
    leaderboardPanel.LevelFinished();
    // The choices stay hidden until the bar has finished, so none can be pressed during the
    // animation. The exit button is not touched here and keeps its current binding.
    Active(tryAgainButton.Get(), false);
    Active(tryAgainWithVideoButton.Get(), false);
    Active(completeSeasonButton.Get(), false);
    Active(nextLevelButton.Get(), false);
    if (engine::GameObject* t = triangle.Get()) t->SetActive(false);
    GamePlayManager* gm = GamePlayManager::Instance.Get();
    const int gold = GameManager::GetEarnedGoldCountForRank(rank, gm ? gm->GetActivePlayerCount() : 1);
    if (engine::Text* t = earnedGoldText.Get()) t->set_text(std::to_string(gold));
    // The amount is written either way, but the panel stays hidden for zero gold and in bonus
    // levels.
    if (engine::GameObject* p = earnedGoldPanel.Get()) p->SetActive(gold > 0 && !FirebaseController::BonusLevelOn);
    engine::Handle<LevelCompletedUi> self(this);
    // Checking the flag right away could miss a Grow that starts just after this call, and the
    // buttons would then appear too early.
    BasicCoroutineHandler::WaitForSecondsOn(this, 0, [self] {
        if (!self) return;
        // The handle is passed as a parameter because a coroutine copies its parameters into its
        // frame. A capture would live in the temporary lambda and be gone by the time the
        // coroutine resumes.
        engine::StartTask(self.Get(), [](engine::Handle<LevelCompletedUi> s) -> engine::Task {
            // A missing screen or bar also ends the wait, so the task cannot hang on an animation
            // that will never finish.
            co_await engine::Wait::Until([s] {
                return !s || !s->progressBarScript || !s->progressBarScript->FillAnimRunning();
            });
            // The screen may have been destroyed during the wait, so the handle is tested again.
            if (s) s->ProcessButtons();
        }(self));
    });
}

void LevelCompletedUi::ProcessButtons() {
    if (engine::GameObject* t = triangle.Get()) t->SetActive(true);
    // Resets what an earlier finish may have left, since a completed season binds this button to
    // CompleteSeason.
    BindExit(UserActionOnFinish::Exit);
    switch (SeasonManager::Instance().gameFinishState) {
        case GameFinishState::SeasonCompleted:
            Active(completeSeasonButton.Get(), true);
            // Leaving by the exit button completes the season too, just like the dedicated button.
            BindExit(UserActionOnFinish::CompleteSeason);
            break;
        case GameFinishState::LevelCompleted:
            Active(nextLevelButton.Get(), true);
            break;
        case GameFinishState::Failed:
            // The video retry needs both a stage above 0 and SeasonRewardedStatus on. Failing at
            // stage 2 with it off, or at stage 0 in either case, shows the plain retry.
            if (SeasonManager::CurrentStage() == 0 || !FirebaseController::SeasonRewardedStatus)
                Active(tryAgainButton.Get(), true);
            else
                Active(tryAgainWithVideoButton.Get(), true);
            break;
    }
    // Placed only now because the bar's parts are settled once the fill has ended. Just x is taken
    // from the bar; the marker keeps its own y and z.
    if (engine::GameObject* t = triangle.Get())
        if (ProgressBarScript* bar = progressBarScript.Get()) {
            const engine::Vector2 at = bar->GetCurrentBarPosition();
            engine::Vector3 p = t->transform()->position();
            p.x = at.x;
            t->transform()->set_position(p);
        }
}

}  // namespace race
