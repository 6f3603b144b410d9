/*
 * Moves a racer along the stages of a level and handles hits, falls, respawns and finishes. A held
 * or released pointer makes PlayerControllerInputSystem call PlayerController::Move, which asks
 * the current stage for a step and passes it to the selected body's AnimController. Obstacle hits
 * and falls lead to Fail, which clears IsActive until Respawn sets it again after a delay.
 * StageCompleted advances the stage index or ends the level. ActorControllerBase holds what all
 * racers share, CharacterBase is one interchangeable body, and stage index, distance and IsActive
 * are the state that ties the steps together.
 */
#include "games/race/actor_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/ui/event_trigger.h"
#include "games/race/ai_controller.h"
#include "games/race/anim_controller.h"
#include "games/race/basic_coroutine_handler.h"
#include "games/race/collider_listener.h"
#include "games/race/moves.h"
#include "games/race/conversion_extensions.h"
#include "games/race/game_manager.h"
#include "games/race/gameplay_manager.h"
#include "games/race/level_manager.h"
#include "games/race/obstacles.h"
#include "games/race/race_time.h"
#include "games/race/stage_script.h"
#include "games/race/store_manager.h"
#include "games/race/ui_manager.h"

namespace race {

// Claimed in Awake by the first PlayerController and released in OnDestroy. The input code looks
// it up on each use, so it copes with having no player.
engine::Handle<PlayerController> PlayerController::Instance;

PA_DEFINE_TYPE(CharacterBase, "CharacterBase", "race.CharacterBase") {
    b.Field("characterId", &CharacterBase::characterId);
    b.Field("animController", &CharacterBase::animController);
    b.Field("meshRoot", &CharacterBase::meshRoot);
    b.Field("shirt", &CharacterBase::shirt);
}

PA_DEFINE_TYPE(ActorControllerBase, "ActorControllerBase", "race.ActorControllerBase") {
    b.Field("playerData", &ActorControllerBase::playerData);
    b.Field("characters", &ActorControllerBase::characters);
    b.Field("actorSpeed", &ActorControllerBase::actorSpeed);
}

PA_DEFINE_TYPE(PlayerController, "PlayerController", "race.PlayerController") {}

PA_DEFINE_TYPE(PlayerControllerInputSystem, "PlayerControllerInputSystem", "race.PlayerControllerInputSystem") {
    b.Field("playerControllerEventTrigger", &PlayerControllerInputSystem::playerControllerEventTrigger);
}

namespace {
// Local x of the body on stages with actorMustWalkInMiddle; on other stages the body's own
// PositionOffset is used.
constexpr float kMiddleLane = -0.08f;
}

// ---- one body ----

void CharacterBase::Awake() {
    // The first child is the part that carries the rigidbody and shifts sideways, while the root
    // follows the track. Its x in the scene becomes the lane offset, so moving that child in the
    // scene changes the racer's lane.
    engine::Transform* t = transform();
    inner_ = t->childCount() > 0 ? t->GetChild(0) : nullptr;
    if (engine::Transform* in = inner_.Get()) {
        body_ = in->gameObject()->GetComponent<engine::Rigidbody>();
        SetPositionOffset(in->localPosition().x);
    }
    animator_ = GetComponent<engine::Animator>();
    if (!animController) animController = GetComponent<AnimController>();
}

engine::Transform* CharacterBase::inner() const { return inner_.Get(); }
engine::Rigidbody* CharacterBase::body() const { return body_.Get(); }
engine::Animator* CharacterBase::GetAnimator() const { return animator_.Get(); }

void CharacterBase::SetPositionOffset(float value) {
    positionOffset_ = value;
    // Writes the whole local position, so any height or depth the child had is set to zero too.
    if (engine::Transform* in = inner_.Get()) in->set_localPosition({value, 0, 0});
}

// Brings the body back to rest in its lane. Speed, position and rotation are cleared before
// physics takes over again, so the body does not carry on with its old motion. The last step also
// undoes the kinematic state that OnObstacleHit sets.
void CharacterBase::ResetPlayer() {
    if (engine::Rigidbody* rb = body_.Get()) {
        rb->set_velocity(engine::Vector3::zero);
        rb->set_angularVelocity(engine::Vector3::zero);
    }
    if (engine::Transform* in = inner_.Get()) {
        in->set_localPosition({positionOffset_, 0, 0});
        in->set_localRotation(engine::Quaternion::identity);
    }
    if (engine::Rigidbody* rb = body_.Get()) rb->set_isKinematic(false);
}

void CharacterBase::Update() {
    if (engine::World::Current().input().GetKeyDown(engine::KeyCode::B)) ResetPlayer();
}

// Switches renderers instead of the object, so a hidden body stays active and its scripts go on
// running. Inactive children are included, and the whole object is used when no meshRoot is set.
void CharacterBase::SetMeshVisible(bool visible) {
    engine::GameObject* root = meshRoot ? meshRoot.Get() : gameObject();
    for (engine::Renderer* r : root->GetComponentsInChildren<engine::Renderer>(true)) r->set_enabled(visible);
}

void CharacterBase::SetShirtColor(engine::Color color) {
    if (engine::GameObject* s = shirt.Get())
        for (engine::Renderer* r : s->GetComponentsInChildren<engine::Renderer>(true))
            if (auto m = r->material()) m->SetColor("_Color", color);
}

void CharacterBase::SetOpacity(float alpha) {
    engine::GameObject* root = meshRoot ? meshRoot.Get() : gameObject();
    for (engine::Renderer* r : root->GetComponentsInChildren<engine::Renderer>(true))
        if (auto m = r->material()) {
            engine::Color c = m->GetColor("_Color");
            c.a = alpha;
            m->SetColor("_Color", c);
            // The queue follows the alpha: 0.5 puts the material in queue 3000, and going back to
            // 1 returns it to 2000. Setting the alpha alone would leave a restored body in the
            // wrong queue.
            m->set_renderQueue(alpha < 1 ? 3000 : 2000);
        }
}

// ---- the racer ----

void ActorControllerBase::Awake() {
    listener_ = GetComponent<ColliderListener>();
    // Adds a listener when the object has none, so that Start has one to hook the collision and
    // trigger handlers to.
    if (!listener_) listener_ = gameObject()->AddComponent<ColliderListener>();
    // The first body stands in until SetCharacterType picks one; anim() returns null while nothing
    // is selected.
    if (!characters.empty()) SelectedCharacter = characters[0];
}

void ActorControllerBase::Start() {
    if (ColliderListener* l = listener_.Get()) {
        // The callbacks hold a handle instead of a bare pointer, so a collision that arrives after
        // this actor is gone is ignored.
        engine::Handle<ActorControllerBase> self(this);
        l->onCollisionEnter.Add([self](const engine::Collision& c) {
            if (self) self->OnObstacleHit(c);
        });
        l->onTriggerEnter.Add([self](engine::Collider* other) {
            if (self) self->OnTriggerEntered(other);
        });
    }
    // The actor listens to its own event, so each StageCompleted that raises it also starts the
    // lane change in OnOwnStageCompleted.
    onStageCompleted.Add(this, &ActorControllerBase::OnOwnStageCompleted);
}

void ActorControllerBase::Update() { CheckFallOut(); }

void ActorControllerBase::CheckFallOut() {
    if (!IsActive) return;
    StageScript* stage = CurrentStage();
    if (!stage) return;
    // The limit is measured from the start of the current stage, so it follows tracks that climb
    // or descend. The zero force means Fail adds no push to the ragdoll.
    if (transform()->position().y < stage->StartSample().position.y - kFallLimit) Fail(engine::Vector3::zero);
}

AnimController* ActorControllerBase::anim() const {
    CharacterBase* body = SelectedCharacter.Get();
    return body ? body->animController.Get() : nullptr;
}

StageScript* ActorControllerBase::CurrentStage() const {
    LevelManager* lm = LevelManager::Instance.Get();
    return lm ? lm->GetStage(CurrentStageIndex) : nullptr;
}

MoveType ActorControllerBase::CurrentSectionMove() const {
    StageScript* stage = CurrentStage();
    return stage ? stage->GetAnimationDataForDistance(CurrentDistanceInStage).moveType : MoveType::run;
}

void ActorControllerBase::Move(const MovementData& movementData) {
    if (AnimController* a = anim()) a->Move(movementData, *this);
    // Checked after the move, so that a step which ends the level also stops the actor instead of
    // leaving it in motion.
    if (IsLevelCompleted) StopActor();
}

void ActorControllerBase::StopActor() {
    if (AnimController* a = anim()) a->Stop();
}

void ActorControllerBase::OnObstacleHit(const engine::Collision& collision) {
    GamePlayManager* gm = GamePlayManager::Instance.Get();
    if (!collision.gameObject || !collision.gameObject->CompareTag("Obstacle") || !gm || !gm->isGameStarted) return;
    // A racer that is already down is left alone; otherwise its body would be frozen again by each
    // further contact.
    if (!IsActive) return;
    CharacterBase* body = SelectedCharacter.Get();
    if (body && body->body()) body->body()->set_isKinematic(true);
    // Points from the obstacle to the actor, or straight back when the collision brings no contact
    // point. The height is then dropped so that the push direction lies flat.
    engine::Vector3 d = collision.contactCount() > 0 ? transform()->position() - collision.GetContact(0).point
                                                     : -transform()->forward();
    d.y = 0;
    d = d.normalized();
    const engine::Vector3 v = ProjectedVector(collision.relativeVelocity, d);
    // The small upward part keeps the force above zero, which Fail needs before it applies a push:
    // with v at zero the result is 10 straight up. The clamp caps strong hits, so a flat v of
    // length 1 would give about 100 but ends at 15.
    const engine::Vector3 force = engine::Vector3::ClampMagnitude((v + engine::Vector3{0, 0.1f, 0}) * 100.0f, 15.0f);
    Fail(force);
}

void ActorControllerBase::OnTriggerEntered(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag("FallingRoad")) return;
    // The tagged collider may sit on a child of the road piece, so the search climbs the parents
    // and stops at the first one with the script.
    for (engine::GameObject* g = other->gameObject(); g; g = g->parent())
        if (auto* road = g->GetComponent<FallingRoadScript>()) {
            road->StartFalling(this);
            return;
        }
}

