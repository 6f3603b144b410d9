/*
 * Runs a block in play: how it lights, spreads its light, moves and bursts. A hit by the player, a
 * touching lit block, a lit joint partner and a lighting area all lead to Collide, which marks the
 * block lit, passes the light on, scores, plays a note and sets it moving. FixedUpdate then drives
 * the motion, and a block with explosion pieces also starts a delayed burst. Recursion between
 * neighbours ends because lit_ is set before the light spreads. Load and SaveBlock move the same
 * record in and out of the fields.
 */
#include "games/blocklight/block_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/collision2d.h"
#include "engine/physics2d/joint2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "games/blocklight/block_look.h"
#include "games/blocklight/camera_focus.h"
#include "games/blocklight/cinemachine_controller.h"
#include "games/blocklight/effects.h"
#include "games/blocklight/singletons.h"
#include "games/blocklight/explode_parts_controller.h"
#include "games/blocklight/game_layers.h"
#include "games/blocklight/game_level.h"
#include "games/blocklight/pelod_game_manager.h"
#include "games/blocklight/pelod_game_settings.h"
#include "games/blocklight/pelodu_sound_manager.h"
#include "games/blocklight/arpeggio_player.h"
#include "games/blocklight/player_controller.h"
#include "games/blocklight/player_data.h"
#include "games/blocklight/pickups.h"
#include "games/blocklight/spikes.h"
#include "games/blocklight/ui_game.h"
#include "games/blocklight/win_condition_checker.h"

