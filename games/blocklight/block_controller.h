#pragma once
// A block: a 2D body with a shape, a colour of scheme 0 and a lit state. The
// player lights it by landing on it; light spreads to touching blocks, to
// joint partners and through lit areas; lighting starts its motion, its
// effector and, for an exploding box, the delayed burst.
#include <string>
#include <vector>

#include "engine/core/events.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "engine/math/color.h"
#include "engine/math/geometry.h"
#include "engine/physics2d/collision_handlers2d.h"
#include "games/blocklight/game_component_base.h"
#include "games/blocklight/kept_bounds.h"
#include "games/blocklight/level_record.h"

namespace engine {
class Rigidbody2D;
class Collider2D;
class MeshRenderer;
class PointEffector2D;
}  // namespace engine

namespace blocklight {

class ExplodePartsController;

class BlockController : public GameComponentBase, public engine::ICollisionHandler2D, public engine::ITriggerHandler2D {
    PA_TYPE(BlockController, GameComponentBase)
public:
    int colorIdx = 0;
    engine::Color color = engine::Color::white;
    bool mustBeListToWin = true;
    bool doNotRevive = false;
    bool isKinematic = false;
    ShapeType shape = ShapeType::Box;
    float circleRadius = 0.5f;
    engine::Vector2 boxSize{1, 1};
    std::vector<engine::Vector2> polygonPoints;
    bool useEffector = false;
    float effectorRadius = 0;
    float effectorPower = 0;
    float damper = 5;
    bool useMove = false;
    engine::Vector2 direction;
    bool localDirection = false;
    bool useRotation = false;
    float rotateSpeed = 0;
    bool usePivotRotation = false;
    float pivotRotationSpeed = 0;
    engine::Vector3 pivotPos;
    SpikeSetup topSpikes, botSpikes, leftSpikes, rightSpikes;
    bool useExplode = false;
    std::vector<engine::Vector2> explodePoints;
    bool showTutorialText = false;
    std::string tutorialText;
    float tutorialFontSize = 5;
    engine::Vector2 tutorialTextOffset;
    engine::Vector2 tutorialTextPivot;
    TutorialImages tutorialImage = TutorialImages::None;
    TutorialEffect tutorialEffect = TutorialEffect::None;

    bool isMoving = false;
    bool isExplosionPart = false;
    bool hasGivenPointsToPlayer = false;
    std::vector<engine::Handle<BlockController>> collisionStayBlocks;
    std::vector<engine::Handle<BlockController>> connectedBlocks;

    engine::Event<> OnLitStateChanged;

    void Load(const BlockData& record);
    BlockData SaveBlock() const;
    void ValidateEntireBlock();
    void PlayerHit();
    bool Collide(bool focusLitBlock);
    void ConnectedBlockLitStateChanged();
    void LightToggle(bool triggerOnLitChanged);
    void PlayerRelease();
    void PlayLitEffect();
    void GivePointsToPlayer(int points);
    void ToggleEffector(bool isActive);
    void SetPolyPoints(const std::vector<engine::Vector2>& points);
    void DebugSetLit();
    // The win checker's listener on this block.
    void NotifyWinChecker();

    bool IsLit() const { return lit_; }
    bool IsBomb() const;
    bool HasSpikes() const;
    engine::Rect worldRect() const;
    // The bounds of `col()`, which must be this block's collider.
    engine::Bounds colliderBounds(const engine::Collider2D& collider) const { return bounds_.Of(collider); }
    engine::Rigidbody2D* rb2d() const;
    engine::Collider2D* col() const;
    ExplodePartsController* explodeController() const;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
    void OnCollisionExit2D(const engine::Collision2D& c) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override { Trigger(other); }
    void OnTriggerStay2D(engine::Collider2D* other) override { Trigger(other); }
    void OnTriggerExit2D(engine::Collider2D* other) override { Trigger(other); }

protected:
    void ReleaseFields() override;

private:
    void Trigger(engine::Collider2D* other);
    void PurgeStayBlocks();
    void ApplyLook();
    engine::Task DelayedExplosion();
    bool lit_ = false;
    bool exploding_ = false;
    float celebrationHue_ = 0;
    // The pivot orbit: the pivot's world point and the start offset.
    bool orbitReady_ = false;
    engine::Vector2 orbitPivot_, orbitOffset_;
    float orbitAngle_ = 0, orbitStartRotation_ = 0;
    mutable KeptBounds bounds_;
};

}  // namespace blocklight