// Takes the actor out of play once and schedules its return. Further calls do nothing until
// Respawn sets IsActive again, so a hit followed by a fall gives one event and one respawn.
void ActorControllerBase::Fail(engine::Vector3 ragdollForce) {
    if (!IsActive) return;
    if (ragdollForce.magnitude() > 0)
        if (AnimController* a = anim()) a->AddRagdollForce(ragdollForce);
    IsActive = false;
    // Raised after IsActive is cleared, so listeners see the actor as already out.
    onStageFailed.Raise(CurrentStage());
    GamePlayManager* gm = GamePlayManager::Instance.Get();
    // On a bonus level a fail is final: no respawn is scheduled, and Respawn itself also refuses.
    if (gm && gm->IsBonusLevel) return;
    const float delay = gm ? gm->actorRespawnTime : 1.0f;
    engine::Handle<ActorControllerBase> self(this);
    BasicCoroutineHandler::WaitForSecondsOn(this, delay, [self] {
        if (self) self->Respawn();
    });
}

void ActorControllerBase::Respawn() {
    GamePlayManager* gm = GamePlayManager::Instance.Get();
    if (gm && gm->IsBonusLevel) return;
    // Any value other than -1 overrides the stage the actor failed on. This has to come before
    // CurrentStage is read, because the animation and lane below depend on that stage.
    if (GamePlayManager::StartStageFrom != -1) SetCurrentStage(GamePlayManager::StartStageFrom);
    StageScript* stage = CurrentStage();
    if (AnimController* a = anim())
        a->ReSpawnPlayer(stage ? stage->GetAnimationDataForDistance(0).moveType : MoveType::run);
    CurrentDistanceInStage = 0;
    IsActive = true;
    PlaceAtStageStart();
    if (CharacterBase* body = SelectedCharacter.Get())
        if (engine::Transform* in = body->inner()) {
            engine::Vector3 p = in->localPosition();
            // The lane is set at once here, whereas OnOwnStageCompleted eases the body across over
            // 0.2 seconds.
            p.x = stage && stage->actorMustWalkInMiddle ? kMiddleLane : body->PositionOffset();
            in->set_localPosition(p);
        }
}

