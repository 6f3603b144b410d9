/*
 * Runs a race from the moment the root reports the game as initialized to the announcement of the
 * result. Initialize builds the current level, InitializeLevel sets up racers or bonus runners,
 * StartSearching picks the field, and LevelCompleted ranks it and hands over to FinishDelay. These
 * steps share _activeActors, the racers taking part, and _finishedActors, the order in which they
 * arrived. The flags _isLevelInitialized and isGameStarted decide whether the camera and the
 * progress bars move. LeaderBarManager draws the ratios that Update passes to it.
 */
#include "games/race/gameplay_manager.h"

#include <algorithm>

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "games/race/actor_controller.h"
#include "games/race/ai_controller.h"
#include "games/race/anim_controller.h"
#include "games/race/bonus_level.h"
#include "games/race/basic_coroutine_handler.h"
#include "games/race/conversion_extensions.h"
#include "games/race/fps_calculator.h"
#include "games/race/game_manager.h"
#include "games/race/leaderboard_rules.h"
#include "games/race/level_manager.h"
#include "games/race/obstacles.h"
#include "games/race/race_time.h"
#include "games/race/season_manager.h"
#include "games/race/sound.h"
#include "games/race/stage_script.h"
#include "games/race/tuning.h"
#include "games/race/ui_manager.h"

