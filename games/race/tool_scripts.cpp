/*
 * Holds a touch reader, an object pool with the particle bursts that use it, and a ground probe
 * that writes to the log. TouchManager turns the first touch into one event per frame.
 * ExplosionManager takes particles from its pool, throws them, and lets the Burst task fade them
 * and hand them back, so a later burst can reuse them. The pool recognises its objects by the
 * PoolObjectFlag attached when they are made.
 */
#include "games/race/tool_scripts.h"

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "games/race/obstacles.h"

namespace race {

engine::Handle<TouchManager> TouchManager::Instance;
engine::Handle<ExplosionManager> ExplosionManager::Instance;

PA_DEFINE_TYPE(TouchManager, "TouchManager", "race.TouchManager") {
    b.Field("touchEventCamera", &TouchManager::touchEventCamera);
}
PA_DEFINE_TYPE(PoolObjectFlag, "PoolObjectFlag", "race.PoolObjectFlag") { b.Field("Spawner", &PoolObjectFlag::Spawner); }
PA_DEFINE_TYPE(ExplosionManager, "ExplosionManager", "race.ExplosionManager") {
    b.Field("explosionTemplate", &ExplosionManager::explosionTemplate);
}
PA_DEFINE_TYPE(TestJump, "TestJump", "race.TestJump") {
    b.Field("x", &TestJump::x);
    b.Field("y", &TestJump::y);
    b.Field("z", &TestJump::z);
    b.Field("layerMask", &TestJump::layerMask);
}

// ---- touch ----

void TouchManager::Awake() {
    if (Instance && Instance.Get() != this) {
        engine::World::Current().Destroy(gameObject());
        return;
    }
    Instance = this;
}

void TouchManager::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

// Without a camera the screen position is returned unchanged. Otherwise the point is taken at the
// depth of the near plane and its z is dropped.
engine::Vector2 TouchManager::ToWorld(engine::Vector2 screen) const {
    engine::Camera* cam = touchEventCamera.Get();
    if (!cam) return screen;
    const engine::Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, cam->nearClipPlane});
    return {w.x, w.y};
}

void TouchManager::Update() {
    const engine::InputSystem& input = engine::World::Current().input();
    if (input.touchCount() > 0) {
        // Only touch 0 is followed; further fingers have no effect on the events.
        const engine::Touch t = input.GetTouch(0);
        const engine::Vector2 world = ToWorld(t.position);
        switch (t.phase) {
            case engine::TouchPhase::Began:
                _touch.Phase = TouchInput::TouchPhase::Started;
                // The First positions are written only here, so later events of the same touch can
                // still measure the whole drag.
                _touch.FirstScreenPosition = _touch.ScreenPosition = t.position;
                _touch.FirstWorldPosition = _touch.WorldPosition = world;
                _touch.DeltaScreenPosition = _touch.DeltaWorldPosition = engine::Vector2{0, 0};
                break;
            case engine::TouchPhase::Moved:
            // A resting finger counts as Moved too, with a delta of zero, so onTouchMoved is
            // raised in each frame while the finger is down.
            case engine::TouchPhase::Stationary:
                _touch.Phase = TouchInput::TouchPhase::Moved;
                // The deltas must be taken before the positions are overwritten. Going from x 100
                // to x 130 gives 30; in the reverse order the result would be 0.
                _touch.DeltaScreenPosition = t.position - _touch.ScreenPosition;
                _touch.DeltaWorldPosition = world - _touch.WorldPosition;
                _touch.ScreenPosition = t.position;
                _touch.WorldPosition = world;
                break;
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Canceled:
                // Only the phase changes, so the end event carries the positions and deltas of the
                // last update before it.
                _touch.Phase = TouchInput::TouchPhase::Ended;
                break;
        }
    } else {
        _touch.Phase = TouchInput::TouchPhase::NotActive;
    }
    // Handlers get a snapshot, and the choice of event also rests on it, not on the live state.
    const TouchInput copy = _touch;
    switch (copy.Phase) {
        case TouchInput::TouchPhase::Started: onTouchBegan.Raise(copy); break;
        case TouchInput::TouchPhase::Moved: onTouchMoved.Raise(copy); break;
        case TouchInput::TouchPhase::Ended: onTouchEnded.Raise(copy); break;
        case TouchInput::TouchPhase::NotActive: break;
    }
}

// ---- pool ----

void PoolManager::SetUnits(const std::vector<engine::GameObject*>& templates) {
    _units.clear();
    for (engine::GameObject* t : templates) _units.emplace_back(t);
}

engine::GameObject* PoolManager::GetObjectFromPool(int index) {
    if (index < 0 || index >= GetObjectCount() || !_units[static_cast<size_t>(index)]) {
        engine::Log::Warning("PoolManager: no template " + std::to_string(index));
        return nullptr;
    }
    engine::GameObject* unit = _units[static_cast<size_t>(index)].Get();
    // Looks for a returned object made from the same template and skips those destroyed in the
    // meantime. The match is taken out of the list before it is handed over, so it cannot be given
    // to two users.
    for (size_t i = 0; i < _objectsInPool.size(); ++i) {
        engine::GameObject* o = _objectsInPool[i].Get();
        if (!o) continue;
        PoolObjectFlag* flag = o->GetComponent<PoolObjectFlag>();
        if (flag && flag->Spawner.Get() == unit) {
            _objectsInPool.erase(_objectsInPool.begin() + static_cast<long>(i));
            o->SetActive(true);
            return o;
        }
    }
    engine::GameObject* made = engine::Instantiate(unit);
    made->set_name(unit->name());
    // Records the template of the new object. Without this flag the object could be returned to
    // the pool but would not be found again.
    made->AddComponent<PoolObjectFlag>()->Spawner = unit;
    made->SetActive(true);
    return made;
}