void ActorControllerBase::PlaceAtStageStart() {
    StageScript* stage = CurrentStage();
    if (!stage) return;
    transform()->set_position(stage->transform()->position());
    engine::Vector3 dir = stage->StartSample().direction;
    // Only the horizontal heading is used, so the actor stands upright on a sloping start. A
    // heading that is almost vertical has nothing left after this, and the old facing is kept.
    dir.y = 0;
    if (dir.sqrMagnitude() > 1e-8f) transform()->set_forward(dir);
}

// Hides every body, not just the selected one, and remembers that in visible_. A later
// SetCharacterType therefore keeps the new body hidden until SetVisible(true) is called.
void ActorControllerBase::ResetActor() {
    for (auto& c : characters)
        if (c) c->SetMeshVisible(false);
    visible_ = false;
    if (AnimController* a = anim()) a->ResetAnim();
    Respawn();
}

void ActorControllerBase::SetCurrentStage(int index) {
    CurrentDistanceInStage = 0;
    CurrentStageIndex = index;
    PlaceAtStageStart();
    engine::Handle<ActorControllerBase> self(this);
    // Places the actor a second time after a zero-length wait, which picks up a stage transform
    // that changed in the meantime. An inactive actor gets only the immediate placement above.
    if (gameObject()->activeInHierarchy())
        BasicCoroutineHandler::WaitForSecondsOn(this, 0, [self] {
            if (self) self->PlaceAtStageStart();
        });
}

