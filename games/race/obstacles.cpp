/*
 * Runs the track's moving obstacles: shaking parts, hammers, cannons, random walls, ropes, and
 * sliding and falling roads. Most of them hang callbacks on an AnimationScript, which calls back
 * at a given point of an item's animation; the callback marks an effect as started and Update
 * plays it out. These callbacks capture handles, not raw pointers, since the script and the
 * obstacle can be destroyed separately. Effects are tracked in lists that share one index with the
 * sprites or balls, so those lists must stay in step.
 */
#include "games/race/obstacles.h"

#include <cmath>

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/physics3d/sphere_collider.h"
#include "engine/render/sprite_renderer.h"
#include "games/race/actor_controller.h"
#include "games/race/animation_script.h"
#include "games/race/basic_coroutine_handler.h"
#include "games/race/gameplay_manager.h"
#include "games/race/race_time.h"
#include "games/race/stage_script.h"

namespace race {

PA_DEFINE_TYPE(Shake, "Shake", "race.Shake") {}
PA_DEFINE_TYPE(HammerEffectScript, "HammerEffectScript", "race.HammerEffectScript") {
    b.Field("waveSprites", &HammerEffectScript::waveSprites);
    b.Field("crackSprites", &HammerEffectScript::crackSprites);
}
PA_DEFINE_TYPE(CannonScript, "CannonScript", "race.CannonScript") {
    b.Field("cannonAnimation", &CannonScript::cannonAnimation);
    b.Field("balls", &CannonScript::balls);
    b.Field("crackSprites", &CannonScript::crackSprites);
}
PA_DEFINE_TYPE(CannonReflect, "CannonReflect", "race.CannonReflect") {}
PA_DEFINE_TYPE(RandomWallScript, "RandomWallScript", "race.RandomWallScript") {
    b.Field("wallAnimationScripts", &RandomWallScript::wallAnimationScripts);
}
PA_DEFINE_TYPE(RopeSpawn, "RopeSpawn", "race.RopeSpawn") {
    b.Field("startPosition", &RopeSpawn::startPosition);
    b.Field("ropeFinishPosition", &RopeSpawn::ropeFinishPosition);
    b.Field("ropeTemplate", &RopeSpawn::ropeTemplate);
}
PA_DEFINE_TYPE(SlideRoad, "SlideRoad", "race.SlideRoad") {}
PA_DEFINE_TYPE(FallingRoadScript, "FallingRoadScript", "race.FallingRoadScript") {}

// ---- shake ----

void Shake::ShakeTrigger(float time, float intensity, std::function<void()> onComplete) {
    _time = time;
    _intensity = intensity;
    _onCompleteCallback = std::move(onComplete);
    // When a shake is already running the object is off its rest position. It is put back rather
    // than measured again, or each restart would shift the rest position a little.
    if (task_.IsRunning()) {
        task_.Stop();
        transform()->set_localPosition(_defaultPosition);
    } else {
        _defaultPosition = transform()->localPosition();
    }
    // On an inactive object the values are stored but no task starts.
    if (gameObject()->activeInHierarchy()) task_ = engine::StartTask(this, ShakeTask());
}

// An infinite time never counts down, so the shake lasts until it is stopped or triggered again.
void Shake::ShakeTrigger(float intensity) { ShakeTrigger(engine::Mathf::Infinity, intensity, nullptr); }

engine::Task Shake::ShakeTask() {
    while (_time > 0) {
        // One wobble lasts about one frame. The lower bound keeps d above zero, which the division
        // below and the countdown of _time both need.
        const float d = std::max(UnscaledDeltaTime(), 1e-4f);
        const engine::Vector3 from = transform()->localPosition();
        const engine::Vector3 to = _defaultPosition + engine::Random::OnUnitSphere() * _intensity;
        float elapsed = 0;
        while (elapsed < d) {
            co_await engine::Wait::NextFrame();
            // Progress uses DeltaTime although d comes from the unscaled clock, so slowed game
            // time stretches each wobble.
            elapsed += DeltaTime();
            transform()->set_localPosition(engine::Vector3::Lerp(from, to, elapsed / d));
        }
        _time -= d;
    }
    if (_onCompleteCallback) _onCompleteCallback();
    transform()->set_localPosition(_defaultPosition);
}

// Ends the shake at once and puts the object back. The completion callback is not called on this
// path.
void Shake::StopShaking() {
    _time = 0;
    _intensity = 0;
    engine::World::Current().tasks().StopAllOn(this);
    transform()->set_localPosition(_defaultPosition);
}

// ---- hammer ----

namespace {

void SetAlpha(engine::SpriteRenderer* s, float alpha) {
    if (!s) return;
    s->color = engine::Color{1, 1, 1, alpha};
}

// A step of -1 means idle, 0 up to 1 means running, and 1 means done. Callers start a crack by
// writing 0 into its slot.
void AdvanceCracks(std::vector<float>& steps, const std::vector<engine::Handle<engine::SpriteRenderer>>& cracks,
                   size_t count) {
    for (size_t i = 0; i < count && i < steps.size() && i < cracks.size(); ++i) {
        if (steps[i] < 0 || steps[i] >= 1) continue;
        steps[i] = std::min(1.0f, steps[i] + 0.75f * DeltaTime());
        // The alpha stays at 1 or above for the first half and then falls: step 0.5 gives 1, 0.75
        // gives 0.5 and 1 gives 0. At 0.75 per second the whole effect takes about 1.3 s.
        SetAlpha(cracks[i].Get(), 2 - 2 * steps[i]);
    }
}

}  // namespace

void HammerEffectScript::Awake() {
    _waveSpritesAnimSteps.assign(waveSprites.size(), -1);
    // Sized for the longer of the two lists, so a callback index valid for either one has a slot.
    _crackSpritesAnimSteps.assign(std::max(waveSprites.size(), crackSprites.size()), -1);
    // The first wave sprite sets the starting scale for all of them, so they are expected to be
    // the same size.
    if (!waveSprites.empty() && waveSprites[0]) _defaultScale = waveSprites[0]->transform()->localScale().x;
    _destScale = 2 * _defaultScale;
    _animationScript = GetComponent<AnimationScript>();
    _stageScript = gameObject()->GetComponentInParent<StageScript>();
}

void HammerEffectScript::Start() {
    AnimationScript* script = _animationScript.Get();
    if (!script) return;
    engine::Handle<HammerEffectScript> self(this);
    script->OnAnimationStep(0.09f, [self](int i) {
        if (!self || i < 0 || i >= static_cast<int>(self->_waveSpritesAnimSteps.size())) return;
        // Writing 0 starts the wave, or restarts it if it has already finished.
        self->_waveSpritesAnimSteps[static_cast<size_t>(i)] = 0;
        PlayerController* player = PlayerController::Instance.Get();
        GamePlayManager* gm = GamePlayManager::Instance.Get();
        // The camera shakes just for hammers on the stage the player is on; those further along
        // the track stay unnoticed.
        if (player && gm && player->CurrentStage() == self->_stageScript.Get()) gm->ShakeCamera(0.1f, 0.2f);
    });
    script->OnAnimationStep(0.2f, [self](int i) {
        if (!self || i < 0 || i >= static_cast<int>(self->_crackSpritesAnimSteps.size())) return;
        self->_crackSpritesAnimSteps[static_cast<size_t>(i)] = 0;
    });
}

void HammerEffectScript::Update() {
    for (size_t i = 0; i < _waveSpritesAnimSteps.size(); ++i) {
        float& p = _waveSpritesAnimSteps[i];
        if (p < 0 || p >= 1) continue;
        // A wave lasts half a second. Halfway through it has 1.5 times its starting scale and an
        // alpha of 0.5.
        p = std::min(1.0f, p + 2 * DeltaTime());
        if (engine::SpriteRenderer* s = waveSprites[i].Get()) {
            const float scale = engine::Mathf::Lerp(_defaultScale, _destScale, p);
            s->transform()->set_localScale({scale, scale, scale});
            SetAlpha(s, 1 - p);
        }
    }
    AdvanceCracks(_crackSpritesAnimSteps, crackSprites, waveSprites.size());
}

// ---- cannon ----

void CannonScript::Awake() {
    _crackSpritesAnimSteps.assign(crackSprites.size(), -1);
    // The first ball's radius stands for all of them and decides in Update when a ball touches the
    // floor.
    if (!balls.empty() && balls[0])
        if (auto* s = balls[0]->GetComponent<engine::SphereCollider>()) _ballRadius = s->radius();
}

void CannonScript::Start() {
    for (auto& ball : balls) {
        // A missing ball still gets an entry in each list, so one index fits them all.
        _ballsDefaultPositions.push_back(ball ? ball->transform()->position() : engine::Vector3::zero);
        _ballsPreviousYPosition.push_back(ball ? ball->transform()->localPosition().y : 0);
        _ballsRigidbodies.emplace_back(ball ? ball->GetComponent<engine::Rigidbody>() : nullptr);
        _ballFired.push_back(false);
    }
    AnimationScript* script = cannonAnimation.Get();
    if (!script) return;
    engine::Handle<CannonScript> self(this);
    script->OnAnimationStep(0.45f, [self](int i) {
        if (!self || i < 0 || i >= static_cast<int>(self->balls.size())) return;
        const size_t k = static_cast<size_t>(i);
        // From the first shot on, FixedUpdate pulls this ball down. Until then it rests in place
        // without that force.
        self->_ballFired[k] = true;
        engine::GameObject* ball = self->balls[k].Get();
        engine::Rigidbody* rb = self->_ballsRigidbodies[k].Get();
        if (!ball || !rb) return;
        // Each shot starts from the stored position with a velocity that is set, not added, so the
        // speed of the last flight has no influence.
        ball->transform()->set_position(self->_ballsDefaultPositions[k]);
        rb->set_velocity(ball->transform()->up() * 3.0f + ball->transform()->forward() * 3.0f);
    });
}

void CannonScript::FixedUpdate() {
    for (size_t i = 0; i < _ballsRigidbodies.size(); ++i)
        if (_ballFired[i])
            if (engine::Rigidbody* rb = _ballsRigidbodies[i].Get()) rb->AddForce(engine::Vector3::down * 9800.0f);
}

void CannonScript::Update() {
    AdvanceCracks(_crackSpritesAnimSteps, crackSprites, crackSprites.size());
    for (size_t i = 0; i < balls.size() && i < _ballsPreviousYPosition.size(); ++i) {
        engine::GameObject* ball = balls[i].Get();
        if (!ball) continue;
        const engine::Vector3 local = ball->transform()->localPosition();
        // A crack appears on the frame in which the ball's centre passes down through its radius,
        // when it meets the floor of its local space. With radius 0.5, going from 0.6 to 0.4
        // counts, while 0.4 to 0.3 does not. Balls more than 0.3 off the centre line leave none.
        if (local.y < _ballRadius && _ballsPreviousYPosition[i] > _ballRadius && std::fabs(local.x) <= 0.3f &&
            i < crackSprites.size() && crackSprites[i]) {
            engine::Transform* crack = crackSprites[i]->transform();
            const engine::Vector3 p = ball->transform()->position();
            // The crack keeps its own height, so it stays on the floor and does not sink with the
            // ball.
            crack->set_position({p.x, crack->position().y, p.z});
            _crackSpritesAnimSteps[i] = 0;
        }
        // Stored for each ball on each frame, crack or not; the crossing test needs the value of
        // the frame before.
        _ballsPreviousYPosition[i] = local.y;
    }
}

void CannonReflect::Awake() { rigid = GetComponent<engine::Rigidbody>(); }

void CannonReflect::OnCollisionEnter(const engine::Collision& c) {
    // Hits on other rigidbodies are ignored, so the ball bounces again off fixed surfaces but not
    // off racers or other balls with a body.
    if (c.rigidbody || !rigid) return;
    rigid->set_velocity(transform()->up() * 3.0f + transform()->forward() * 3.0f);
}

// ---- random walls ----

void RandomWallScript::Start() {
    for (auto& wall : wallAnimationScripts) {
        if (!wall) continue;
        engine::Handle<RandomWallScript> self(this);
        engine::Handle<AnimationScript> w = wall;
        // When a run reaches its end the wall is reset and scheduled again, which makes an endless
        // cycle with a new pause each time.
        wall->OnAnimationStep(1.0f, [self, w](int) {
            if (!self || !w) return;
            w->ResetAnimation();
            self->Schedule(w);
        });
        Schedule(wall);
    }
}

void RandomWallScript::Schedule(engine::Handle<AnimationScript> wall) {
    // Drawn separately for each wall and each cycle, so the walls do not fall into a common
    // rhythm.
    const float wait = engine::Random::Range(2.0f, 5.0f);
    BasicCoroutineHandler::WaitForSecondsOn(this, wait, [wall] {
        if (wall) wall->StartAnimation();
    });
}

// ---- rope ----

void RopeSpawn::Spawn() {
    // Parts of an earlier rope are removed first, so Spawn can be called again. If an anchor or
    // the template is missing, the rope stays empty.
    for (auto& r : rigids)
        if (r) engine::Destroy(r->gameObject());
    rigids.clear();
    if (!startPosition || !ropeFinishPosition || !ropeTemplate) return;
    ropeDistance = engine::Vector3::Distance(startPosition->position(), ropeFinishPosition->position()) / 2;
    // The lower bound protects the division below from a template with no height.
    const float segment = std::max(0.01f, ropeTemplate->transform()->localScale().y);
    // ropeDistance is half the gap between the anchors and parts sit two segments apart. A gap of
    // 10 with segment 0.5 gives 5 / 0.5 + 1 = 11 parts, the last one hanging 10 below the start.
    const int n = static_cast<int>(ropeDistance / segment) + 1;
    for (int k = 0; k < n; ++k) {
        engine::GameObject* part = engine::Instantiate(ropeTemplate.Get(), gameObject());
        part->SetActive(true);
        part->transform()->set_position(startPosition->position() -
                                        engine::Vector3::up * (segment * 2 * static_cast<float>(k)));
        engine::Rigidbody* rb = part->GetComponent<engine::Rigidbody>();
        if (!rb) rb = part->AddComponent<engine::Rigidbody>();
        rb->set_isKinematic(true);
        rigids.emplace_back(rb);
    }
    // The first part stays kinematic and holds the rope. The others are released after the whole
    // chain is in place, with engine gravity off because FixedUpdate applies its own pull.
    for (size_t k = 1; k < rigids.size(); ++k) {
        rigids[k]->set_isKinematic(false);
        rigids[k]->set_useGravity(false);
    }
    AddForceToRope();
    SetRopeDrags();
}

void RopeSpawn::AddForceToRope() {
    if (rigids.empty() || !rigids.back()) return;
    // Pushes the lowest part sideways, harder for a longer rope: a ropeDistance of 5 gives a force
    // of 60.
    rigids.back()->AddForce(transform()->right() * ropeDistance * 12.0f);
    forceTime = GameTime();
}

void RopeSpawn::SetRopeDrags() {
    const int n = static_cast<int>(rigids.size());
    // Picks the lower 30 percent of the rope, at most 7 parts. With 11 parts s is 7, so parts 7 to
    // 10 change; with 30 parts s is 23 and the last 7 change. The drag is lowered more the further
    // down a part hangs.
    const int s = 0.3f * static_cast<float>(n) > 7 ? n - 7 : static_cast<int>(0.7f * static_cast<float>(n));
    for (int j = std::max(0, s); j < n; ++j)
        if (engine::Rigidbody* rb = rigids[static_cast<size_t>(j)].Get())
            rb->set_drag(rb->drag() - 0.025f * static_cast<float>(j));
}

void RopeSpawn::FixedUpdate() {
    for (auto& r : rigids)
        if (r && !r->isKinematic()) r->AddForce(engine::Vector3::down * 9.81f);
    // A new push every 15 seconds keeps the rope from coming to rest.
    if (GameTime() - forceTime > 15) AddForceToRope();
}

// ---- sliding road ----

void SlideRoad::Awake() {
    // The script that moves this road can sit on the road itself or on a parent; the nearest one
    // is used.
    for (engine::GameObject* g = gameObject(); g && !animationScript; g = g->parent())
        animationScript = g->GetComponent<AnimationScript>();
    AnimationScript* script = animationScript.Get();
    if (!script) return;
    // Finds this road's entry among the script's items, because the movement callback is
    // registered by index. A road that is not listed reports no movement.
    for (size_t i = 0; i < script->animations.size(); ++i)
        if (script->animations[i].transform.Get() == transform()) index = static_cast<int>(i);
    if (index < 0) return;
    engine::Handle<SlideRoad> self(this);
    script->OnItemAnimUpdated(index, [self](engine::Vector3 motion) {
        if (!self) return;
        // Stored before the event is raised, so listeners that read the field see the new
        // movement. SlideRunAnim listens here to carry the racer along.
        self->deltaMove = motion;
        self->onDeltaChanged.Raise(motion);
    });
}

// ---- falling road ----

void FallingRoadScript::Awake() {
    AnimationScript* script = gameObject()->AddComponent<AnimationScript>();
    script->animationCurve = MakeCurve({{0, 0, 0, 0.2f}, {1, 1, 2, 0}});
    script->loopType = LoopType::Once;
    script->speedFactor = 1;
    script->animatePhysics = false;
    // The road must wait for StartFalling, so the script may not start by itself.
    script->autoStart = false;
    engine::Transform* t = transform();
    // The first three children are left out and neither shake nor fall; ResetRoad starts at the
    // same index.
    for (int i = 3; i < t->childCount(); ++i) {
        engine::Transform* part = t->GetChild(i);
        if (!part) continue;
        Shake* shake = part->gameObject()->GetComponent<Shake>();
        if (!shake) shake = part->gameObject()->AddComponent<Shake>();
        // The parts tremble from the beginning, as a warning, until each one begins to fall.
        shake->ShakeTrigger(0.005f);
        AnimationData entry;
        entry.transform = part;
        entry.animationType = AnimationType::Move;
        entry.localSpace = true;
        entry.destValue = {0, -5, 0};
        entry.useDestValueAsDelta = true;
        // The parts fall one after another: child 3 after 0.45 s, child 4 after 0.65 s, child 5
        // after 0.85 s.
        entry.delayOnStart = 0.45f + 0.2f * static_cast<float>(i - 3);
        engine::Handle<FallingRoadScript> self(this);
        engine::Handle<engine::GameObject> partObject(part->gameObject());
        engine::Handle<Shake> partShake(shake);
        entry.onAnimationStarted = [self, partObject, partShake] {
            // The shake writes the local position too, so it has to end before the fall animation
            // moves the part.
            if (Shake* s = partShake.Get()) s->StopShaking();
            if (self && partObject) self->onStageFallen.Raise(partObject.Get(), self->_triggeredActor.Get());
        };
        script->animations.push_back(std::move(entry));
    }
    _animationScript = script;
}

void FallingRoadScript::Start() {
    if (GamePlayManager* gm = GamePlayManager::Instance.Get()) {
        engine::Handle<FallingRoadScript> self(this);
        // The token is kept so that OnDestroy can take the callback out of the manager again.
        levelToken_ = gm->onLevelInitialized.Add([self](const Level&) {
            if (self) self->ResetRoad();
        });
    }
}

void FallingRoadScript::OnDestroy() {
    if (GamePlayManager* gm = GamePlayManager::Instance.Get()) gm->onLevelInitialized.Remove(levelToken_);
}

// The first actor triggers the fall and is the one reported to onStageFallen; later calls are
// ignored until ResetRoad.
void FallingRoadScript::StartFalling(ActorControllerBase* actor) {
    if (_startedToFall) return;
    _triggeredActor = actor;
    if (AnimationScript* s = _animationScript.Get()) s->StartAnimation();
    _startedToFall = true;
}

void FallingRoadScript::ResetRoad() {
    // The parts return to their places before the shakes restart, since a new shake takes the
    // current position as its rest position. In the other order they would tremble where they had
    // fallen.
    if (AnimationScript* s = _animationScript.Get()) s->ResetAnimation();
    engine::Transform* t = transform();
    for (int i = 3; i < t->childCount(); ++i)
        if (engine::Transform* part = t->GetChild(i))
            if (Shake* shake = part->gameObject()->GetComponent<Shake>()) shake->ShakeTrigger(0.005f);
    _startedToFall = false;
}

}  // namespace race