// The object must not be in the pool already, because the list is not searched for duplicates.
void PoolManager::AddObjectToPool(engine::GameObject* object) {
    if (!object) return;
    object->SetActive(false);
    _objectsInPool.emplace_back(object);
}

// Destroys only the objects waiting in the pool; those handed out are not tracked here and live
// on.
void PoolManager::ClearPool() {
    for (auto& o : _objectsInPool)
        if (o) engine::World::Current().Destroy(o.Get());
    _objectsInPool.clear();
}

// ---- particle burst ----

void ExplosionManager::Awake() {
    // Later managers do not replace the first one, but they are kept and fill their own pool.
    if (!Instance) Instance = this;
    if (engine::GameObject* t = explosionTemplate.Get()) _particlePool.SetUnits({t});
}

void ExplosionManager::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

namespace {

void SetParticleColour(engine::GameObject* o, engine::Color c) {
    for (engine::Renderer* r : o->GetComponentsInChildren<engine::Renderer>(true))
        if (auto m = r->material()) m->SetColor("_Color", c);
}

}  // namespace

void ExplosionManager::CreateExplosion(engine::Vector3 position, float velocity, float size, engine::Color colour) {
    if (_particlePool.GetObjectCount() == 0) return;
    // Lifts the burst against gravity. With gravity.y at -9.81 this is 5.886, so the y part of dir
    // lies between 4.886 and 6.886 before it is multiplied by velocity.
    const float up = 0.6f * -engine::Physics::gravity().y;
    std::vector<engine::Handle<engine::GameObject>> burst;
    for (int i = 0; i < kParticles; ++i) {
        engine::GameObject* p = _particlePool.GetObjectFromPool(0);
        if (!p) return;
        p->transform()->SetParent(transform(), true);
        // The random factor varies the particles: a size of 2 gives scales from 0.04 to 0.2.
        p->transform()->set_localScale(engine::Vector3::one * (size * engine::Random::Range(0.02f, 0.1f)));
        p->transform()->set_position(position);
        // A reused particle comes back fully faded from its last burst, so its colour has to be
        // restored.
        SetParticleColour(p, colour);
        if (engine::Rigidbody* rb = p->GetComponent<engine::Rigidbody>()) {
            // Clears the speed left from an earlier use, which the new impulse would otherwise add
            // to. VelocityChange makes the throw independent of mass.
            rb->set_velocity(engine::Vector3::zero);
            const engine::Vector3 dir{engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f) + up,
                                      engine::Random::Range(-1.0f, 1.0f)};
            rb->AddForce(dir * velocity, engine::ForceMode::VelocityChange);
        }
        burst.emplace_back(p);
    }
    engine::StartTask(this, Burst(std::move(burst), colour));
}

// Takes its arguments by value because the task outlives the call that starts it. The handles are
// tested each time, since a particle may be destroyed during the wait.
engine::Task ExplosionManager::Burst(std::vector<engine::Handle<engine::GameObject>> particles, engine::Color colour) {
    // One colour for the whole burst; its alpha runs from full to none in 0.5 s.
    float elapsed = 0;
    // Runs 0.2 s longer than the fade, so the particles are already invisible when they go back to
    // the pool.
    while (elapsed < 0.7f) {
        co_await engine::Wait::NextFrame();
        elapsed += engine::World::Current().time().deltaTime;
        engine::Color c = colour;
        // At 0.25 s this gives 127.5 / 255 = 0.5 and at 0.5 s it gives 0. Later values would be
        // negative, about -0.4 at 0.7 s, and are held at 0.
        c.a = std::max(0.0f, (255.0f - 510.0f * elapsed) / 255.0f);
        for (auto& p : particles)
            if (p) SetParticleColour(p.Get(), c);
    }
    for (auto& p : particles)
        if (p) _particlePool.AddObjectToPool(p.Get());
}

// ---- ground probe ----

void TestJump::Update() {
    engine::RaycastHit hit;
    // Sweeps a box straight down without a distance limit, against the layers in layerMask only.
    // Each frame logs one line: nothing hit, a road, or other ground with its name and hit point.
    if (!engine::Physics::BoxCast(transform()->position(), {x, y, z}, engine::Vector3::down, hit,
                                  engine::Quaternion::identity, engine::Mathf::Infinity, layerMask)) {
        engine::Log::Info("null");
        return;
    }
    // SlideRoad is looked up from the collider that was hit, so any other surface is reported as
    // ground.
    if (hit.collider && hit.collider->GetComponent<SlideRoad>()) {
        engine::Log::Info("hit road");
        return;
    }
    const engine::Vector3 p = hit.point;
    engine::Log::Info("hit ground " + (hit.collider ? hit.collider->gameObject()->name() : std::string()) + " , (" +
                      std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")");
}

}  // namespace race