void ActorControllerBase::StageCompleted() {
    StageScript* stage = CurrentStage();
    if (stage && !stage->finalStage) {
        // The index moves before the event is raised, but the event carries the stage just
        // finished. After stage 2 a listener gets stage 2 as its argument while CurrentStageIndex
        // already reads 3.
        SetCurrentStage(CurrentStageIndex + 1);
        onStageCompleted.Raise(stage);
        return;
    }
    // Reached on the final stage, or when there is no current stage. The flag lets the finish run
    // once, however often the end is reported.
    if (IsLevelCompleted) return;
    IsLevelCompleted = true;
    GamePlayManager* gm = GamePlayManager::Instance.Get();
    bool last = false;
    if (gm && !gm->IsBonusLevel) {
        auto finished = gm->GetFinishedPlayers();
        // Last means that all but one of the active racers are on the finished list and have
        // completed the level. With four active racers the list needs three entries. On a bonus
        // level, or without a manager, this stays false.
        last = static_cast<int>(finished.size()) >= gm->GetActivePlayerCount() - 1 &&
               std::all_of(finished.begin(), finished.end(),
                           [](const engine::Handle<ActorControllerBase>& a) { return a && a->IsLevelCompleted; });
    }
    if (AnimController* a = anim()) {
        if (!last) {
            // Racers that are not last play their own finish animation, and the particles are for
            // the player alone; the last one gets a randomly picked dance instead.
            a->StartDance(playerData.finishAnimationId);
            if (IsPlayer)
                if (LevelManager* lm = LevelManager::Instance.Get())
                    if (LevelEndParticleScript* p = lm->LevelEndParticle.Get()) p->PlayParticle();
        } else {
            a->StartDance(engine::Random::Range(15, 20));
        }
    }
    onStageCompleted.Raise(stage);
    if (onActorCompletedLevel) onActorCompletedLevel();
    // The manager is told after the stage listeners and the actor's own callback have run, so they
    // finish their work before the level is closed.
    if (IsPlayer && gm) gm->LevelCompleted();
}

