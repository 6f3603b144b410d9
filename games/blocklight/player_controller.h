/*
 * Declares a player component that takes its input from frame, physics-step and contact callbacks,
 * and a second component that takes contacts on the player's behalf. Both implement the same
 * collision and trigger interfaces, and friendship lets the second one reach the player's private
 * landing code. Jump requests, touched surfaces, booster flags and revive flags live in members,
 * so separate callbacks work on the same flight. Other scene objects are held through engine
 * handles instead of raw pointers.
 */
#pragma once
// The player: a small circle body that jumps left or right on a tap, two
// jumps per flight refilled on every landing. It sticks to what it lands on
// and rides along; while it stands, its own body is out of the simulation
// and a dummy body takes its contacts. It dies on spikes and below the kill
// line, and may come back once per level through a revive.
#include <optional>
#include <vector>

#include "engine/core/events.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "engine/math/color.h"
#include "engine/math/geometry.h"
#include "engine/physics2d/collision_handlers2d.h"
#include "games/blocklight/block_controller.h"
#include "games/blocklight/level_record.h"
#include "games/blocklight/pickups.h"
#include "games/blocklight/player_data.h"
#include "games/blocklight/revive_search.h"

namespace engine {
// The engine types below are used here only through pointers or handles, so declarations are
// enough. Code that calls their members needs the full headers.
class Rigidbody2D;
class CircleCollider2D;
class Collider2D;
class SpriteRenderer;
}  // namespace engine

namespace blocklight {

class BlockController;
class Wall;
class CameraFocus;
class GameLevel;
// Must be declared before PlayerDummy, which holds a handle to it ahead of the full definition.
class PelodPlayerController;
class AnimationController;
class TutorialText;

// PlayerDead() and PlayerWon() each test for one value, so both return false while the state is
// Normal.
enum class PlayerState { Normal = 0, Fail = 1, Win = 2 };

// Its callbacks have the same signatures as the player's own, so a contact can be passed on in the
// form it arrived in.
class PlayerDummy : public engine::Component, public engine::ICollisionHandler2D, public engine::ITriggerHandler2D {
    PA_TYPE(PlayerDummy, engine::Component)
public:
    // Has to be set before a contact can be passed on; nothing in this declaration fills it in.
    engine::Handle<PelodPlayerController> player;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

class PelodPlayerController : public engine::Component,
                              public engine::ICollisionHandler2D,
                              public engine::ITriggerHandler2D {
    PA_TYPE(PelodPlayerController, engine::Component)
public:
    engine::Handle<CameraFocus> camFocus;
    engine::Handle<engine::GameObject> dummyPlayer;
    engine::Handle<engine::GameObject> litArea;
    engine::Handle<engine::GameObject> figure;
    engine::Handle<engine::GameObject> portal;
    engine::Handle<engine::GameObject> jumpMaxText;
    float extraY = 6;
    // As a bit mask, -1 has every bit set, so the default excludes no layer.
    int reviveLayerMask = -1;
    bool canInteract = false;
    bool inifinteJumps = false;
    bool hasUsedRevive = false;
    PlayerState state = PlayerState::Normal;
    int jumpsAmmount = 2;
    // Separate from jumpsAmmount, although both start at 2: changing the allowance does not by
    // itself change what is left of the current flight.
    int _jumpsRemaining = 2;
    bool isInvulnerable = false;
    bool isSpikeImmune = false;
    bool magicHatActive = false;
    float currentInvisiblityTime = -1;
    int currentAlphaFrame = 1;
    int visibleFrameCount = 7;
    int invisibleFrameCount = 4;
    engine::Color lastKnownColor = engine::Color::white;
    std::vector<BoosterType> currentActiveBoosters;

    // Static, so a subscriber is not tied to one player instance and its subscription can outlive
    // a level's player.
    static engine::Event<PlayerState>& StateChangedEvent();

    bool PlayerDead() const { return state == PlayerState::Fail; }
    bool PlayerWon() const { return state == PlayerState::Win; }
    bool inputOnRightSide(engine::Vector2 screen) const;
    engine::Rect worldRect() const;
    float Radius() const;
    engine::Rigidbody2D* Body() const;
    engine::CircleCollider2D* Collider() const;
    // Returns a raw pointer without the handle's tracking, so fetch it again when needed and don't
    // store it.
    BlockController* LastTouchedBlock() const { return _lastTouchedBlock.Get(); }
    int JumpsRemaining() const { return _jumpsRemaining; }
    bool Standing() const;

    void ChangeState(PlayerState s);
    void TryToJump(int direction);
    void TriggerJump();
    void HandleJump();
    void ReleaseBlock();
    void DisplayMaxJumpReachedMessage();
    void PlayPortalAnimation();
    void PlayPortalAnimationVisualsOnly();
    void GameOver(const std::string& failType);
    void SetPlayerColor(engine::Color c);
    bool CheckCollisionForSpikes(engine::Collider2D* other) const;
    void ActivateCollectible(CollectibleEffect effect);
    void ActivateBoosters(const std::vector<BoosterType>& list);
    void CreatePeloduAura();
    // The inline class keyword also declares PeloduAura in the blocklight namespace, which is why
    // it has no forward declaration above.
    void OnAuraCollision(class PeloduAura* aura, engine::Collider2D* other);
    class PeloduAura* Aura() const;

    // Revive.
    std::optional<engine::Vector3> CanRevive(ReviveType type);
    void RevivePlayer(bool startAnimation);
    void DelayPortalAnim(float delay);
    void RevivePlayerPortalAnim();
    void ActivateReviveFeatures();
    void InvulnerabilityFinished();

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    void PickUp(engine::Collider2D* other);

private:
    // Needed because HandlePlayerCollision and the landing methods are private, and PlayerDummy is
    // a separate component, not a subclass.
    friend class PlayerDummy;
    void HandlePlayerCollision(const engine::Collision2D& c);
    void LandOnBlock(const engine::Collision2D& c, BlockController* block);
    void LandOnWall(const engine::Collision2D& c, Wall* wall);
    void SetParent(engine::Transform* parent, engine::Vector2 p);
    void PlayJumpSound();
    void SetFigureVisible(bool on);
    AnimationController* Figure() const;
    void SetFigureColor(engine::Color c);
    engine::Color FigureColor() const;
    engine::Task OpenReviveAfter(float seconds);
    engine::Task PortalAfter(float seconds);
    engine::Task PowerOff(int which);

    // Kept apart from _parentBC, so either handle can change without the other; LastTouchedBlock()
    // exposes only this one.
    engine::Handle<BlockController> _lastTouchedBlock;
    engine::Handle<BlockController> _parentBC;
    engine::Handle<Wall> _lastWallTouched;
    std::vector<engine::Handle<engine::Collider2D>> _ignoredColliders;
    // TriggerJump() and HandleJump() take no arguments, so the details of a requested jump have to
    // reach them through members such as these.
    bool _jump = false;
    int _jumpDirection = 1;
    engine::Vector2 _jumpClickPosition;
    double _lastJumpFrame = -1;
    TutorialEffect _tutorialEffect = TutorialEffect::None;
    engine::Handle<TutorialText> _tutorialText;
    float _colorFader = 0;
    int _blockedJumpDirection = 0;
    engine::Color figureColor_ = engine::Color::white;
    engine::Handle<engine::GameObject> _peloduAura;
};

}  // namespace blocklight
