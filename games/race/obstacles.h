/*
 * Declares the components that add scripted behaviour to the race's obstacles. The engine drives
 * them through the lifecycle overrides, and they refer to sprites, rigidbodies, animations and
 * racers through handles. SlideRoad and FallingRoadScript also publish events, so other code can
 * follow a road's movement or a falling part without polling.
 */
#pragma once
// What the curves alone cannot do for the obstacles: the hammer's wave,
// crack and camera shake, the cannon's balls, walls that pop up at random,
// the jointed rope, the sliding road that carries racers and the road that
// falls apart after a racer steps on it; and the local shaker they use.
#include <functional>
#include <vector>

#include "engine/core/field_traits_math.h"
#include "engine/core/transform.h"
#include "engine/core/task.h"
#include "engine/math/quaternion.h"
#include "engine/core/events.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "engine/physics3d/collision_handlers.h"
#include "engine/math/vector.h"

namespace engine {
// Forward declarations are enough here because these types appear only as handle arguments; a
// source file that uses their members must include their headers.
class SpriteRenderer;
class Rigidbody;
}  // namespace engine

namespace race {

class AnimationScript;
class StageScript;
class ActorControllerBase;

class Shake : public engine::Component {
    PA_TYPE(Shake, engine::Component)
public:
    float _time = 0;
    float _intensity = 0;
    engine::Vector3 _defaultPosition;
    // Empty until one is assigned, and calling an empty std::function throws, so test it first.
    std::function<void()> _onCompleteCallback;
    // Derived from _time alone, with no separate flag: 0.3 reads as active, 0 or less as idle.
    // Whatever writes _time therefore also decides this answer.
    bool IsActive() const { return _time > 0; }
    void ShakeTrigger(float time, float intensity, std::function<void()> onComplete);
    void ShakeTrigger(float intensity);
    // Changes the strength only. _time stays as it is, so calling this on an idle shaker does not
    // make IsActive() true.
    void UpdateIntensity(float intensity) { _intensity = intensity; }
    void StopShaking();

private:
    engine::Task ShakeTask();
    engine::TaskHandle task_;
};

class HammerEffectScript : public engine::Component {
    PA_TYPE(HammerEffectScript, engine::Component)
public:
    std::vector<engine::Handle<engine::SpriteRenderer>> waveSprites;
    std::vector<engine::Handle<engine::SpriteRenderer>> crackSprites;
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // These start empty and do not follow the public sprite lists by themselves, so an index that
    // is valid in waveSprites is out of range here until they are filled.
    std::vector<float> _waveSpritesAnimSteps, _crackSpritesAnimSteps;
    float _defaultScale = 1, _destScale = 2;
    engine::Handle<AnimationScript> _animationScript;
    engine::Handle<StageScript> _stageScript;
};

class CannonScript : public engine::Component {
    PA_TYPE(CannonScript, engine::Component)
public:
    engine::Handle<AnimationScript> cannonAnimation;
    std::vector<engine::Handle<engine::GameObject>> balls;
    std::vector<engine::Handle<engine::SpriteRenderer>> crackSprites;
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    std::vector<engine::Vector3> _ballsDefaultPositions;
    std::vector<engine::Handle<engine::Rigidbody>> _ballsRigidbodies;
    // std::vector<bool> packs its elements, so indexing yields a proxy and a bool& cannot bind to
    // one.
    std::vector<bool> _ballFired;
    std::vector<float> _ballsPreviousYPosition, _crackSpritesAnimSteps;
    float _ballRadius = 0.2f;
};

// The collision interface is a second base beside Component; PA_TYPE names only Component as the
// parent type.
class CannonReflect : public engine::Component, public engine::ICollisionHandler {
    PA_TYPE(CannonReflect, engine::Component)
public:
    engine::Handle<engine::Rigidbody> rigid;
    void Awake() override;
    void OnCollisionEnter(const engine::Collision& c) override;
};

class RandomWallScript : public engine::Component {
    PA_TYPE(RandomWallScript, engine::Component)
public:
    std::vector<engine::Handle<AnimationScript>> wallAnimationScripts;
    void Start() override;

private:
    void Schedule(engine::Handle<AnimationScript> wall);
};

class RopeSpawn : public engine::Component {
    PA_TYPE(RopeSpawn, engine::Component)
public:
    engine::Handle<engine::Transform> startPosition;
    engine::Handle<engine::Transform> ropeFinishPosition;
    engine::Handle<engine::GameObject> ropeTemplate;
    std::vector<engine::Handle<engine::Rigidbody>> rigids;
    float ropeDistance = 0;
    float forceTime = 0;
    void Spawn();
    void AddForceToRope();
    void SetRopeDrags();
    // Calls Spawn() unconditionally, so a manual Spawn() before Start does not stop this one from
    // running as well.
    void Start() override { Spawn(); }
    void FixedUpdate() override;
};

class SlideRoad : public engine::Component {
    PA_TYPE(SlideRoad, engine::Component)
public:
    engine::Handle<AnimationScript> animationScript;
    // -1 matches no container position, so check it before using it as a subscript.
    int index = -1;
    engine::Vector3 deltaMove;
    engine::Event<engine::Vector3> onDeltaChanged;
    void Awake() override;
};

class FallingRoadScript : public engine::Component {
    PA_TYPE(FallingRoadScript, engine::Component)
public:
    // A part starts to fall, with the racer that set it off.
    engine::Event<engine::GameObject*, ActorControllerBase*> onStageFallen;
    bool startedToFall() const { return _startedToFall; }
    void StartFalling(ActorControllerBase* actor);
    void ResetRoad();
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Handle<AnimationScript> _animationScript;
    // Kept as a handle, while onStageFallen hands out raw pointers that a listener should not
    // store beyond the object's life.
    engine::Handle<ActorControllerBase> _triggeredActor;
    bool _startedToFall = false;
    int levelToken_ = 0;
};

}  // namespace race