// Adds the full length of the stages already passed to the distance in the current one. In stage
// index 2, after stages of 40 and 60, a distance of 15 gives 115. The StageCount bound keeps the
// loop within the level if the index runs past the end.
float ActorControllerBase::CompletedPathLength() const {
    LevelManager* lm = LevelManager::Instance.Get();
    if (!lm) return CurrentDistanceInStage;
    float length = 0;
    for (int i = 0; i < CurrentStageIndex && i < lm->StageCount(); ++i) length += lm->LengthOfStage(i);
    return length + CurrentDistanceInStage;
}

float ActorControllerBase::GetCompletedPathRatio() const {
    LevelManager* lm = LevelManager::Instance.Get();
    const float total = lm ? lm->TotalLevelLength : 0;
    // With a total of 200, a completed length of 115 gives 0.575. A missing or empty level gives 0
    // instead of a division by zero.
    return total > 0 ? CompletedPathLength() / total : 0;
}

void ActorControllerBase::SetVisible(bool value) {
    // Kept apart from the body so that the choice survives a change of character.
    visible_ = value;
    if (CharacterBase* body = SelectedCharacter.Get()) body->SetMeshVisible(value);
}

void ActorControllerBase::SetCharacterType(int characterId) {
    playerData.characterTypeId = characterId;
    CharacterBase* selected = nullptr;
    for (auto& c : characters) {
        if (!c) continue;
        // If two bodies share an id, only the first is switched on; the rest are turned off like
        // any other mismatch.
        const bool match = c->characterId == characterId && !selected;
        c->gameObject()->SetActive(match);
        if (match) selected = c.Get();
    }
    if (!selected && !characters.empty() && characters[0]) {
        // An id no body carries keeps the first body.
        selected = characters[0].Get();
        // The loop has just switched this body off as a mismatch, so it must be turned on again.
        selected->gameObject()->SetActive(true);
    }
    SelectedCharacter = selected;
    // Applies the remembered visibility to the new body, so it has to follow the change of
    // SelectedCharacter.
    SetVisible(visible_);
    if (selected) selected->SetShirtColor(playerData.skinColor);
}

void ActorControllerBase::SetCharacterTexture(const std::string& texture) {
    playerData.skinTexture = texture;
    // When there is no store, or it does not know the texture, the previous colour stays and is
    // applied to the body again.
    if (StoreManager* store = StoreManager::Instance.Get())
        if (auto item = store->GetItemDataFromTexture(texture)) playerData.skinColor = item->shirtColor;
    if (CharacterBase* body = SelectedCharacter.Get()) body->SetShirtColor(playerData.skinColor);
}

void ActorControllerBase::JumpToSwing() {
    if (AnimController* a = anim())
        if (auto* swing = dynamic_cast<SwingAnim*>(a->MoveOf(MoveType::swing))) swing->Jump();
}

void ActorControllerBase::JumpTopTrampoline() {
    if (AnimController* a = anim())
        if (auto* t = dynamic_cast<TrampolineAnim*>(a->MoveOf(MoveType::trampoline))) t->Jump();
}