namespace race {

engine::Handle<GamePlayManager> GamePlayManager::Instance;
engine::Handle<LeaderBarManager> LeaderBarManager::Instance;

// Members left out of this list, such as the run flags and the two racer lists, keep their
// in-class defaults until code sets them.
PA_DEFINE_TYPE(GamePlayManager, "GamePlayManager", "race.GamePlayManager") {
    b.Field("gameCamera", &GamePlayManager::gameCamera);
    b.Field("bonusGameCamera", &GamePlayManager::bonusGameCamera);
    b.Field("actors", &GamePlayManager::actors);
    b.Field("startStage", &GamePlayManager::startStage);
    b.Field("finishStage", &GamePlayManager::finishStage);
    b.Field("bonusFinalStage", &GamePlayManager::bonusFinalStage);
    b.Field("stages", &GamePlayManager::stages);
    b.Field("bonusStages", &GamePlayManager::bonusStages);
    b.Field("funStages", &GamePlayManager::funStages);
    b.Field("bonusLevelCharactersController", &GamePlayManager::bonusLevelCharactersController);
    b.Field("water", &GamePlayManager::water);
    b.Field("actorRespawnTime", &GamePlayManager::actorRespawnTime);
    b.Field("scorePerUnit", &GamePlayManager::scorePerUnit);
}

PA_DEFINE_TYPE(LeaderBarManager, "LeaderBarManager", "race.LeaderBarManager") {
    b.Field("playerSlider", &LeaderBarManager::playerSlider);
    b.Field("aiSlider1", &LeaderBarManager::aiSlider1);
    b.Field("aiSlider2", &LeaderBarManager::aiSlider2);
    b.Field("playerFaceImage", &LeaderBarManager::playerFaceImage);
    b.Field("aiFaceImage1", &LeaderBarManager::aiFaceImage1);
    b.Field("aiFaceImage2", &LeaderBarManager::aiFaceImage2);
}

// The value is clamped on reading too, so an entry saved under other limits still lands between 1
// and MaxAiPower. SetAiPower may store 0, which reads back as 1, so the next change in FinishDelay
// counts from 1. std::clamp needs MaxAiPower to be at least 1 here.
int GamePlayManager::AiPower() {
    return std::clamp(engine::Prefs::GetInt(PlayerPrefKeys::AiPower, FirebaseController::AIStartValue), 1,
                      FirebaseController::MaxAiPower);
}

void GamePlayManager::SetAiPower(int value) {
    engine::Prefs::SetInt(PlayerPrefKeys::AiPower, std::clamp(value, 0, FirebaseController::MaxAiPower));
}

// A missing entry reads as 0, so the answer is false until a 1 has been stored.
bool GamePlayManager::AiStartValueTaken() { return engine::Prefs::GetInt(PlayerPrefKeys::AiStartValueTaken, 0) == 1; }

void GamePlayManager::Awake() {
    Instance = this;
    isFirstGame = true;
}

void GamePlayManager::Start() {
    // The callback holds a handle instead of a bare pointer, so it does nothing once this
    // component is gone. The token is kept because the event is static and outlives the component;
    // OnDestroy needs it to unsubscribe.
    initToken_ = GameManager::OnGameInitialized.Add([h = engine::Handle<GamePlayManager>(this)] {
        if (h) h->Initialize();
    });
}

void GamePlayManager::OnDestroy() {
    GameManager::OnGameInitialized.Remove(initToken_);
    // If another manager has already put itself into Instance, destroying this one must not clear
    // it.
    if (Instance.Get() == this) Instance = nullptr;
}

// Falls back to the first actor when none is marked as the player, and returns null for an empty
// list or a dead first handle, so callers have to test the result.
ActorControllerBase* GamePlayManager::PlayerActor() const {
    for (auto& a : actors)
        if (a && a->IsPlayer) return a.Get();
    return actors.empty() ? nullptr : actors[0].Get();
}

// The score is stored before the event is raised, so a listener calling Score() gets the new
// value. Setting the same value again raises the event again.
void GamePlayManager::SetScore(int value) {
    _score = value;
    onScoreChanged.Raise(value);
}

// Hides the opponents and sets up the UI first, so both happen even when the catalogue has no
// current level. In that case onGamePlayInitialized is not raised.
void GamePlayManager::Initialize() {
    for (auto& a : actors)
        if (a) a->SetVisible(a->IsPlayer);
    if (UiManager* ui = UiManager::Instance.Get()) ui->Initialize();
    GameManager* root = GameManager::Instance.Get();
    std::optional<Level> level = root ? root->GetCurrentLevelData() : std::nullopt;
    if (!level) {
        engine::Log::Warning("There is no levels");
        return;
    }
    InitializeLevel(0, *level);
    onGamePlayInitialized.Raise();
}

void GamePlayManager::InitializeLevel(int stageIndex, const Level& requested) {
    Level levelData = requested;
    // currentLevelForSettingsPanel is a zero-based position in allLevels, not a level id. With 10
    // levels, 0 to 9 replace the requested level, while -1 or 10 leaves it in place.
    if (isUseCustomLevel)
        if (GameManager* root = GameManager::Instance.Get()) {
            const auto& all = root->catalogue.allLevels;
            if (currentLevelForSettingsPanel >= 0 && currentLevelForSettingsPanel < static_cast<int>(all.size()))
                levelData = all[static_cast<size_t>(currentLevelForSettingsPanel)];
        }
    // Settled before the track is built, because CreateLevel, the choice of runners and camera
    // below, and later Update and LateUpdate all depend on it.
    IsBonusLevel = SeasonManager::Instance().ShouldGoBonusLevel();
    LevelManager* lm = LevelManager::Instance.Get();
    if (!lm) return;
    lm->CreateLevel(levelData, IsBonusLevel);
    if (LevelEndParticleScript* p = lm->LevelEndParticle.Get()) p->StopParticle();
    if (BonusLevelCharactersController* crowd = bonusLevelCharactersController.Get())
        crowd->gameObject()->SetActive(IsBonusLevel);
    // Switches the camera's parent, the same rig that UpdateCameraData moves, so anything else
    // hanging under the rig goes on and off with it.
    if (engine::Camera* cam = gameCamera.Get())
        if (engine::Transform* rig = cam->transform()->parent()) rig->gameObject()->SetActive(!IsBonusLevel);
    // A StartStageFrom other than -1 wins over stageIndex: Initialize passes 0, but with
    // StartStageFrom at 4 the racers begin on stage 4. Bonus runners use neither value.
    if (IsBonusLevel)
        PrepareBonusRunners();
    else
        PrepareRacers(StartStageFrom != -1 ? StartStageFrom : stageIndex);
    ObstacleTransparencyCheckPoint::MakeAllObstaclesVisible();
    onLevelInitialized.Raise(lm->CurrentLevel);
    // From here LateUpdate moves the camera at once, while the progress bars wait for StartGame to
    // set isGameStarted. Because the flag is cleared after onLevelInitialized, the race has to be
    // started later than that event.
    isGameStarted = false;
    _isLevelInitialized = true;
}

void GamePlayManager::PrepareRacers(int stageIndex) {
    _finishedActors.clear();
    for (auto& a : actors) {
        ActorControllerBase* actor = a.Get();
        if (!actor) continue;
        // Stage and completion flag are set before the reset. An actor that is switched off, as
        // all are after a bonus level, skips ResetActor here and gets it in StartSearching if it
        // is picked.
        actor->SetCurrentStage(stageIndex);
        actor->IsLevelCompleted = false;
        if (actor->gameObject()->activeInHierarchy()) actor->ResetActor();
        engine::Handle<GamePlayManager> self(this);
        engine::Handle<ActorControllerBase> handle(actor);
        // Assignment replaces the callback of the previous level, so preparing an actor again does
        // not make it report twice. The handles let the callback outlive the manager or the actor.
        actor->onActorCompletedLevel = [self, handle] {
            if (self) self->OnActorFinished(handle);
        };
    }
    // Unless the static OpponentCount overrides it, this leaves the player alone on the track
    // until StartSearching chooses opponents.
    SetOpponentCount(0);
    if (ActorControllerBase* p = PlayerActor()) p->SetVisible(true);
}

void GamePlayManager::PrepareBonusRunners() {
    for (auto& a : actors)
        if (a) a->gameObject()->SetActive(false);
    BonusLevelCharactersController* crowd = bonusLevelCharactersController.Get();
    if (!crowd) return;
    engine::Handle<GamePlayManager> self(this);
    for (auto& r : crowd->allActors) {
        ActorControllerBase* runner = r.Get();
        if (!runner) continue;
        runner->IsLevelCompleted = false;
        engine::Handle<ActorControllerBase> handle(runner);
        // Animation reset and activation wait for the end of the frame. The handle is tested again
        // then, since the runner may have been destroyed in between.
        if (BasicCoroutineHandler* tasks = BasicCoroutineHandler::Instance.Get())
            tasks->WaitForEndOfFrame([handle] {
                if (!handle) return;
                if (AnimController* anim = handle->anim()) anim->ResetAnim();
                handle->gameObject()->SetActive(true);
            });
        // Records each runner once, in order of arrival. It bypasses OnActorFinished, so the rule
        // that ends a race when only the player is left does not apply to bonus levels.
        runner->onActorCompletedLevel = [self, handle] {
            if (self && handle &&
                std::find(self->_finishedActors.begin(), self->_finishedActors.end(), handle) == self->_finishedActors.end())
                self->_finishedActors.push_back(handle);
        };
    }
}

void GamePlayManager::OnActorFinished(engine::Handle<ActorControllerBase> actor) {
    if (!actor) return;
    // A second report from the same racer is dropped. Counted twice, it would push later ranks
    // down and upset the size comparison below.
    if (std::find(_finishedActors.begin(), _finishedActors.end(), actor) != _finishedActors.end()) return;
    _finishedActors.push_back(actor);
    ActorControllerBase* player = PlayerActor();
    // Ends the race early when the player is the only one still running. With three active racers
    // and both opponents in, 3 == 2 + 1 holds and the player has not finished, so the level
    // completes without waiting.
    if (FirebaseController::FinishLevelWhenLast && player &&
        _activeActors.size() == _finishedActors.size() + 1 && !player->IsLevelCompleted &&
        std::find(_finishedActors.begin(), _finishedActors.end(), engine::Handle<ActorControllerBase>(player)) ==
            _finishedActors.end()) {
        // The player is appended before LevelCompleted runs, which then finds nobody left to sort
        // and reads rank 3 of 3 from the list.
        _finishedActors.emplace_back(player);
        LevelCompleted();
    }
}

// Rebuilds _activeActors in the order of actors and switches the remaining actors off. A static
// OpponentCount other than -1 replaces the argument; zero or a negative result leaves just those
// marked as player.
void GamePlayManager::SetOpponentCount(int opponentCount) {
    const int n = OpponentCount != -1 ? OpponentCount : opponentCount;
    _activeActors.clear();
    int taken = 0;
    for (auto& a : actors) {
        ActorControllerBase* actor = a.Get();
        if (!actor) continue;
        bool active = actor->IsPlayer;
        // The player does not use up a place. With n = 2 and the actors player, A, B, C, the
        // active list becomes player, A, B, and C is switched off.
        if (!active && taken < n) {
            active = true;
            ++taken;
        }
        // The position in this list also picks the progress bar: slot 0 feeds the player's bar, so
        // the player has to come before the opponents in actors.
        if (active) _activeActors.push_back(a);
        actor->gameObject()->SetActive(active);
    }
    const size_t count = _activeActors.size();
    auto lane = [](ActorControllerBase* actor, float offset) {
        for (auto& c : actor->characters)
            if (c) c->SetPositionOffset(offset);
    };
    // Spreads the racers sideways by slot: one runs at 0, two at 1 and -1, three at 0, -1 and 1. A
    // fourth or later racer keeps the offset it already has.
    if (count == 1) {
        lane(_activeActors[0].Get(), 0);
    } else if (count == 2) {
        lane(_activeActors[0].Get(), 1);
        lane(_activeActors[1].Get(), -1);
    } else if (count >= 3) {
        lane(_activeActors[0].Get(), 0);
        lane(_activeActors[1].Get(), -1);
        lane(_activeActors[2].Get(), 1);
    }
}

void GamePlayManager::StartSearching(bool) {
    SeasonManager& seasons = SeasonManager::Instance();
    // The field shrinks as the season advances: with a stage count of 3 and a current stage of 1
    // there are 2 opponents, with a current stage of 2 just 1.
    SetOpponentCount(seasons.StageCountInCurrentSeason() - SeasonManager::CurrentStage());
    for (auto& a : _activeActors) {
        ActorControllerBase* actor = a.Get();
        if (!actor) continue;
        actor->ResetActor();
        // Each computer racer gets a new name, look and animation for this search and stays hidden
        // for now, while the player is shown.
        if (auto* ai = dynamic_cast<AIController*>(actor)) {
            ai->playerData.name = FakeNicknames::GetRandomName();
            ai->GenerateRandomCharType();
            ai->GenerateRandomAnimation();
            ai->SetVisible(false);
        } else {
            actor->SetVisible(true);
        }
    }
    if (LeaderBarManager* bar = LeaderBarManager::Instance.Get()) {
        // Evaluated after the loop, so the faces use the characters just drawn. A slot without a
        // racer gives white.
        auto colour = [&](size_t i) {
            return i < _activeActors.size() && _activeActors[i] ? _activeActors[i]->playerData.skinColor
                                                                  : engine::Color::white;
        };
        bar->SetSlidersForStart(_activeActors.size() > 2, colour(0), colour(1), colour(2));
    }
    onSearchingStarted.Raise();
}

void GamePlayManager::LoadBonusLevel() {
    // The season is recorded before the event is raised, so listeners already see it as played.
    SeasonManager::SetLastPlayedBonusLevelSeason(SeasonManager::CurrentSeason());
    onLoadBonusLevelCalled.Raise();
}

void GamePlayManager::LevelCompleted() {
    if (Sound* s = Sound::Instance.Get()) {
        s->SoundBGALLStop();
        s->PlaySoundBG(1);
    }
    ActorControllerBase* player = PlayerActor();
    if (player) player->IsLevelCompleted = true;
    std::vector<int> finished;
    std::vector<RacerProgress> progress;
    // Racers still on the track are collected with their index in _activeActors and the path they
    // have covered. FinishOrder sorts them and its indices lead back to the handles, which go
    // behind those who really finished.
    for (size_t i = 0; i < _activeActors.size(); ++i) {
        auto it = std::find(_finishedActors.begin(), _finishedActors.end(), _activeActors[i]);
        if (it != _finishedActors.end()) continue;
        progress.push_back({static_cast<int>(i), _activeActors[i] ? _activeActors[i]->CompletedPathLength() : 0, false});
    }
    std::vector<int> order = FinishOrder({}, progress);
    for (int i : order) _finishedActors.push_back(_activeActors[static_cast<size_t>(i)]);
    // Rank is the list position plus one, so the player at index 1 is second. If the player is not
    // in the list, the rank stays 1.
    int rank = 1;
    for (size_t i = 0; i < _finishedActors.size(); ++i)
        if (_finishedActors[i].Get() == player) rank = static_cast<int>(i) + 1;
    // Gold is paid now, before the delay, so the balance is already up to date when
    // onLevelCompleted is raised.
    if (!FirebaseController::BonusLevelOn)
        if (GameManager* root = GameManager::Instance.Get())
            root->AddGold(GameManager::GetEarnedGoldCountForRank(rank, GetActivePlayerCount()));
    // A last place is announced after half a second, other ranks after three. In a race with one
    // racer, rank 1 is also last and takes the short delay.
    const bool last = rank == GetActivePlayerCount();
    engine::StartTask(this, FinishDelay(last ? 0.5f : 3.0f, rank));
}

engine::Task GamePlayManager::FinishDelay(float delay, int rank) {
    co_await engine::Wait::Seconds(delay);
    // Stops both the progress bars and the camera follow until InitializeLevel sets the flag
    // again.
    _isLevelInitialized = false;
    // The rank steers the next race: first place adds to the computer strength, any other rank
    // takes from it. SetAiPower keeps the sum within its limits.
    if (rank == 1)
        SetAiPower(AiPower() + FirebaseController::LevelSucceededPoint);
    else
        SetAiPower(AiPower() - FirebaseController::LevelFailedPoint);
    // Taken as a copy because listeners receive a reference; a listener that builds the next level
    // would otherwise change the level under the ones after it.
    const Level level = LevelManager::Instance ? LevelManager::Instance->CurrentLevel : Level{};
    onLevelCompleted.Raise(level, rank);
}

// Gold and event follow 1.5 seconds later, and neither comes if the manager is gone by then. The
// gold is added first, so listeners see the new balance. With no runner through, the gold is 0 but
// the event is still raised.
void GamePlayManager::BonusLevelCompleted(int completedActorCount) {
    engine::Handle<GamePlayManager> self(this);
    BasicCoroutineHandler::WaitForSecondsOn(this, 1.5f, [self, completedActorCount] {
        if (!self) return;
        if (GameManager* root = GameManager::Instance.Get())
            root->AddGold(completedActorCount * FirebaseController::BonusLevelGoldPerActor);
        self->onBonusLevelCompleted.Raise(completedActorCount);
    });
}

void GamePlayManager::StopFPSCalculator() {
    // Works once per manager, since Awake sets the flag and this clears it. It is cleared before
    // the calculator is looked up, so a call without one uses up the single chance too.
    if (!isFirstGame) return;
    isFirstGame = false;
    if (FpsCalculator* fps = FpsCalculator::instance.Get()) {
        fps->StopFPSCalculator();
        if (GameManager* root = GameManager::Instance.Get()) root->SetDynamicSettings(fps->GetAverageFPS());
    }
}

// Shakes the race camera, not the bonus one. ShakeTrigger takes the time first and the intensity
// second, the reverse of the order here.
void GamePlayManager::ShakeCamera(float intensity, float time) {
    if (engine::Camera* cam = gameCamera.Get())
        if (Shake* shake = cam->GetComponent<Shake>()) shake->ShakeTrigger(time, intensity, nullptr);
}

void GamePlayManager::Update() {
    if (!isGameStarted || !_isLevelInitialized || IsBonusLevel) return;
    LeaderBarManager* bar = LeaderBarManager::Instance.Get();
    if (!bar) return;
    // A slot with no racer reports 0, so a race of two leaves the third bar empty.
    auto ratio = [&](size_t i) {
        return i < _activeActors.size() && _activeActors[i] ? _activeActors[i]->GetCompletedPathRatio() : 0.0f;
    };
    bar->UpdatePlayersProgres(ratio(0), ratio(1), ratio(2));
}

void GamePlayManager::LateUpdate() {
    if (_isLevelInitialized) UpdateCameraData(IsBonusLevel);
}

void GamePlayManager::UpdateCameraData(bool isBonusLevel) {
    ActorControllerBase* player = PlayerActor();
    LevelManager* lm = LevelManager::Instance.Get();
    if (!player || !lm) return;
    engine::Camera* cam = isBonusLevel ? bonusGameCamera.Get() : gameCamera.Get();
    if (!cam) return;
    engine::Transform* rig = cam->transform()->parent();
    if (!rig) return;
    BonusLevelCharactersController* crowd = bonusLevelCharactersController.Get();
    // A bonus level is framed by the crowd's current stage, a race by the stage the player is on.
    // The player must exist in both cases.
    StageScript* stage = isBonusLevel && crowd ? crowd->CurrentStage() : lm->GetStage(player->CurrentStageIndex);
    if (!stage) return;
    if (stage->finalStage && !player->IsLevelCompleted) {
        // The view waits at the finish until the player is through.
    }
    // On the final stage the rig stays where it is until the player has completed the level.
    if (stage->finalStage && !player->IsLevelCompleted) return;
    const CameraData& data = stage->cameraData;
    const float dt = DeltaTime();
    engine::Vector3 target;
    engine::Quaternion targetRotation;
    float t;
    const engine::Quaternion offsetRotation = KeptEuler(data.rotationOffset);
    // Two ways of framing. Here the offset turns with the stage, so the player's own turning does
    // not swing the view; a bonus level also measures from the stage instead of the player.
    if (!stage->cameraFollowRotation || isBonusLevel) {
        const engine::Vector3 base = isBonusLevel ? stage->transform()->position() : player->transform()->position();
        target = base + stage->Rotation * data.positionOffset;
        targetRotation = stage->Rotation * offsetRotation;
        // The blend grows with frame time: a frame of 0.02 s gives 0.1, so the rig closes a tenth
        // of the remaining gap. The follow mode below uses 3 and closes 0.06, a softer motion.
        t = dt * 5;
    } else {
        // Only the heading turns the position offset, so a tilting player does not lift or drop
        // the camera. The view direction still takes the player's full rotation.
        const float yaw = YawOf(player->transform()->forward());
        target = player->transform()->position() + Rotate(data.positionOffset, yaw, engine::Vector3::up);
        targetRotation = player->transform()->rotation() * offsetRotation;
        t = dt * 3;
    }
    // With target and current height equal, the blend below leaves the height unchanged, so jumps
    // and dips do not move the camera.
    if (!stage->cameraFollowYPosition) target.y = rig->position().y;
    rig->set_position(engine::Vector3::Lerp(rig->position(), target, t));
    rig->set_rotation(engine::Quaternion::Slerp(rig->rotation(), targetRotation, t));
    cam->fieldOfView = engine::Mathf::Lerp(cam->fieldOfView, data.fov, dt * 3);
}

// ---- leader bar ----

void LeaderBarManager::Awake() { Instance = this; }

// Placeholder positions, shown until SetSlidersForStart sets the bars to zero.
void LeaderBarManager::Start() { UpdatePlayersProgres(0.78f, 0.45f, 0.33f); }

void LeaderBarManager::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

// Prepares the bars for a new field: the third one is shown only with more than two racers, the
// faces take the given colours, and all progress returns to 0.
void LeaderBarManager::SetSlidersForStart(bool isThreePlaer, engine::Color playerColor, engine::Color aiColor1,
                                          engine::Color aiColor2) {
    if (engine::Slider* s = aiSlider2.Get()) s->gameObject()->SetActive(isThreePlaer);
    if (engine::Image* i = playerFaceImage.Get()) i->color = playerColor;
    if (engine::Image* i = aiFaceImage1.Get()) i->color = aiColor1;
    if (engine::Image* i = aiFaceImage2.Get()) i->color = aiColor2;
    UpdatePlayersProgres(0, 0, 0);
}

// Ratios are clamped, so 1.04 from a racer past the end fills the bar and a negative value empties
// it. Sliders that are not set are skipped.
void LeaderBarManager::UpdatePlayersProgres(float p, float a1, float a2) {
    if (engine::Slider* s = playerSlider.Get()) s->set_value(engine::Mathf::Clamp01(p));
    if (engine::Slider* s = aiSlider1.Get()) s->set_value(engine::Mathf::Clamp01(a1));
    if (engine::Slider* s = aiSlider2.Get()) s->set_value(engine::Mathf::Clamp01(a2));
}

}  // namespace race