namespace blocklight {

PA_DEFINE_TYPE(BlockController, "BlockController", "blocklight.BlockController") {
    b.Field("colorIdx", &BlockController::colorIdx);
    b.Field("mustBeListToWin", &BlockController::mustBeListToWin);
    b.Field("doNotRevive", &BlockController::doNotRevive);
    b.Field("isKinematic", &BlockController::isKinematic);
    b.Field("shape", &BlockController::shape);
    b.Field("circleRadius", &BlockController::circleRadius);
    b.Field("boxSize", &BlockController::boxSize);
    b.Field("damper", &BlockController::damper);
    b.Field("isExplosionPart", &BlockController::isExplosionPart);
    b.Method("PlayerHit", &BlockController::PlayerHit);
    b.Method("DebugSetLit", &BlockController::DebugSetLit);
}

void BlockController::Awake() {}

engine::Rigidbody2D* BlockController::rb2d() const { return GetComponent<engine::Rigidbody2D>(); }
engine::Collider2D* BlockController::col() const { return GetComponent<engine::Collider2D>(); }

// Searched afresh on each call, because a rebuild can add or remove the holder.
ExplodePartsController* BlockController::explodeController() const {
    for (engine::GameObject* child : gameObject()->children())
        if (child && !child->destroyed())
            if (auto* e = child->GetComponent<ExplodePartsController>()) return e;
    return nullptr;
}

bool BlockController::IsBomb() const {
    ExplodePartsController* e = explodeController();
    return e && !e->parts.empty();
}

bool BlockController::HasSpikes() const {
    return !gameObject()->GetComponentsInChildren<SpikeController>(true).empty() ||
           !gameObject()->GetComponentsInChildren<SpikeRoundController>(true).empty();
}

engine::Rect BlockController::worldRect() const {
    engine::Bounds b;
    if (engine::Collider2D* c = col()) b = colliderBounds(*c);
    else b = engine::Bounds(transform()->position(), engine::Vector3(1, 1, 0));
    return engine::Rect(b.min().x, b.min().y, b.size().x, b.size().y);
}

// Copies the whole record before rebuilding, since ValidateEntireBlock reads shape, spikes,
// effector and crack points together. The lit state is not part of the record and is left as it
// is.
void BlockController::Load(const BlockData& r) {
    gameObject()->set_name(r.name.empty() ? "Block" : r.name);
    transform()->set_localPosition({r.position.x, r.position.y, 0});
    transform()->set_localRotation(r.rotation);
    colorIdx = r.colorIdx;
    mustBeListToWin = r.mustBeListToWin;
    isKinematic = r.isKinematic;
    shape = r.shape;
    circleRadius = r.circleRadius;
    boxSize = r.boxSize;
    polygonPoints = r.polygonPoints;
    useEffector = r.useEffector;
    effectorRadius = r.effectorRadius;
    effectorPower = r.effectorPower;
    useMove = r.useMove;
    direction = r.direction;
    localDirection = r.localDirection;
    useRotation = r.useRotation;
    rotateSpeed = r.rotateSpeed;
    usePivotRotation = r.usePivotRotation;
    pivotRotationSpeed = r.pivotRotateSpeed;
    pivotPos = r.pivotPos;
    topSpikes = r.topSpikes;
    botSpikes = r.botSpikes;
    leftSpikes = r.leftSpikes;
    rightSpikes = r.rightSpikes;
    useExplode = r.useExplode;
    explodePoints = r.explodePoints;
    showTutorialText = r.showTutorialtext;
    tutorialText = r.tutorialText;
    tutorialFontSize = r.tutorialFontSize;
    tutorialTextOffset = r.tutorialTextOffset;
    tutorialTextPivot = r.tutorialTextPivot;
    tutorialImage = r.tutorialImage;
    tutorialEffect = r.tutorialEffect;
    doNotRevive = r.doNotRevive;
    ValidateEntireBlock();
    // The rebuild adds the effector without switching it off, so this has to follow it. Collide
    // switches it on.
    ToggleEffector(false);
}

// Mirrors Load field by field, so a new field in the record needs a line in both. Position is
// local and loses its z, which Load sets to 0; lit state and motion are not stored.
BlockData BlockController::SaveBlock() const {
    BlockData r;
    r.name = gameObject()->name();
    engine::Vector3 p = transform()->localPosition();
    r.position = {p.x, p.y};
    r.rotation = transform()->localRotation();
    r.colorIdx = colorIdx;
    r.mustBeListToWin = mustBeListToWin;
    r.isKinematic = isKinematic;
    r.shape = shape;
    r.circleRadius = circleRadius;
    r.boxSize = boxSize;
    r.polygonPoints = polygonPoints;
    r.useEffector = useEffector;
    r.effectorRadius = effectorRadius;
    r.effectorPower = effectorPower;
    r.useMove = useMove;
    r.direction = direction;
    r.localDirection = localDirection;
    r.useRotation = useRotation;
    r.rotateSpeed = rotateSpeed;
    r.usePivotRotation = usePivotRotation;
    r.pivotRotateSpeed = pivotRotationSpeed;
    r.pivotPos = pivotPos;
    r.topSpikes = topSpikes;
    r.botSpikes = botSpikes;
    r.leftSpikes = leftSpikes;
    r.rightSpikes = rightSpikes;
    r.useExplode = useExplode;
    r.explodePoints = explodePoints;
    r.showTutorialtext = showTutorialText;
    r.tutorialText = tutorialText;
    r.tutorialFontSize = tutorialFontSize;
    r.tutorialTextOffset = tutorialTextOffset;
    r.tutorialTextPivot = tutorialTextPivot;
    r.tutorialImage = tutorialImage;
    r.tutorialEffect = tutorialEffect;
    r.doNotRevive = doNotRevive;
    return r;
}

void BlockController::Start() {
    // Joint partners light this block when one of them lights.
    for (engine::Joint2D* joint : gameObject()->GetComponents<engine::Joint2D>()) {
        engine::Rigidbody2D* other = joint->connectedBody.Get();
        // A joint with no connected body has no partner to listen to.
        if (!other) continue;
        if (auto* c = other->GetComponent<BlockController>()) {
            connectedBlocks.push_back(engine::Handle<BlockController>(c));
            // Only the block that carries the joint subscribes, and ReleaseFields has to undo it,
            // because the partner's event refers to this block.
            c->OnLitStateChanged.Add(this, &BlockController::ConnectedBlockLitStateChanged);
        }
    }
}

void BlockController::ReleaseFields() {
    // Unsubscribing comes before the list is cleared, since the list is what tells which partners
    // were subscribed to. Partners already gone are skipped.
    for (auto& c : connectedBlocks)
        if (c) c->OnLitStateChanged.Remove(this, &BlockController::ConnectedBlockLitStateChanged);
    connectedBlocks.clear();
    collisionStayBlocks.clear();
    OnLitStateChanged.Clear();
    polygonPoints.clear();
    explodePoints.clear();
    tutorialText.clear();
    topSpikes = botSpikes = leftSpikes = rightSpikes = SpikeSetup{};
    color = engine::Color{};
    boxSize = direction = tutorialTextOffset = tutorialTextPivot = orbitPivot_ = orbitOffset_ = engine::Vector2{};
    pivotPos = engine::Vector3{};
}

void BlockController::ConnectedBlockLitStateChanged() {
    // The event is also raised when a block goes dark, so at least one partner must really be lit
    // before light is passed on.
    bool anyLit = std::any_of(connectedBlocks.begin(), connectedBlocks.end(), [](auto& b) { return b && b->IsLit(); });
    if (!anyLit) return;
    // Lighting a partner raises its event, which can lead back into this method, so the loop walks
    // a copy.
    std::vector<engine::Handle<BlockController>> list = connectedBlocks;
    for (auto& b : list)
        if (b && !b->IsLit()) b->Collide(true);
    Collide(true);
}

void BlockController::PlayerHit() {
    if (showTutorialText)
        if (GameLevel* level = GameLevel::Current())
            level->ShowTutorial(tutorialText, tutorialFontSize, tutorialTextOffset.x, tutorialTextOffset.y,
                                tutorialTextPivot.x, tutorialTextPivot.y, tutorialImage, this);
    // Given before Collide because a block pays only once: the points for a player's hit then win
    // over the pointsBlockLightsUp that Collide would give.
    GivePointsToPlayer(PelodGameSettings::Block().pointsPlayerLightsUp);
    Collide(false);
}

// Returns true only if this call lit the block. A block that is already lit is merely set moving
// with its effector on. With focusLitBlock the camera takes the block as a temporary target;
// PlayerHit passes false.
bool BlockController::Collide(bool focusLitBlock) {
    bool changed = false;
    // Tested before lit_ is set, since the burst needs an unlit block. exploding_ prevents a
    // second task if the block goes dark and lights again during the delay.
    if (IsBomb() && !lit_ && !exploding_) {
        exploding_ = true;
        engine::StartTask(this, DelayedExplosion());
    }
    if (!lit_) {
        // Must precede the event and the spread. If A lights and calls its neighbour B, B finds A
        // lit and does not call back; otherwise the two would call each other without end.
        lit_ = true;
        OnLitStateChanged.Raise();
        // A copy is walked, so changes to the contact list while neighbours light do not upset the
        // loop.
        std::vector<engine::Handle<BlockController>> touching = collisionStayBlocks;
        for (auto& b : touching)
            if (b && b->gameObject()->activeInHierarchy() && !b->IsLit()) b->Collide(true);
        bool last = false;
        // Asked after the neighbours have lit, so a chain set off by this block is already in the
        // state being checked.
        if (PelodGameManager* m = PelodGameManager::Existing()) last = m->IsLastBlock();
        GivePointsToPlayer(PelodGameSettings::Block().pointsBlockLightsUp);
        ArpeggioPlayer::PlayKey();
        if (focusLitBlock)
            if (GameLevel* level = GameLevel::Current())
                if (level->player && level->player->camFocus)
                    level->player->camFocus->AddTempTarget(col(), PelodGameSettings::CameraFocus().blockExplodePartsFocusDuration);
        Effects::BlockLit(*this, last);
        if (CinemachineController* rig = Singleton<CinemachineController>::Find()) rig->AnnounceBlockLit(this);
        gameObject()->set_layer(SolidLitLayer());
        // Raises the event a second time, now that layer and look have changed, so listeners hear
        // two raises for one lighting.
        LightToggle(true);
        changed = true;
    }
    isMoving = true;
    ToggleEffector(true);
    return changed;
}

// Changes only the state and the look: no points, note, layer change or motion, and touching
// neighbours are not visited. Joint partners that listen still react to the event.
void BlockController::DebugSetLit() {
    if (lit_) return;
    lit_ = true;
    OnLitStateChanged.Raise();
    LightToggle(true);
}

void BlockController::NotifyWinChecker() { WinConditionChecker::OnLitStateChanged(); }

// Paints from lit_ and does not change it, so callers set lit_ first. Despite the parameter's
// name, the event is raised whether or not the state changed.
void BlockController::LightToggle(bool triggerOnLitChanged) {
    ApplyLook();
    if (triggerOnLitChanged) OnLitStateChanged.Raise();
}

void BlockController::PlayerRelease() {
    if (showTutorialText)
        if (GameLevel* level = GameLevel::Current()) level->HideTutorial(this);
}

void BlockController::PlayLitEffect() {
    // Each call moves the phase on by 0.17 of a turn, so a pulse takes about six calls. The first
    // gives a pulse near 0.94 and adds about 0.375 to each channel, capped at 1. `color` stays
    // untouched, so ApplyLook can restore the normal look.
    celebrationHue_ += 0.17f;
    engine::Color c = color;
    float pulse = 0.5f + 0.5f * std::sin(celebrationHue_ * 6.28318f);
    engine::Color bright{std::min(1.0f, c.r + 0.4f * pulse), std::min(1.0f, c.g + 0.4f * pulse),
                         std::min(1.0f, c.b + 0.4f * pulse), 1};
    PaintBlock(*this, bright, true);
}

void BlockController::GivePointsToPlayer(int points) {
    // Zero points return before the flag is set, so a player hit worth nothing still lets Collide
    // pay for the lighting.
    if (isExplosionPart || points == 0 || hasGivenPointsToPlayer) return;
    hasGivenPointsToPlayer = true;
    PlayerData& data = PlayerData::Instance();
    data.set_ingamePoints(data.ingamePoints() + points);
    if (UI_Game* hud = UI_Game::Find()) hud->UpdateFeedbackPoints(points);
}

// Drops neighbours that were destroyed or deactivated, as a bursting block is, without relying on
// an exit contact for them.
void BlockController::PurgeStayBlocks() {
    collisionStayBlocks.erase(std::remove_if(collisionStayBlocks.begin(), collisionStayBlocks.end(),
                                             [](auto& b) { return !b || !b->gameObject()->activeInHierarchy(); }),
                              collisionStayBlocks.end());
}

void BlockController::OnCollisionEnter2D(const engine::Collision2D& c) {
    if (!c.gameObject || c.contacts.empty()) return;
    if (auto* other = c.gameObject->GetComponent<BlockController>()) {
        engine::Handle<BlockController> h(other);
        // One entry per block is enough, because the exit handler erases a single entry.
        if (std::find(collisionStayBlocks.begin(), collisionStayBlocks.end(), h) == collisionStayBlocks.end()) {
            collisionStayBlocks.push_back(h);
            PurgeStayBlocks();
        }
        // Lights this block if the other one is lit. If this one was lit already, the call only
        // sets it moving.
        if (lit_ || other->IsLit()) Collide(true);
    } else if (c.gameObject->GetComponent<PlayerDummy>()) {
        PlayerHit();
    }
}

void BlockController::OnCollisionExit2D(const engine::Collision2D& c) {
    if (!c.gameObject) return;
    if (auto* other = c.gameObject->GetComponent<BlockController>()) {
        engine::Handle<BlockController> h(other);
        auto it = std::find(collisionStayBlocks.begin(), collisionStayBlocks.end(), h);
        if (it != collisionStayBlocks.end()) {
            collisionStayBlocks.erase(it);
            PurgeStayBlocks();
        }
    }
}

void BlockController::Trigger(engine::Collider2D* other) {
    if (!other) return;
    engine::GameObject* o = other->gameObject();
    if (o->GetComponent<BlackHoleController>()) {
        // A black hole puts a lit block out. The repaint and the event below follow even if it was
        // dark, and motion already started goes on.
        if (lit_) {
            lit_ = false;
            OnLitStateChanged.Raise();
        }
        LightToggle(true);
    } else if (o->GetComponent<PlayerLitArea>()) {
        Collide(true);
    }
}

void BlockController::FixedUpdate() {
    // Motion waits for the first Collide. Orbiting a pivot takes precedence over moving straight,
    // while the block's own spin combines with either.
    if (!isMoving) return;
    engine::Rigidbody2D* rb = rb2d();
    if (!rb) return;
    float dt = engine::World::Current().time().fixedDeltaTime;
    if (usePivotRotation) {
        // Pivot and offset are taken once, on the first moving step. pivotPos is local, so reading
        // it again after the block has spun would give a different point.
        if (!orbitReady_) {
            engine::Vector3 p = transform()->position();
            engine::Vector3 pivot = transform()->TransformPoint(pivotPos);
            orbitPivot_ = {pivot.x, pivot.y};
            orbitOffset_ = engine::Vector2(p.x, p.y) - orbitPivot_;
            orbitStartRotation_ = rb->rotation();
            orbitReady_ = true;
        }
        // Speed is in degrees per second: 90 with a step of 0.02 s adds 1.8 degrees.
        orbitAngle_ += pivotRotationSpeed * dt;
        float a = orbitAngle_ * 3.14159265f / 180;
        // Turns the starting offset by the total angle, counter-clockwise for positive values: (2,
        // 0) at 90 degrees becomes (0, 2). Starting from the original offset each time keeps
        // rounding from building up in the radius.
        engine::Vector2 o{orbitOffset_.x * std::cos(a) - orbitOffset_.y * std::sin(a),
                          orbitOffset_.x * std::sin(a) + orbitOffset_.y * std::cos(a)};
        rb->MovePosition(orbitPivot_ + o);
        // Without its own spin the block turns with the orbit and keeps the same side to the
        // pivot.
        if (!useRotation) rb->MoveRotation(orbitStartRotation_ + orbitAngle_);
    } else if (useMove) {
        engine::Vector2 v = direction;
        if (localDirection) {
            // Converted again each step, so a block that turns also bends its path.
            engine::Vector3 w = transform()->TransformDirection({direction.x, direction.y, 0});
            v = {w.x, w.y};
        }
        // Written on each step, so a speed change from gravity or a hit is replaced at the next
        // one.
        rb->set_velocity(v);
    }
    if (useRotation) rb->set_angularVelocity(rotateSpeed);
}

// Waits out the delay, then replaces the block with its pieces, lit and flying apart.
engine::Task BlockController::DelayedExplosion() {
    engine::Log::Info("Play delayed explosion animation");
    co_await engine::Wait::Seconds(PelodGameSettings::Block().blockExplodeDelay);
    // Looked up after the wait, because a rebuild during the delay may have removed the holder.
    ExplodePartsController* e = explodeController();
    if (!e) co_return;
    if (GameLevel* level = GameLevel::Current())
        if (level->player && level->player->transform()->IsChildOf(transform())) level->player->ReleaseBlock();
    engine::Transform* levelRoot = transform()->parent();
    gameObject()->SetActive(false);
    std::vector<engine::Handle<BlockController>> parts = e->parts;
    for (auto& part : parts) {
        if (!part) continue;
        // Read before the move to the level, while it is still the offset inside the block;
        // afterwards it would be relative to the level's root.
        engine::Vector3 p = part->transform()->localPosition();
        // Leaves the inactive pivot and the inactive block, which would keep the piece out of
        // play, and holds its place in the world.
        part->transform()->SetParent(levelRoot, true);
        part->Collide(true);
        // Pieces fly outward, faster the farther they lay from the centre: an offset of (0.5,
        // -0.2) gives a velocity of (5, -2).
        if (engine::Rigidbody2D* rb = part->rb2d()) rb->set_velocity({10 * p.x, 10 * p.y});
    }
}

}  // namespace blocklight
