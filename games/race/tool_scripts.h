#pragma once
// Small tools of the race: a single-touch tracker, an object pool keyed by
// template, a particle burst and a ground probe for development.
#include <string>
#include <vector>

#include "engine/core/events.h"
#include "engine/core/field_traits_math.h"
#include "engine/core/handle.h"
#include "engine/core/layer_mask.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {
class Camera;
}

namespace race {

struct TouchInput {
    enum class TouchPhase { Started = 0, Moved = 1, Ended = 2, NotActive = 3 };
    engine::Vector2 FirstWorldPosition, WorldPosition, FirstScreenPosition, ScreenPosition;
    engine::Vector2 DeltaScreenPosition, DeltaWorldPosition;
    TouchPhase Phase = TouchPhase::NotActive;
};
using TouchEvent = engine::Event<TouchInput>;

// Follows touch 0 each frame and raises began, moved and ended with a copy
// of the record; the world positions come through touchEventCamera.
class TouchManager : public engine::Component {
    PA_TYPE(TouchManager, engine::Component)
public:
    static engine::Handle<TouchManager> Instance;
    engine::Handle<engine::Camera> touchEventCamera;
    TouchEvent onTouchBegan, onTouchMoved, onTouchEnded;
    const TouchInput& touch() const { return _touch; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Vector2 ToWorld(engine::Vector2 screen) const;
    TouchInput _touch;
};

// Marks an object the pool made, with the template it came from.
class PoolObjectFlag : public engine::Component {
    PA_TYPE(PoolObjectFlag, engine::Component)
public:
    engine::Handle<engine::GameObject> Spawner;
};

// Inactive copies of a few templates, reused before new ones are made.
class PoolManager {
public:
    void SetUnits(const std::vector<engine::GameObject*>& templates);
    // Null (and a log line) for an index with no template.
    engine::GameObject* GetObjectFromPool(int index);
    void AddObjectToPool(engine::GameObject* object);
    void ClearPool();
    int GetObjectCount() const { return static_cast<int>(_units.size()); }
    int PooledCount() const { return static_cast<int>(_objectsInPool.size()); }

private:
    std::vector<engine::Handle<engine::GameObject>> _units;
    std::vector<engine::Handle<engine::GameObject>> _objectsInPool;
};

// A burst of 20 small particles that fly off, fade in 0.5 s and go back to
// the pool after 0.7 s.
class ExplosionManager : public engine::Component {
    PA_TYPE(ExplosionManager, engine::Component)
public:
    static engine::Handle<ExplosionManager> Instance;
    static constexpr int kParticles = 20;
    engine::Handle<engine::GameObject> explosionTemplate;
    void CreateExplosion(engine::Vector3 position, float velocity, float size, engine::Color colour);
    PoolManager& pool() { return _particlePool; }

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Task Burst(std::vector<engine::Handle<engine::GameObject>> particles, engine::Color colour);
    PoolManager _particlePool;
};

// Development probe: casts a box down each frame and logs what it finds.
class TestJump : public engine::Component {
    PA_TYPE(TestJump, engine::Component)
public:
    float x = 0.03f, y = 0.03f, z = 0.03f;
    engine::LayerMask layerMask = engine::LayerMask::Everything;
    void Update() override;
};

}  // namespace race