void ActorControllerBase::OnOwnStageCompleted(StageScript*) {
    // StageCompleted has already moved the index, so between stages this is the stage being
    // entered. At the end of the level it is still the last one.
    StageScript* next = CurrentStage();
    CharacterBase* body = SelectedCharacter.Get();
    if (!body || !body->inner()) return;
    const float target = next && next->actorMustWalkInMiddle ? kMiddleLane : body->PositionOffset();
    // Body and actor can both disappear during the 0.2 seconds, so each callback checks its handle
    // before use.
    engine::Handle<engine::Transform> inner(body->inner());
    engine::Handle<ActorControllerBase> self(this);
    BasicCoroutineHandler::UpdateForSecondsOn(
        this, 0.2f,
        [inner, target](float elapsed) {
            if (engine::Transform* in = inner.Get()) {
                engine::Vector3 p = in->localPosition();
                // Blends from where the body is now, not from where it began. A frame at 0.1
                // seconds covers half of the remaining gap and one at 0.2 covers all of it, so the
                // body eases in and ends on the target.
                p.x = engine::Mathf::Lerp(p.x, target, elapsed / 0.2f);
                in->set_localPosition(p);
            }
        },
        [self] {
            // Only AI racers change opacity: half transparent where everyone shares the middle
            // lane, solid elsewhere. The cast also gives null when the actor is gone. The stage is
            // read again because it may have changed during the slide.
            if (auto* ai = dynamic_cast<AIController*>(self.Get())) {
                StageScript* s = ai->CurrentStage();
                ai->SetOpacity(s && s->actorMustWalkInMiddle ? 0.5f : 1.0f);
            }
        });
}

// ---- the player's racer ----

