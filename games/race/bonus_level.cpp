/*
 * Drives a crowd of runners through a chain of spawn points. PositionFinder stands on the current
 * goal and hands out slots placed relative to itself. Touch input reaches it through
 * BonusLevelCharactersController and pushes the waiting runners forward, while the triggers met by
 * an ActorCollision switch its runner to moving or success. Update walks successful runners to
 * their slots and, once no living runner is waiting or moving, sends the finder to the next spawn
 * point. The playerState of each BonucActor links these steps, and OnLevelStart must set the crowd
 * up before Update does any work.
 */
#include "games/race/bonus_level.h"

#include <algorithm>
#include <cmath>

#include "engine/core/type_builder.h"
#include "engine/render/asset_field_traits.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/physics3d/collider.h"
#include "engine/ui/text.h"
#include "games/race/anim_controller.h"
#include "games/race/collider_listener.h"
#include "games/race/conversion_extensions.h"
#include "games/race/gameplay_manager.h"
#include "games/race/level_manager.h"
#include "games/race/race_time.h"
#include "games/race/stage_script.h"
#include "games/race/ui_manager.h"
#include "games/race/ui_panels.h"

namespace race {

engine::Handle<PositionFinder> PositionFinder::instance;

// Neither record's Visit lists its state, so runner and slot states begin at their defaults and
// are reset by SetStartPositions.
PA_DEFINE_TYPE(PositionFinder, "PositionFinder", "race.PositionFinder") {
    b.Field("bonusActors", &PositionFinder::bonusActors);
    b.Field("points", &PositionFinder::points);
    b.Field("players", &PositionFinder::players);
    b.Field("runAnimSmoothness", &PositionFinder::runAnimSmoothness);
}
PA_DEFINE_TYPE(BonusLevelCharactersController, "BonusLevelCharactersController",
               "race.BonusLevelCharactersController") {
    b.Field("allActors", &BonusLevelCharactersController::allActors);
    b.Field("bonusActorMaterial", &BonusLevelCharactersController::bonusActorMaterial);
}
PA_DEFINE_TYPE(ActorCollision, "ActorCollision", "race.ActorCollision") {
    b.Field("turnSpeed", &ActorCollision::turnSpeed);
    b.Field("moveSpeed", &ActorCollision::moveSpeed);
}
PA_DEFINE_TYPE(BonusLevelActor, "BonusLevelActor", "race.BonusLevelActor") {}

namespace {
// Distance in world units, height included, used both by MoveToTarget to stop walking and by
// Update to end the success state.
constexpr float kArrived = 0.15f;
const engine::Vector3 kAhead{0, 0, 1};
}  // namespace

// Looks the two components up once and keeps handles to them; a null runner leaves all handles
// empty, which the loops below skip.
BonucActor::BonucActor(engine::GameObject* runner) : player(runner) {
    if (!runner) return;
    actorCollision = runner->GetComponent<ActorCollision>();
    actor = runner->GetComponent<ActorControllerBase>();
}

// The animator's value wins, then the one held by ActorCollision, then 0. SetRunnerForward picks
// its target in the same order, so a value written is read back from the same place.
float RunnerForward(const BonucActor& runner) {
    if (ActorControllerBase* a = runner.actor.Get())
        if (AnimController* anim = a->anim()) return anim->GetForward();
    ActorCollision* c = runner.actorCollision.Get();
    return c ? c->forward : 0.0f;
}

void SetRunnerForward(BonucActor& runner, float value) {
    if (ActorControllerBase* a = runner.actor.Get())
        if (AnimController* anim = a->anim()) {
            anim->UpdateForward(value);
            return;
        }
    if (ActorCollision* c = runner.actorCollision.Get()) c->forward = value;
}

// ---- the finder ----

void PositionFinder::Awake() {
    // The first finder to wake keeps the slot; OnDestroy clears it only when it still points at
    // the finder being destroyed.
    if (!instance) instance = this;
}

void PositionFinder::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void PositionFinder::Start() {
    if (GamePlayManager* gm = GamePlayManager::Instance.Get())
        gm->onLevelInitialized.Add(this, &PositionFinder::OnLevelStart);
}

void PositionFinder::OnLevelStart(const Level& level) {
    // Any other level type turns Update off again, so the flag has to be written before the early
    // return.
    _started = level.levelType == LevelType::BonusLevel;
    if (!_started) return;
    // The list is rebuilt for each bonus level, in stage order and then in the order within a
    // stage; that order is the route.
    spawnPoints.clear();
    if (LevelManager* lm = LevelManager::Instance.Get())
        for (auto& stage : lm->GetAllStages())
            if (stage)
                for (auto& t : stage->positionFinders)
                    if (t) spawnPoints.push_back(t);
    // The order matters: the crowd is first placed around spawn point 0, then the finder moves on
    // to point 1, so the slots handed out from here on lie at the first goal.
    SetStartPositions();
    GoNextSpawnPosition();
}

void PositionFinder::MoveFinderTo(int spawnIndex) {
    // An index past the end leaves the finder where it is, which happens when the route has a
    // single point and GoNextSpawnPosition asks for index 1.
    if (spawnIndex < 0 || spawnIndex >= static_cast<int>(spawnPoints.size())) return;
    if (engine::Transform* t = spawnPoints[static_cast<size_t>(spawnIndex)].Get())
        transform()->set_position(t->position());
}

void PositionFinder::SetStartPositions() {
    currentSpawnIndex = 0;
    cameraIndex = 0;
    levelComplated = false;
    MoveFinderTo(0);
    for (ActorPoint& p : points) p.state = ActorPoint::PointState::empty;
    for (BonucActor& r : players) {
        r.playerState = ActorState::waiting;
        if (ActorControllerBase* a = r.actor.Get())
            if (AnimController* anim = a->anim()) anim->ResetAnim();
    }
    // Every slot was emptied above, so GetEmptyPoint returns slot i for runner i and never falls
    // back to the spare. Runners beyond the number of slots keep their position.
    for (size_t i = 0; i < points.size() && i < players.size(); ++i) {
        ActorPoint* slot = GetEmptyPoint();
        if (engine::GameObject* o = players[i].player.Get()) {
            o->transform()->set_position(transform()->TransformPoint(slot->position));
            o->transform()->set_rotation(engine::Quaternion::identity);
        }
        slot->state = ActorPoint::PointState::full;
    }
}

// The caller must mark the returned slot full itself, or the next call hands out the same one. The
// spare is a single object, overwritten on each fallback, so its pointer must not be kept.
ActorPoint* PositionFinder::GetEmptyPoint() {
    for (ActorPoint& p : points)
        if (p.state == ActorPoint::PointState::empty) return &p;
    engine::Log::Info("not empty pointt");
    _spare = ActorPoint(engine::Vector3::zero);
    return &_spare;
}

void PositionFinder::GoNextSpawnPosition() {
    if (levelComplated) return;
    // The slots move with the finder, so those taken at the previous goal are free again at the
    // next one.
    for (ActorPoint& p : points) p.state = ActorPoint::PointState::empty;
    ++currentSpawnIndex;
    ++cameraIndex;
    MoveFinderTo(currentSpawnIndex);
    // With 3 spawn points the level start moves to index 1, which is below 2; the next section
    // moves to index 2 and starts the wait that marks the last goal.
    if (currentSpawnIndex >= static_cast<int>(spawnPoints.size()) - 1) engine::StartTask(this, CompletionWait());
}

engine::Task PositionFinder::CompletionWait() {
    co_await engine::Wait::NextFrame();
    while (CountIn({ActorState::success}) > 0) co_await engine::Wait::NextFrame();
    co_await engine::Wait::EndOfFrame();
    levelComplated = true;
}

engine::Task PositionFinder::SectionWait() {
    // The condition in Update that starts a section stays true until the finished runners are
    // waiting again; this flag keeps it from starting another section meanwhile.
    waitingFinish = true;
    co_await engine::Wait::NextFrame();
    while (CountIn({ActorState::success}) > 0) co_await engine::Wait::NextFrame();
    // Back in the waiting state the runners answer to touch again, since OnTouchMoved moves only
    // those.
    for (BonucActor& r : players)
        if (r.playerState == ActorState::finished) r.playerState = ActorState::waiting;
    waitingFinish = false;
}

int PositionFinder::CountIn(std::initializer_list<ActorState> states) const {
    int n = 0;
    for (const BonucActor& r : players)
        if (std::find(states.begin(), states.end(), r.playerState) != states.end()) ++n;
    return n;
}

// A null runner matches nothing, so an entry whose actor handle is empty is never returned for it.
BonucActor* PositionFinder::Find(const ActorControllerBase* runner) {
    for (BonucActor& r : players)
        if (runner && r.actor.Get() == runner) return &r;
    return nullptr;
}

void PositionFinder::OnTouchMoved() {
    isPressing = true;
    // One value is shared by all waiting runners. From 0 it reaches 1 after 25 calls at the
    // default step of 0.04, and it then stands for 2 units a second.
    forward = engine::Mathf::Clamp01(forward + runAnimSmoothness);
    const float dt = DeltaTime();
    for (BonucActor& r : players)
        if (r.playerState == ActorState::waiting)
            if (engine::GameObject* o = r.player.Get())
                o->transform()->set_position(o->transform()->position() + kAhead * (forward * 2 * dt));
}

void PositionFinder::OnTouchEnded() { isPressing = false; }

void PositionFinder::Update() {
    if (!_started) return;
    const float dt = DeltaTime();
    if (!isPressing) forward = engine::Mathf::Clamp01(forward - runAnimSmoothness);
    for (BonucActor& r : players) {
        engine::GameObject* o = r.player.Get();
        if (!o) continue;
        switch (r.playerState) {
            case ActorState::moving: {
                // A runner in this state goes on without touch: its own run value climbs to 1 and
                // carries it along +z at up to 2 units a second.
                const float f = engine::Mathf::Clamp01(RunnerForward(r) + runAnimSmoothness);
                SetRunnerForward(r, f);
                o->transform()->set_position(o->transform()->position() + kAhead * (f * 2 * dt));
                break;
            }
            case ActorState::success:
                if (ActorCollision* c = r.actorCollision.Get()) c->MoveToTarget(r.targetPosition);
                if (engine::Vector3::Distance(o->transform()->position(), r.targetPosition) < kArrived) {
                    // At the last goal the runner dances and stays out of later sections; at an
                    // earlier one it stops and waits for SectionWait to release it.
                    if (levelComplated) {
                        r.playerState = ActorState::dancing;
                        if (ActorControllerBase* a = r.actor.Get())
                            if (AnimController* anim = a->anim()) anim->StartDance(engine::Random::Range(0, 14));
                    } else {
                        r.playerState = ActorState::finished;
                    }
                }
                break;
            case ActorState::finished:
                // An arrived runner eases its run value down to 0 while it stands, rather than
                // stopping the animation at once.
                SetRunnerForward(r, engine::Mathf::Clamp01(RunnerForward(r) - runAnimSmoothness));
                break;
            default: break;
        }
    }
    // Dead and dancing runners take no part in the section. With 10 runners, 2 of them dead, a
    // section ends when success and finished together make 8, even if some of those are still
    // walking.
    const int running = static_cast<int>(players.size()) - CountIn({ActorState::died, ActorState::dancing});
    if (running == CountIn({ActorState::success, ActorState::finished}) && !levelComplated && !waitingFinish) {
        engine::StartTask(this, SectionWait());
        GoNextSpawnPosition();
    }
}

void PositionFinder::SetSuccesPlayer(ActorControllerBase* runner) {
    BonucActor* r = Find(runner);
    if (!r) return;
    // A runner already walking to a slot keeps it, so a second goal trigger does not use up
    // another slot; a dead runner is not revived.
    if (r->playerState != ActorState::success && r->playerState != ActorState::died) {
        r->playerState = ActorState::success;
        ActorPoint* slot = GetEmptyPoint();
        // The target is stored in world coordinates, so it stays put when the finder moves on
        // while this runner is still walking.
        r->targetPosition = transform()->TransformPoint(slot->position);
        slot->state = ActorPoint::PointState::full;
    }
    // At the last goal the level ends as soon as nobody is left on the way; those still walking to
    // a slot count as arrived.
    if (levelComplated && CountIn({ActorState::waiting, ActorState::moving}) == 0) BonusLevelComplated();
}

void PositionFinder::SetMovingPlayer(ActorControllerBase* runner) {
    BonucActor* r = Find(runner);
    // A repeated move trigger changes nothing, and a dead runner stays dead.
    if (!r || r->playerState == ActorState::moving || r->playerState == ActorState::died) return;
    r->playerState = ActorState::moving;
}

// The runner is found by its animation controller, not by its actor as in Find; a null or unknown
// controller only logs a warning.
void PositionFinder::SetDiePlayer(AnimController* control) {
    BonucActor* found = nullptr;
    for (BonucActor& r : players)
        if (ActorControllerBase* a = r.actor.Get())
            if (control && a->anim() == control) found = &r;
    if (!found) {
        engine::Log::Warning("Set Die Player is Null!!!");
        return;
    }
    found->playerState = ActorState::died;
    // The whole crowd dead is tested first, so it reports 0. Otherwise the death of the last
    // runner on the way ends the level with the survivors.
    if (CountIn({ActorState::died}) == static_cast<int>(players.size())) {
        Fail();
    } else if (CountIn({ActorState::waiting, ActorState::moving}) == 0 && levelComplated) {
        BonusLevelComplated();
    }
}

void PositionFinder::Fail() {
    if (GamePlayManager* gm = GamePlayManager::Instance.Get()) gm->BonusLevelCompleted(0);
}

void PositionFinder::BonusLevelComplated() {
    // Moves the index read by CurrentStage one step past the last goal.
    ++cameraIndex;
    const int count = CountIn({ActorState::dancing, ActorState::success});
    if (GamePlayManager* gm = GamePlayManager::Instance.Get()) gm->BonusLevelCompleted(count);
}

// Takes the present layout of the crowd as the slots. FillPlayers walks the same children with the
// same ActorCollision test, so slot i belongs to runner i as long as both are filled from the same
// crowd.
void PositionFinder::FillPoints() {
    points.clear();
    if (engine::GameObject* crowd = bonusActors.Get())
        for (int i = 0; i < crowd->transform()->childCount(); ++i) {
            engine::Transform* child = crowd->transform()->GetChild(i);
            if (child->gameObject()->GetComponent<ActorCollision>())
                points.emplace_back(transform()->InverseTransformPoint(child->position()));
        }
}

void PositionFinder::FillPlayers() {
    players.clear();
    if (engine::GameObject* crowd = bonusActors.Get())
        for (int i = 0; i < crowd->transform()->childCount(); ++i) {
            engine::GameObject* child = crowd->transform()->GetChild(i)->gameObject();
            if (child->GetComponent<ActorCollision>()) players.emplace_back(child);
        }
}

// ---- the crowd controller ----

void BonusLevelCharactersController::Awake() { _currentActors = allActors; }

void BonusLevelCharactersController::Start() {
    if (TouchManager* touch = TouchManager::Instance.Get()) {
        touch->onTouchMoved.Add(this, &BonusLevelCharactersController::OnTouchMoved);
        touch->onTouchEnded.Add(this, &BonusLevelCharactersController::OnTouchEnded);
    }
    if (GamePlayManager* gm = GamePlayManager::Instance.Get())
        gm->onLevelInitialized.Add(this, &BonusLevelCharactersController::OnLevelInitialized);
}

void BonusLevelCharactersController::OnLevelInitialized(const Level& level) {
    if (level.levelType != LevelType::BonusLevel) return;
    for (auto& a : allActors)
        if (ActorControllerBase* runner = a.Get()) {
            runner->SetCharacterType(0);
            runner->SetVisible(true);
        }
}

// Touches outside a started bonus level are ignored by both handlers, so the crowd cannot move
// before the game starts.
bool BonusLevelCharactersController::Running() const {
    GamePlayManager* gm = GamePlayManager::Instance.Get();
    return gm && gm->IsBonusLevel && gm->isGameStarted;
}

void BonusLevelCharactersController::OnTouchMoved(TouchInput) {
    if (!Running()) return;
    isPressing = true;
    if (UiManager* ui = UiManager::Instance.Get())
        if (GamePlayUi* play = ui->gamePlayUi.Get())
            if (engine::Text* hint = play->holdToRunText.Get()) hint->gameObject()->SetActive(false);
    if (PositionFinder* finder = PositionFinder::instance.Get()) finder->OnTouchMoved();
}

void BonusLevelCharactersController::OnTouchEnded(TouchInput) {
    if (!Running()) return;
    isPressing = false;
    if (PositionFinder* finder = PositionFinder::instance.Get()) finder->OnTouchEnded();
}

// Without a finder this is stage 0; without a level manager it is null, which the caller must
// expect.
StageScript* BonusLevelCharactersController::CurrentStage() const {
    LevelManager* lm = LevelManager::Instance.Get();
    PositionFinder* finder = PositionFinder::instance.Get();
    return lm ? lm->GetStage(finder ? finder->GetCurrentStageIndex() : 0) : nullptr;
}

void BonusLevelCharactersController::SetCharacterTexture(engine::TexturePtr texture) {
    if (bonusActorMaterial) bonusActorMaterial->SetTexture("_FillTexture", std::move(texture));
}

// ---- one runner ----

void ActorCollision::Start() {
    actor_ = GetComponent<ActorControllerBase>();
    // Reuses a listener already on the object, so trigger events come through one ColliderListener
    // whether or not it was set up beforehand.
    ColliderListener* l = GetComponent<ColliderListener>();
    if (!l) l = gameObject()->AddComponent<ColliderListener>();
    l->onTriggerEnter.Add(this, &ActorCollision::OnTriggerEntered);
}

void ActorCollision::OnTriggerEntered(engine::Collider* other) {
    PositionFinder* finder = PositionFinder::instance.Get();
    if (!other || !finder) return;
    engine::GameObject* o = other->gameObject();
    if (o->CompareTag("BonusSuccess")) {
        finder->SetSuccesPlayer(actor_.Get());
        // Takes over the current run value so that MoveToTarget goes on from the runner's speed
        // instead of starting from a stale one.
        if (BonucActor* r = finder->Find(actor_.Get())) forward = RunnerForward(*r);
    } else if (o->CompareTag("MovePoint")) {
        finder->SetMovingPlayer(actor_.Get());
    }
}

// Makes one frame's step and has to be called every frame until arrival. The runner moves along
// its own facing while it turns, so it reaches the target on a curve.
void ActorCollision::MoveToTarget(engine::Vector3 target) {
    engine::Transform* t = transform();
    if (engine::Vector3::Distance(t->position(), target) <= kArrived) return;
    const float dt = DeltaTime();
    forward = engine::Mathf::Clamp01(forward + 0.04f);
    if (ActorControllerBase* a = actor_.Get())
        if (AnimController* anim = a->anim()) anim->UpdateForward(forward);
    t->set_position(t->position() + t->forward() * (moveSpeed * dt * forward));
    engine::Vector3 to = target - t->position();
    // Only the horizontal direction steers the turn; directly above or below the target there is
    // no heading, and the rotation is kept.
    to.y = 0;
    if (to.sqrMagnitude() < 1e-8f) return;
    // Turn the yaw toward the target by at most turnSpeed radians a second.
    const float yaw = YawOf(t->forward());
    const float wanted = YawOf(to);
    // The default 2.3 radians a second is about 131.8 degrees, so a frame of 0.02 s allows about
    // 2.6 degrees.
    const float maxStep = turnSpeed * dt * engine::Mathf::Rad2Deg;
    // Brings the difference into -180 to 180 so the turn takes the short way: from yaw 170 to -170
    // the raw -340 becomes 20.
    float delta = std::remainder(wanted - yaw, 360.0f);
    delta = std::clamp(delta, -maxStep, maxStep);
    t->set_rotation(engine::Quaternion::Euler(0, yaw + delta, 0));
}

}  // namespace race
