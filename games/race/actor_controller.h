/*
 * Splits a racer into a controller, which holds race state such as the stage index, distance and
 * active flag, and a character body, which holds the drawn parts and the animation controller. The
 * controller picks one body from its list and reaches it through a handle that has to be tested
 * before use. Player and computer racers derive from the same base and override its virtual hooks.
 * Finished and failed stages are announced through events that carry the stage.
 */
#pragma once
// The racers: the base every racer shares (stage, distance, fail, respawn,
// finish), one character body, the player's racer and its touch input.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/field_traits_math.h"
#include "engine/core/transform.h"
#include "engine/core/task.h"
#include "engine/math/quaternion.h"
#include "engine/core/events.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/physics3d/collision.h"
#include "games/race/move_type.h"

namespace engine {
class Rigidbody;
class Renderer;
class Animator;
class Collider;
class EventTrigger;
}  // namespace engine

namespace race {

class AnimController;
class StageScript;
class ColliderListener;
struct MovementData;

struct MordavPlayerData {
    using IsRecord = void;
    std::string name;
    std::string skinTexture;
    int characterTypeId = 0;
    int finishAnimationId = 0;
    engine::Color skinColor = engine::Color::white;
    // Passes each field to v under its name as a modifiable reference, so one visitor can read the
    // record and another can fill it. A new field has to be listed here too, or visitors will not
    // see it.
    template <typename V>
    void Visit(V&& v) {
        v("name", name);
        v("skinTexture", skinTexture);
        v("characterTypeId", characterTypeId);
        v("finishAnimationId", finishAnimationId);
        v("skinColor", skinColor);
    }
};

class CharacterBase : public engine::Component {
    PA_TYPE(CharacterBase, engine::Component)
public:
    int characterId = 0;
    engine::Handle<AnimController> animController;
    engine::Handle<engine::GameObject> meshRoot;  // the drawn parts
    engine::Handle<engine::GameObject> shirt;     // the part that takes the shirt colour

    float PositionOffset() const { return positionOffset_; }
    void SetPositionOffset(float value);
    engine::Transform* inner() const;
    engine::Rigidbody* body() const;
    engine::Animator* GetAnimator() const;
    void ResetPlayer();
    void SetMeshVisible(bool visible);
    void SetShirtColor(engine::Color color);
    void SetOpacity(float alpha);

    void Awake() override;
    void Update() override;

private:
    float positionOffset_ = 0;
    engine::Handle<engine::Transform> inner_;
    engine::Handle<engine::Rigidbody> body_;
    engine::Handle<engine::Animator> animator_;
};

// An override replaces the base behaviour unless it calls it. AIController runs the base version
// first in Start, Fail, Respawn and OnTriggerEntered, but its Update does not run the base Update
// at all.
class ActorControllerBase : public engine::Component {
    PA_TYPE(ActorControllerBase, engine::Component)
public:
    MordavPlayerData playerData;
    // Entries are handles and may be empty. SetCharacterType takes a body's characterId, not its
    // index in this list.
    std::vector<engine::Handle<CharacterBase>> characters;
    float actorSpeed = 2.0f;
    bool IsPlayer = false;
    // Holds one callback, so a new assignment replaces the old one, and calling it while empty
    // throws. The events below take listeners through Add.
    std::function<void()> onActorCompletedLevel;
    engine::Event<StageScript*> onStageCompleted;
    engine::Event<StageScript*> onStageFailed;
    engine::Handle<CharacterBase> SelectedCharacter;
    bool IsLevelCompleted = false;
    // Gates the computer racer's movement and its wait tasks. SetActive changes this flag alone
    // and leaves the GameObject's own active state as it is.
    bool IsActive = false;
    float CurrentDistanceInStage = 0;
    int CurrentStageIndex = 0;

    void Move(const MovementData& movementData);
    void StopActor();
    virtual void Fail(engine::Vector3 ragdollForce);
    virtual void Respawn();
    void ResetActor();
    void SetActive(bool value) { IsActive = value; }
    void SetCurrentStage(int index);
    void StageCompleted();
    float CompletedPathLength() const;
    float GetCompletedPathRatio() const;
    bool visible() const { return visible_; }
    void SetVisible(bool value);
    void SetCharacterType(int characterId);
    void SetCharacterTexture(const std::string& texture);
    void SetAnimation(int animationId) { playerData.finishAnimationId = animationId; }
    void JumpToSwing();
    void JumpTopTrampoline();
    AnimController* anim() const;
    StageScript* CurrentStage() const;
    // The move type of the current stage at the racer's distance.
    MoveType CurrentSectionMove() const;

    void Awake() override;
    void Start() override;
    void Update() override;

    // A racer this far below the start of its stage has left the track (a
    // missed bounce or swing) and fails, so nothing falls for ever.
    static constexpr float kFallLimit = 6.0f;

protected:
    // AIController::Update calls this itself, ahead of its early returns, so a racer that is
    // waiting or not yet started is checked too.
    void CheckFallOut();
    virtual void OnObstacleHit(const engine::Collision& collision);
    virtual void OnTriggerEntered(engine::Collider* other);
    void PlaceAtStageStart();
    void OnOwnStageCompleted(StageScript* left);
    bool visible_ = false;
    engine::Handle<ColliderListener> listener_;
};

class PlayerController : public ActorControllerBase {
    PA_TYPE(PlayerController, ActorControllerBase)
public:
    static engine::Handle<PlayerController> Instance;
    // Hides the base Move(const MovementData&), so a call with movement data on a PlayerController
    // needs the ActorControllerBase:: qualifier.
    void Move();
    void Stop();
    void CheckForJump();
    void Fail(engine::Vector3 ragdollForce) override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

protected:
    void OnTriggerEntered(engine::Collider* other) override;

private:
    void ApplyShopChoices();
    float scoreCounter_ = 0;
};

class PlayerControllerInputSystem : public engine::Component {
    PA_TYPE(PlayerControllerInputSystem, engine::Component)
public:
    engine::Handle<engine::EventTrigger> playerControllerEventTrigger;
    bool pressed = false;
    void InitializeInputSystem();
    void Start() override;

private:
    void PointerDown();
    void PointerUp();
    bool initialised_ = false;
};

}  // namespace race