void PlayerController::Awake() {
    ActorControllerBase::Awake();
    // A second player destroys its whole object and leaves before claiming Instance or IsPlayer,
    // so the first one stays in charge.
    if (Instance && Instance.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    IsPlayer = true;
}

void PlayerController::Start() {
    ActorControllerBase::Start();
    if (GameManager* root = GameManager::Instance.Get()) playerData.name = root->Nickname();
    // The shop choices wait for this event instead of being applied in Start.
    if (GamePlayManager* gm = GamePlayManager::Instance.Get()) gm->onGamePlayInitialized.Add(this, &PlayerController::ApplyShopChoices);
}

void PlayerController::OnDestroy() {
    // Only the current holder clears the pointer, so the removal of a duplicate does not unset the
    // real player.
    if (Instance.Get() == this) Instance = nullptr;
}

void PlayerController::ApplyShopChoices() {
    // The body is chosen first, so that the shirt colour set next lands on the body that will be
    // seen.
    SetCharacterType(StoreManager::CharacterInUse());
    SetCharacterTexture(StoreManager::ShirtInUse());
    SetAnimation(StoreManager::AnimationInUse());
}

void PlayerController::Move() {
    GamePlayManager* gm = GamePlayManager::Instance.Get();
    if (!gm || !gm->isGameStarted || IsLevelCompleted || !IsActive) return;
    // True only at the very start of the level, so the hint goes away with the player's first
    // step.
    if (CurrentStageIndex == 0 && std::fabs(CurrentDistanceInStage) < 1e-5f)
        if (UiManager* ui = UiManager::Instance.Get()) ui->HideHoldHint();
    StageScript* stage = CurrentStage();
    if (!stage) return;
    const MovementData data = stage->EvaluateMovementVector(*this);
    scoreCounter_ += data.MoveDistance.magnitude();
    // One point is given each time the distance walked passes 1 / scorePerUnit. With scorePerUnit
    // at 2 the threshold is 0.5: two steps of 0.3 make 0.6, which adds one point and restarts the
    // count at zero. A single call adds at most one point.
    if (scoreCounter_ > 1.0f / gm->scorePerUnit) {
        gm->SetScore(gm->Score() + 1);
        scoreCounter_ = 0;
    }
    ActorControllerBase::Move(data);
}

void PlayerController::Stop() {
    GamePlayManager* gm = GamePlayManager::Instance.Get();
    if (gm && gm->isGameStarted) StopActor();
}

// A press makes the player jump only on swing sections; on other sections it has no effect here.
void PlayerController::CheckForJump() {
    GamePlayManager* gm = GamePlayManager::Instance.Get();
    if (!gm || !gm->isGameStarted || IsLevelCompleted || !IsActive) return;
    if (CurrentSectionMove() == MoveType::swing) JumpToSwing();
}

void PlayerController::Fail(engine::Vector3 force) {
    // Obstacles that OnTriggerEntered made transparent are shown again for the next try. IsActive
    // must be tested before the base call, which clears it.
    if (IsActive)
        if (StageScript* s = CurrentStage()) s->MakeObstaclesVisible();
    ActorControllerBase::Fail(force);
}

void PlayerController::OnTriggerEntered(engine::Collider* other) {
    // The base call handles falling roads, which apply to all racers; fading obstacles near a
    // checkpoint is for the player alone.
    ActorControllerBase::OnTriggerEntered(other);
    if (!other || !IsActive || !other->gameObject()->CompareTag("ObstacleTransparencyPoint")) return;
    if (auto* point = other->GetComponent<ObstacleTransparencyCheckPoint>()) point->MakeObstacleTransparent(true);
}

// ---- input ----

void PlayerControllerInputSystem::Start() {
    GameManager::OnGameInitialized.Add(this, &PlayerControllerInputSystem::InitializeInputSystem);
}

void PlayerControllerInputSystem::InitializeInputSystem() {
    UiManager* ui = UiManager::Instance.Get();
    const bool inverse = ui && ui->currentInputSystem == InputSystem::Inverse;
    // In Inverse mode the player runs without a touch and a press stops it, so the flag starts as
    // true. It is set again on each initialisation, even when the hooks below already exist.
    pressed = inverse;
    // The hooks may be added only once: a second set would call Move twice per update and handle
    // each press twice.
    if (initialised_) return;
    initialised_ = true;
    if (engine::EventTrigger* trigger = playerControllerEventTrigger.Get()) {
        engine::Handle<PlayerControllerInputSystem> self(this);
        trigger->AddEntry(engine::EventTriggerType::PointerDown, [self](engine::BaseEventData*) {
            if (self) self->PointerDown();
        });
        trigger->AddEntry(engine::EventTriggerType::PointerUp, [self](engine::BaseEventData*) {
            if (self) self->PointerUp();
        });
    }
    if (GameManager* root = GameManager::Instance.Get()) {
        engine::Handle<PlayerControllerInputSystem> self(this);
        // Movement runs from the GameManager's update while the flag is set, so PointerDown and
        // PointerUp mostly just switch it. The player is looked up on each tick, so a new one is
        // picked up without hooking again.
        root->onUpdate.Add([self] {
            if (self && self->pressed)
                if (PlayerController* p = PlayerController::Instance.Get()) p->Move();
        });
    }
}

void PlayerControllerInputSystem::PointerDown() {
    PlayerController* p = PlayerController::Instance.Get();
    // Comes before the mode check so that a press can start a swing jump in both modes, and before
    // Stop.
    if (p) p->CheckForJump();
    UiManager* ui = UiManager::Instance.Get();
    if (ui && ui->currentInputSystem == InputSystem::Inverse) {
        if (p) p->Stop();
        pressed = false;
    } else {
        pressed = true;
    }
}

void PlayerControllerInputSystem::PointerUp() {
    UiManager* ui = UiManager::Instance.Get();
    // The mirror of PointerDown: letting go starts the run again in Inverse mode and stops it
    // otherwise. The mode is read on each event, so a changed setting takes effect at the next
    // press or release.
    if (ui && ui->currentInputSystem == InputSystem::Inverse) {
        pressed = true;
    } else {
        if (PlayerController* p = PlayerController::Instance.Get()) p->Stop();
        pressed = false;
    }
}

}  // namespace race
