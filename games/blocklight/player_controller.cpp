/*
 * Runs the player from the portal through jumps and landings to death and revive. Update only
 * records a jump request, and FixedUpdate carries it out. In flight the player hangs under the
 * level with its own body and collider live. On landing, SetParent hangs it on the block or wall,
 * switches both off and lets the dummy report spikes and pickups instead. GameOver stops time and
 * later opens the revive offer; RevivePlayer places the player, and the portal animation returns
 * it to play with a spell of invulnerability.
 */
#include "games/blocklight/player_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/physics2d/circle_collider2d.h"
#include "engine/physics2d/collision2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/event_system.h"
#include "games/blocklight/animation_controller.h"
#include "games/blocklight/aura.h"
#include "games/blocklight/block_controller.h"
#include "games/blocklight/resources.h"
#include "games/blocklight/sprite_assets.h"
#include "games/blocklight/cinemachine_controller.h"
#include "games/blocklight/singletons.h"
#include "games/blocklight/camera_focus.h"
#include "games/blocklight/effects.h"
#include "games/blocklight/game_level.h"
#include "games/blocklight/pelod_game_manager.h"
#include "games/blocklight/pelod_game_settings.h"
#include "games/blocklight/pelodu_sound_manager.h"
#include "games/blocklight/pickups.h"
#include "games/blocklight/revive_zone.h"
#include "games/blocklight/spikes.h"
#include "games/blocklight/ui_game.h"
#include "games/blocklight/wall.h"
#include "games/blocklight/win_condition_checker.h"
#include "games/blocklight/win_rules.h"

namespace blocklight {

using engine::Vector2;
using engine::Vector3;

PA_DEFINE_TYPE(PlayerDummy, "PlayerDummy", "blocklight.PlayerDummy") {}

PA_DEFINE_TYPE(PelodPlayerController, "PelodPlayerController", "blocklight.PelodPlayerController") {
    b.Field("camFocus", &PelodPlayerController::camFocus);
    b.Field("litArea", &PelodPlayerController::litArea);
    b.Field("figure", &PelodPlayerController::figure);
    b.Field("portal", &PelodPlayerController::portal);
    b.Field("jumpMaxText", &PelodPlayerController::jumpMaxText);
    b.Field("extraY", &PelodPlayerController::extraY);
    b.Field("canInteract", &PelodPlayerController::canInteract);
    b.Field("hasUsedRevive", &PelodPlayerController::hasUsedRevive);
    b.Field("isInvulnerable", &PelodPlayerController::isInvulnerable);
    b.Field("inifinteJumps", &PelodPlayerController::inifinteJumps);
    b.Field("state", &PelodPlayerController::state);
    b.Field("jumpsAmmount", &PelodPlayerController::jumpsAmmount);
    b.Field("_jumpsRemaining", &PelodPlayerController::_jumpsRemaining);
}

// One event shared by all players, built on the first call.
engine::Event<PlayerState>& PelodPlayerController::StateChangedEvent() {
    static engine::Event<PlayerState> e = [] {
        engine::Event<PlayerState> ev;
        ev.Add([](PlayerState) {});  // never empty
        return ev;
    }();
    return e;
}

// ---- the dummy ----

void PlayerDummy::OnCollisionEnter2D(const engine::Collision2D& c) {
    if (!c.collider || c.contacts.empty() || WinConditionChecker::gameOver || !player) return;
    if (player->CheckCollisionForSpikes(c.collider)) player->GameOver("Spikes");
}

void PlayerDummy::OnTriggerEnter2D(engine::Collider2D* other) {
    if (player) player->PickUp(other);
}

// ---- queries ----

engine::Rigidbody2D* PelodPlayerController::Body() const { return GetComponent<engine::Rigidbody2D>(); }
engine::CircleCollider2D* PelodPlayerController::Collider() const { return GetComponent<engine::CircleCollider2D>(); }
// World radius, using the larger of the two scales: a collider of 0.5 scaled (1, 2) gives 1.
// Without a collider it is 0.5.
float PelodPlayerController::Radius() const {
    engine::CircleCollider2D* c = Collider();
    if (!c) return 0.5f;
    const Vector3 scale = transform()->lossyScale();
    return c->radius * std::max(scale.x, scale.y);
}
// True when the direct parent is something other than the level, which is how landing marks the
// player as resting. No parent at all counts as airborne. Reparenting the player therefore changes
// what jumps and contacts do.
bool PelodPlayerController::Standing() const { return transform()->parent() && !transform()->parent()->GetComponent<GameLevel>(); }

engine::Rect PelodPlayerController::worldRect() const {
    Vector3 p = transform()->position();
    float r = Radius();
    return engine::Rect(p.x - r, p.y - r, 2 * r, 2 * r);
}

// Splits at the player's x when that option is on and a main camera exists, otherwise at the
// middle of the screen. The halving is done in whole pixels: for a width of 1081 the split is 540,
// and a tap at exactly 540 counts as left.
bool PelodPlayerController::inputOnRightSide(Vector2 screen) const {
    if (PlayerData::Instance().usePlayerCenterJumping)
        if (engine::Camera* cam = engine::Camera::main()) {
            engine::Ray ray = cam->ScreenPointToRay({screen.x, screen.y, 0});
            return ray.origin.x > transform()->position().x;
        }
    int width = engine::World::Current().input().screen.width;
    return screen.x > static_cast<float>(width / 2);
}

// Immunity is settled here, so both the player and the dummy respect the boots and the revive's
// invulnerability.
bool PelodPlayerController::CheckCollisionForSpikes(engine::Collider2D* other) const {
    if (isSpikeImmune || isInvulnerable || !other) return false;
    engine::GameObject* o = other->gameObject();
    return o->GetComponent<SpikeController>() || o->GetComponent<SpikeRoundController>();
}

// ---- figure ----

void PelodPlayerController::SetFigureVisible(bool on) {
    if (figure) figure->SetActive(on);
}
engine::Color PelodPlayerController::FigureColor() const { return figureColor_; }
AnimationController* PelodPlayerController::Figure() const {
    return figure ? figure->GetComponent<AnimationController>() : nullptr;
}
void PelodPlayerController::SetFigureColor(engine::Color c) {
    figureColor_ = c;
    if (AnimationController* a = Figure()) a->SetColor(c);
    else if (figure)
        for (auto* sr : figure->GetComponentsInChildren<engine::SpriteRenderer>(true)) sr->color = c;
}
// While the revive blink owns the figure's colour, a new colour is only remembered;
// InvulnerabilityFinished applies it.
void PelodPlayerController::SetPlayerColor(engine::Color c) {
    if (!isInvulnerable) SetFigureColor(c);
    else lastKnownColor = c;
}

// ---- lifetime ----

void PelodPlayerController::Awake() {
    _ignoredColliders.clear();
    if (engine::Rigidbody2D* rb = Body()) rb->bodyType = engine::RigidbodyType2D::Kinematic;
    isInvulnerable = false;
    _jumpsRemaining = jumpsAmmount;
    if (camFocus) {
        camFocus->player = this;
        // The focus becomes a sibling of the player, not a child, so LateUpdate has to move it and
        // OnDestroy has to destroy it.
        camFocus->transform()->SetParent(transform()->parent(), true);
    }
    SetFigureVisible(false);
    if (portal) portal->SetActive(true);
    if (jumpMaxText) jumpMaxText->SetActive(false);
    if (litArea) litArea->SetActive(false);
    currentActiveBoosters.clear();
}

// The focus and the aura live outside the player's own object and would outlast it. The hint goes
// back through Return instead of being destroyed.
void PelodPlayerController::OnDestroy() {
    if (camFocus) engine::World::Current().Destroy(camFocus->gameObject());
    if (_peloduAura) engine::World::Current().Destroy(_peloduAura.Get());
    if (_tutorialText) _tutorialText->Return();
}

void PelodPlayerController::Start() {
    ChangeState(PlayerState::Normal);
    engine::World::Current().SetTimeScale(1);
}

// The state is set before listeners run, so they already read the new one.
void PelodPlayerController::ChangeState(PlayerState s) {
    state = s;
    StateChangedEvent().Raise(s);
}

// ---- input ----

void PelodPlayerController::Update() {
    engine::World& world = engine::World::Current();
    if (world.time().timeSinceLevelLoad < 0.1 || state == PlayerState::Fail || WinConditionChecker::gameOver || !canInteract)
        return;
    const engine::InputSystem& input = world.input();
    bool down = false, held = false;
    Vector2 at;
    // With a finger on the screen the first touch is used and the mouse is ignored.
    if (input.touchCount() > 0) {
        engine::Touch t = input.GetTouch(0);
        down = t.phase == engine::TouchPhase::Began;
        held = t.phase != engine::TouchPhase::Ended && t.phase != engine::TouchPhase::Canceled;
        at = t.position;
    } else {
        down = input.GetMouseButtonDown(0);
        held = input.GetMouseButton(0);
        at = input.mousePosition();
    }
    const engine::EventSystem* events = engine::EventSystem::current();
    // Presses that land on the interface, or that something else has captured, do not jump.
    bool overUi = events && !events->RaycastAll(at).empty();
    if (down && !overUi && !input.pointerCaptured) {
        _jumpDirection = inputOnRightSide(at) ? 1 : -1;
        engine::Camera* cam = engine::Camera::main();
        if (cam) {
            engine::Ray ray = cam->ScreenPointToRay({at.x, at.y, 0});
            // The depth between camera and player takes a share of the unit length, so the x and y
            // kept here may be shorter than 1. HandleJump normalises them again.
            Vector3 d = (ray.origin - transform()->position()).normalized();
            _jumpClickPosition = {d.x, d.y};
        }
        // Zero means the side has already been stored in _jumpDirection.
        TryToJump(0);
    } else if (input.GetKeyDown(engine::KeyCode::Right)) {
        TryToJump(1);
    } else if (input.GetKeyDown(engine::KeyCode::Left)) {
        TryToJump(-1);
    }
    const PlayerSettings& ps = PelodGameSettings::Player();
    if (engine::Rigidbody2D* rb = Body()) {
        // With the default 2.5, gravity is normally 3.75. While the press is held and the player
        // rises it becomes 1.25 if the reduction is on, and otherwise stays as it was.
        if (held && rb->inSimulation() && rb->velocity().y > 0)
            rb->gravityScale = ps.reduceGravityWhenHoldingJump ? ps.gravityScale * ps.reduceGravityScale : rb->gravityScale;
        else
            rb->gravityScale = ps.gravityScale * 1.5f;
    }
}

// Decides whether a request counts. Without jumps left it shows the message, and toward a blocked
// side it plays a sound; neither uses up a jump. A blocked side of 0 stops nothing, since taps and
// keys set 1 or -1.
void PelodPlayerController::TryToJump(int direction) {
    if (_jumpsRemaining <= 0 && !inifinteJumps) {
        DisplayMaxJumpReachedMessage();
        return;
    }
    if (direction != 0) _jumpDirection = direction > 0 ? 1 : -1;
    if (_jumpDirection == _blockedJumpDirection) {
        PeloduSoundManager::PlaySound("CantJump");
        return;
    }
    TriggerJump();
}

// Accepts the jump and leaves the motion to the next physics step through _jump. The count drops
// here, before HandleJump runs, and PlayJumpSound relies on that. Under unlimited jumps it may go
// below zero.
void PelodPlayerController::TriggerJump() {
    _blockedJumpDirection = 0;
    if (_tutorialText) {
        _tutorialText->Return();
        _tutorialText = nullptr;
    }
    engine::World& world = engine::World::Current();
    // The double-jump hint stops time with scale 0, and this jump starts it again. A revive's slow
    // motion is not 0 and is left alone.
    if (world.time().timeScale == 0) world.SetTimeScale(1);
    _jump = true;
    if (UI_Game* hud = UI_Game::Find()) hud->DisplayPressed(_jumpDirection);
    _jumpsRemaining -= 1;
}

// Placed in world space just above the player and in front of it, with the rotation cleared so the
// text stays upright. The next jump or contact hides it.
void PelodPlayerController::DisplayMaxJumpReachedMessage() {
    if (!jumpMaxText) return;
    Vector3 p = transform()->position();
    jumpMaxText->transform()->set_position({p.x, p.y + 2.5f, p.z - 1});
    jumpMaxText->transform()->set_rotation(engine::Quaternion::identity);
    jumpMaxText->SetActive(true);
}

// Carries out the stored jump. What depends on the old footing is read first, because ReleaseBlock
// clears the block and hangs the player under the level.
void PelodPlayerController::HandleJump() {
    if (jumpMaxText) jumpMaxText->SetActive(false);
    // Holds a time in seconds, not a frame number; wall contacts compare against it.
    _lastJumpFrame = engine::World::Current().time().fixedTime;
    // Has to come before ReleaseBlock, after which Standing() is false.
    bool airborne = !Standing();
    float lift = 0;
    if (_parentBC && _parentBC->useMove) {
        // A moving block adds the upward part of its direction, turned into world space. Unrotated
        // with direction (0, 3), a jump of 18 becomes 21; a block moving down takes nothing away.
        Vector3 d = _parentBC->transform()->rotation() * Vector3(_parentBC->direction.x, _parentBC->direction.y, 0);
        lift = std::max(0.0f, d.y);
    }
    BlockController* standingOn = _parentBC.Get();
    ReleaseBlock();
    const PlayerSettings& ps = PelodGameSettings::Player();
    Vector2 v(ps.jumpPower.x * static_cast<float>(_jumpDirection), ps.jumpPower.y + lift);
    if (PlayerData::Instance().useStraightJumping) {
        Vector2 n = _jumpClickPosition.normalized();
        // Jumps toward the tap, at full strength straight up, half sideways and fading to nothing
        // straight down. With the default jump power, of length about 19.4, a sideways jump gets
        // about 9.7.
        v = n * ps.jumpPower.magnitude() * (0.5f * Vector2::Dot({0, 1}, n) + 0.5f) + Vector2(0, lift);
        // A weak upward jump is raised to extraY, and any downward one gets a fixed drop of 0.3 *
        // extraY. A vertical speed of exactly 0 passes both tests unchanged.
        if (v.y > 0 && v.y < extraY) v.y = extraY;
        if (v.y < 0) v.y = -extraY * 0.3f;
    }
    engine::Rigidbody2D* rb = Body();
    if (rb) {
        // Landing made the body kinematic and took it out of the simulation, so both are undone
        // before the new velocity is set.
        rb->simulated = true;
        rb->bodyType = engine::RigidbodyType2D::Dynamic;
        rb->gravityScale = ps.gravityScale * 1.5f;
        rb->set_velocity(v);
    }
    if (auto* c = Collider()) c->set_enabled(true);
    _parentBC = nullptr;
    if (dummyPlayer) dummyPlayer->SetActive(false);
    (void)standingOn;
    // Restarts the fade to white that FixedUpdate runs once no jumps are left.
    if (airborne) _colorFader = 0;
    if (AnimationController* a = Figure()) {
        if (airborne) a->DoubleJump();
        else a->Jump(false);
    }
    PlayJumpSound();
}

// Lets go of whatever holds the player and makes it airborne. HandleJump calls it for jumps in the
// air too, so those also add to jumpCount.
void PelodPlayerController::ReleaseBlock() {
    if (_parentBC) _parentBC->PlayerRelease();
    // Climbs from the current parent, so it has to run before the reparenting below. The walk ends
    // at the nearest wall, whether or not that one is set to disappear.
    for (engine::Transform* t = transform()->parent(); t; t = t->parent())
        if (Wall* wall = t->GetComponent<Wall>()) {
            if (wall->disableOnJump) wall->gameObject()->SetActive(false);
            break;
        }
    GameLevel* level = GameLevel::Current();
    transform()->SetParent(level ? level->transform() : nullptr, true);
    PlayerData& data = PlayerData::Instance();
    data.set_jumpCount(data.jumpCount() + 1);
    _jump = false;
    if (engine::Rigidbody2D* rb = Body()) {
        rb->simulated = true;
        rb->bodyType = engine::RigidbodyType2D::Dynamic;
    }
    if (auto* c = Collider()) c->set_enabled(true);
    if (dummyPlayer) dummyPlayer->SetActive(false);
    _parentBC = nullptr;
}

// Chosen by the jumps left after TriggerJump has counted this one down: with two jumps, 1 left is
// the first and 0 the second. Unlimited jumps that push the count below zero are silent.
void PelodPlayerController::PlayJumpSound() {
    int left = _jumpsRemaining;
    if (jumpsAmmount == 3) {
        if (left == 2) PeloduSoundManager::PlaySound("Jump");
        else if (left == 1) PeloduSoundManager::PlaySound("JumpTwice");
        else if (left == 0) PeloduSoundManager::PlaySound("SpringShoes");
    } else if (jumpsAmmount == 2) {
        if (left == 1) PeloduSoundManager::PlaySound("Jump");
        else if (left == 0) PeloduSoundManager::PlaySound("JumpTwice");
    }
}

// ---- contacts ----

void PelodPlayerController::OnCollisionEnter2D(const engine::Collision2D& c) { HandlePlayerCollision(c); }

void PelodPlayerController::OnTriggerEnter2D(engine::Collider2D* other) { PickUp(other); }

// Serves both the player's own trigger and the dummy's. MoveToTransform marks the pickup as
// collected, so a second contact with it gives nothing.
void PelodPlayerController::PickUp(engine::Collider2D* other) {
    if (!other || state != PlayerState::Normal) return;
    auto* pickup = other->gameObject()->GetComponent<CollectibleController>();
    if (!pickup || pickup->collected) return;
    ActivateCollectible(pickup->effect);
    pickup->MoveToTransform(Body());
}

// Handles contacts in flight; a resting player is skipped here because the dummy watches for it.
// Spikes are tested before landing, so an object that is both kills.
void PelodPlayerController::HandlePlayerCollision(const engine::Collision2D& c) {
    if (!c.collider || c.contacts.empty() || Standing() || state != PlayerState::Normal || !canInteract) return;
    if (jumpMaxText) jumpMaxText->SetActive(false);
    if (CheckCollisionForSpikes(c.collider) && !isInvulnerable) {
        GameOver("Spikes");
        return;
    }
    if (auto* block = c.gameObject->GetComponent<BlockController>()) {
        LandOnBlock(c, block);
    } else if (auto* wall = c.gameObject->GetComponent<Wall>()) {
        // Ignores a wall contact reported within 0.01 seconds of the jump, so the wall just left
        // does not catch the player again.
        if (engine::World::Current().time().fixedTime > _lastJumpFrame + 0.01) LandOnWall(c, wall);
    }
}

// Rests the player on the block, lights it through PlayerHit, takes on its colour and gives the
// block a push against the contact normal.
void PelodPlayerController::LandOnBlock(const engine::Collision2D& c, BlockController* block) {
    Vector2 n = c.contacts[0].normal, q = c.contacts[0].point;
    _lastTouchedBlock = block;
    if (block->tutorialEffect != TutorialEffect::None) _tutorialEffect = block->tutorialEffect;
    _parentBC = block;
    _lastWallTouched = nullptr;
    block->PlayerHit();
    if (engine::Rigidbody2D* rb = Body()) rb->bodyType = engine::RigidbodyType2D::Kinematic;
    if (engine::Rigidbody2D* brb = block->rb2d()) brb->AddForce(n * -100.0f);
    if (block->HasSpikes() && isSpikeImmune) PeloduSoundManager::PlaySound("MetalBoots");
    else PeloduSoundManager::PlaySound("Land");
    SetPlayerColor(block->color);
    if (AnimationController* a = Figure()) a->Land(n);
    // Collisions with this block stay off after the next jump, until FixedUpdate finds the player
    // clear of it. Otherwise the take-off could count as a new landing.
    if (engine::Collider2D* bc = block->col(); bc && Collider()) {
        engine::Physics2D::IgnoreCollision(Collider(), bc, true);
        _ignoredColliders.push_back(engine::Handle<engine::Collider2D>(bc));
    }
    // Half a unit out from the contact along the normal: a contact at (3, 2) with normal (0, 1)
    // puts the player at (3, 2.5).
    SetParent(block->transform(), q + n * 0.5f);
}

void PelodPlayerController::LandOnWall(const engine::Collision2D& c, Wall* wall) {
    Vector2 n = c.contacts[0].normal, q = c.contacts[0].point;
    _lastWallTouched = wall;
    SetParent(wall->transform(), q + n * 0.5f);
    if (AnimationController* a = Figure()) {
        a->LandWall();
        a->Land(n);
    }
    PeloduSoundManager::PlaySound("Land");
    if (PlayerData::Instance().useJumpThroughWalls)
        if (auto* wc = wall->GetComponent<engine::Collider2D>(); wc && Collider()) {
            engine::Physics2D::IgnoreCollision(Collider(), wc, true);
            _ignoredColliders.push_back(engine::Handle<engine::Collider2D>(wc));
        }
    // Only an almost vertical wall face blocks a side. With normal (1, 0) the wall is to the left,
    // so -1 is blocked; on a floor or slope the result is 0. TriggerJump clears it again.
    float d = Vector2::Dot(n, {1, 0});
    _blockedJumpDirection = d > 0.999f ? -1 : (d < -0.999f ? 1 : 0);
}

// Shared end of both landings. The body is stopped and kept out of the simulation, so the player
// moves with its new parent, and the jumps are refilled. The dummy goes to the same place under
// the same parent, because the player's own collider is now off.
void PelodPlayerController::SetParent(engine::Transform* parent, Vector2 p) {
    engine::Rigidbody2D* rb = Body();
    if (rb) rb->bodyType = engine::RigidbodyType2D::Kinematic;
    transform()->SetParent(parent, true);
    transform()->set_position({p.x, p.y, transform()->position().z});
    if (rb) {
        rb->set_velocity({0, 0});
        rb->set_angularVelocity(0);
    }
    _jumpsRemaining = jumpsAmmount;
    if (auto* c = Collider()) c->set_enabled(false);
    if (dummyPlayer) {
        dummyPlayer->transform()->SetParent(parent, true);
        dummyPlayer->transform()->set_position(transform()->position());
        dummyPlayer->SetActive(true);
    }
    if (rb) rb->simulated = false;
}

// ---- the physics step ----

void PelodPlayerController::FixedUpdate() {
    engine::World& world = engine::World::Current();
    float dt = world.time().fixedDeltaTime;
    // A negative time means no invulnerability is running; ActivateReviveFeatures starts it at 0.
    if (currentInvisiblityTime >= 0) {
        currentInvisiblityTime += dt;
        if (currentInvisiblityTime >= PelodGameSettings::Player().reviveInvulnerabilityDuration) {
            currentInvisiblityTime = -1;
            InvulnerabilityFinished();
        }
    }
    // Out of jumps in the air, the figure turns white. Each step blends from the colour already
    // shown, so the change speeds up as _colorFader grows.
    if (!Standing() && _jumpsRemaining <= 0 && !isInvulnerable && state == PlayerState::Normal) {
        engine::Color c = FigureColor();
        SetFigureColor(engine::Color::Lerp(c, engine::Color::white, _colorFader));
        _colorFader += world.time().unscaledDeltaTime;
    }
    if (isInvulnerable) {
        // Counts physics steps from 1. With 3 visible and 2 invisible steps, 1 to 3 are opaque, 4
        // and 5 transparent, and 6 wraps to 1.
        currentAlphaFrame += 1;
        if (currentAlphaFrame > visibleFrameCount + invisibleFrameCount) currentAlphaFrame = 1;
        engine::Color c = FigureColor();
        c.a = currentAlphaFrame <= visibleFrameCount ? 1.0f : 0.0f;
        SetFigureColor(c);
    }
    if (_jump) {
        HandleJump();
        _jump = false;
    }
    if (state != PlayerState::Normal) return;
    GameLevel* level = GameLevel::Current();
    // Invulnerability gives no protection here: a fall below the level ends the game even right
    // after a revive.
    if (level && canInteract && transform()->position().y < level->lowestY) {
        GameOver("falling");
        return;
    }
    if (!_ignoredColliders.empty()) {
        Vector3 p = transform()->position();
        // The extra 0.2 keeps a collider ignored until there is a small gap: with radius 0.5 it
        // has to be outside a circle of 0.7.
        std::vector<engine::Collider2D*> near = engine::Physics2D::OverlapCircleAll({p.x, p.y}, Radius() + 0.2f);
        // Runs backwards so that erasing an entry does not shift those still to be checked.
        // Entries whose collider is gone are just dropped.
        for (int i = static_cast<int>(_ignoredColliders.size()) - 1; i >= 0; --i) {
            auto& h = _ignoredColliders[static_cast<size_t>(i)];
            if (!h) {
                _ignoredColliders.erase(_ignoredColliders.begin() + i);
                continue;
            }
            if (std::find(near.begin(), near.end(), h.Get()) != near.end()) continue;
            if (Collider()) engine::Physics2D::IgnoreCollision(Collider(), h.Get(), false);
            _ignoredColliders.erase(_ignoredColliders.begin() + i);
        }
    }
    engine::Rigidbody2D* rb = Body();
    // Waits until the jump has passed its top and the player falls. The effect is spent even if no
    // jump is left, and then no hint is shown.
    if (_tutorialEffect == TutorialEffect::DoubleJump && rb && rb->inSimulation() && rb->velocity().y < 0 && !Standing()) {
        _tutorialEffect = TutorialEffect::None;
        if (_jumpsRemaining > 0) {
            // Time stays stopped until TriggerJump accepts a jump.
            world.SetTimeScale(0);
            const InGameSettings& ig = PelodGameSettings::InGame();
            if (ObjectPool* pool = ObjectPool::Instance()) {
                TutorialText* hint = pool->GetTutorialText();
                hint->Set(ig.tutorialDoubleJumpText.empty() ? "Tap again to jump in the air!" : ig.tutorialDoubleJumpText,
                          ig.tutorialDoubleJumpFontSize, ig.tutorialDoubleJumpTextPivot);
                Vector3 p = transform()->position();
                hint->transform()->set_position(
                    {p.x + ig.tutorialDoubleJumpTextOffset.x, p.y + ig.tutorialDoubleJumpTextOffset.y, -1});
                _tutorialText = hint;
            }
        }
    }
    // With no jump left there is nothing to prompt for, so a waiting hint is dropped.
    if (_jumpsRemaining <= 0) _tutorialEffect = TutorialEffect::None;
}

void PelodPlayerController::LateUpdate() {
    if (camFocus) {
        Vector3 p = transform()->position();
        camFocus->transform()->set_position(p);
    }
}

// ---- death and portal ----

void PelodPlayerController::GameOver(const std::string& failType) {
    if (state != PlayerState::Normal) return;
    ChangeState(PlayerState::Fail);
    if (jumpMaxText) jumpMaxText->SetActive(false);
    Effects::Flash(transform()->position(), engine::Color(1, 0.3f, 0.3f, 1));
    PeloduSoundManager::PlaySound("Death");
    SetFigureVisible(false);
    if (PeloduAura* aura = Aura()) aura->DeactivateAura();
    if (camFocus) camFocus->zoomOut = true;
    if (engine::Rigidbody2D* rb = Body()) rb->simulated = false;
    if (auto* c = Collider()) c->set_enabled(false);
    if (dummyPlayer) dummyPlayer->SetActive(false);
    engine::Log::Info("Player dead! (" + failType + ")");
    GameLevel* level = GameLevel::Current();
    if (level) level->ZoomOutCamera();
    if (CinemachineController* rig = Singleton<CinemachineController>::Find())
        rig->AnnounceGameState(CinemachineController::GameState::EndLevel);
    PlayerData& data = PlayerData::Instance();
    data.wonLastGame = false;
    // Time stands still from here, which is why the wait for the revive offer counts real seconds.
    engine::World::Current().SetTimeScale(0);
    if (level) data.SetCompletionPercentage(CompletionPercent(level->LitBlockCount(), level->BlockCount()), level->levelIdx);
    engine::StartTask(this, OpenReviveAfter(PelodGameSettings::CameraFocus().zoomOutWinDuration));
}

engine::Task PelodPlayerController::OpenReviveAfter(float seconds) {
    co_await engine::Wait::RealSeconds(seconds);
    // Looks the manager up after the wait, since it may be gone by then.
    if (PelodGameManager* m = PelodGameManager::Existing()) m->OpenRevive();
}

// Opens play both at the start and after a revive: it puts the player under the level so that it
// counts as airborne, allows input, and gives it a dynamic body at rest with full jumps.
void PelodPlayerController::PlayPortalAnimation() {
    Effects::Flash(transform()->position(), engine::Color::white);
    SetFigureColor(engine::Color::white);
    GameLevel* level = GameLevel::Current();
    transform()->SetParent(level ? level->transform() : nullptr, true);
    canInteract = true;
    if (portal) portal->SetActive(false);
    SetFigureVisible(true);
    ChangeState(PlayerState::Normal);
    if (camFocus) camFocus->zoomOut = false;
    if (engine::Rigidbody2D* rb = Body()) {
        rb->bodyType = engine::RigidbodyType2D::Dynamic;
        rb->simulated = true;
        rb->set_velocity({0, 0});
        rb->gravityScale = PelodGameSettings::Player().gravityScale * 1.5f;
        rb->WakeUp();
    }
    if (auto* c = Collider()) c->set_enabled(true);
    _jumpsRemaining = jumpsAmmount;
    if (PeloduAura* aura = Aura()) {
        // Collects the block colours without repeats, in level order. The aura has to exist by
        // now, so boosters must be activated before this call.
        std::vector<engine::Color> colours;
        if (level)
            for (auto& b : level->blocks)
                if (b && std::find(colours.begin(), colours.end(), b->color) == colours.end()) colours.push_back(b->color);
        aura->ActivateAura(colours);
    }
}

void PelodPlayerController::PlayPortalAnimationVisualsOnly() {
    Effects::Flash(transform()->position(), engine::Color::white);
}

// ---- pickups ----

void PelodPlayerController::ActivateCollectible(CollectibleEffect effect) {
    if (litArea) litArea->SetActive(false);
    inifinteJumps = isInvulnerable;  // a revive's unlimited jumps stay
    switch (effect) {
        case CollectibleEffect::InfiniteJumps:
            inifinteJumps = true;
            engine::StartTask(this, PowerOff(0));
            break;
        case CollectibleEffect::LightWave:
            if (ObjectPool* pool = ObjectPool::Instance()) {
                LitArea* wave = pool->GetLitArea();
                wave->transform()->set_position(transform()->position());
                wave->Play();
            }
            break;
        case CollectibleEffect::Taser:
            if (litArea) litArea->SetActive(true);
            engine::StartTask(this, PowerOff(1));
            break;
        case CollectibleEffect::Star: {
            PlayerData::Instance().starsCollectedInLevel += 1;
            PeloduSoundManager::PlaySound("CollectStar");
            Effects::StarPickup(transform()->position());
            PlayerData::Instance().ValueWasUpdated();
            break;
        }
        default: break;
    }
}

// Lasts three seconds of game time, so slow motion stretches it. Reading isInvulnerable at the end
// keeps a revive's unlimited jumps alive.
engine::Task PelodPlayerController::PowerOff(int which) {
    co_await engine::Wait::Seconds(3);
    if (which == 0) inifinteJumps = isInvulnerable;
    else if (litArea) litArea->SetActive(false);
}

void PelodPlayerController::ActivateBoosters(const std::vector<BoosterType>& list) {
    currentActiveBoosters = list;
    bool boots = std::find(list.begin(), list.end(), BoosterType::MetalBoots) != list.end();
    bool shoes = std::find(list.begin(), list.end(), BoosterType::SpringShoes) != list.end();
    if (boots) isSpikeImmune = true;
    // Sets both the refill amount and the current count, so the third jump is there at once and
    // not first after a landing.
    if (shoes) jumpsAmmount = _jumpsRemaining = 3;
    magicHatActive = std::find(list.begin(), list.end(), BoosterType::MagicHat) != list.end();
    if (magicHatActive) CreatePeloduAura();
}

PeloduAura* PelodPlayerController::Aura() const { return _peloduAura ? _peloduAura->GetComponent<PeloduAura>() : nullptr; }

// Makes at most one aura at a time, as a sibling of the player, so it does not inherit the
// player's own scale or rotation.
void PelodPlayerController::CreatePeloduAura() {
    if (_peloduAura) return;
    engine::World& world = engine::World::Current();
    engine::GameObject* o = world.CreateObject("PeloduAura", transform()->parent() ? transform()->parent()->gameObject() : nullptr);
    o->set_layer(gameObject()->layer());
    o->transform()->set_localScale({0.9f, 0.9f, 1});
    o->transform()->set_localPosition(transform()->localPosition());
    auto* body = o->AddComponent<engine::Rigidbody2D>();
    body->bodyType = engine::RigidbodyType2D::Kinematic;
    auto* trigger = o->AddComponent<engine::CircleCollider2D>();
    trigger->isTrigger = true;
    // Eight times the player's collider: 0.5 gives 4, which the object's scale of 0.9 brings to
    // 3.6 before any parent scale.
    trigger->radius = (Collider() ? Collider()->radius : 0.5f) * 8;
    auto* sr = o->AddComponent<engine::SpriteRenderer>();
    sr->color = engine::Color(1, 1, 1, 0.25f);
    sr->sortingOrder = 2;
    auto* aura = o->AddComponent<PeloduAura>();
    aura->player = this;
    const SpriteAssets& sprites = SpriteAssets::Instance();
    aura->orbSprite = sprites.auraOrb;
    aura->auraSprite = sprites.aura;
    if (engine::GameObject* t = TemplateAt(TemplateAssets::Instance().auraParticles)) {
        engine::GameObject* particles = world.Instantiate(t, o);
        particles->transform()->set_localPosition({0, 0, 0});
        particles->SetActive(false);
        aura->auraParticles = particles;
    }
    _peloduAura = o;
}

// Lights a block as a landing would, through PlayerHit, but without moving the player or refilling
// jumps. AuraMayLight decides which blocks qualify.
void PelodPlayerController::OnAuraCollision(PeloduAura*, engine::Collider2D* other) {
    if (!other) return;
    auto* block = other->gameObject()->GetComponent<BlockController>();
    if (!block || !AuraMayLight(*block)) return;
    block->PlayerHit();
    PeloduSoundManager::PlaySound("MagicAura");
}

// ---- revive ----

std::optional<Vector3> PelodPlayerController::CanRevive(ReviveType type) {
    GameLevel* level = GameLevel::Current();
    if (!level) return std::nullopt;
    ReviveQuery q;
    Vector3 p = transform()->position();
    q.deathPosition = {p.x, p.y};
    q.hasUsedRevive = hasUsedRevive;
    q.maxReviveDistance = PelodGameSettings::Player().maxReviveDistance;
    std::vector<BlockController*> byId;
    auto make = [&](BlockController* b) {
        ReviveBlock r;
        // The id is an index into byId, not into the level's list: inactive blocks are skipped, so
        // if the first block is off, the second gets id 0. The blocked test uses it to find the
        // collider.
        r.id = static_cast<int>(byId.size());
        byId.push_back(b);
        Vector3 bp = b->transform()->position();
        r.position = {bp.x, bp.y};
        engine::Collider2D* c = b->col();
        r.halfHeight = c ? c->bounds().extents.y : 0.5f;
        r.lit = b->IsLit();
        r.doNotRevive = b->doNotRevive;
        r.hasSpikes = b->HasSpikes();
        return r;
    };
    for (auto& b : level->blocks)
        if (b && b->gameObject()->activeInHierarchy()) {
            ReviveBlock r = make(b.Get());
            q.blocks.push_back(r);
            (r.lit ? q.litBlocks : q.unlitBlocks).push_back(r);
            if (b.Get() == _lastTouchedBlock.Get()) q.lastTouchedBlock = r.id;
        }
    // The camera's lists are nearest first from the player.
    auto byDistance = [&](const ReviveBlock& a, const ReviveBlock& b) {
        return Vector2::Distance(a.position, q.deathPosition) < Vector2::Distance(b.position, q.deathPosition);
    };
    // Stable, so blocks at equal distance keep the level's order.
    std::stable_sort(q.litBlocks.begin(), q.litBlocks.end(), byDistance);
    std::stable_sort(q.unlitBlocks.begin(), q.unlitBlocks.end(), byDistance);
    for (auto& z : level->reviveZones)
        if (z) q.zones.push_back(ReviveZoneShape{z->WorldPolygon(), z->mode, z->SafeSpotPosition()});
    float radius = Radius();
    engine::Collider2D* own = Collider();
    // A spot is free if nothing solid on the revive layers overlaps the player's circle there. The
    // player, its dummy, triggers and the block being tried do not count. The lambda refers to
    // locals here, so the query must not outlive this call.
    q.blocked = [&, radius, own](Vector2 spot, int id) {
        engine::Collider2D* candidate = id >= 0 && id < static_cast<int>(byId.size()) ? byId[static_cast<size_t>(id)]->col() : nullptr;
        for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(spot, radius, reviveLayerMask)) {
            if (c == own || c == candidate || c->isTrigger) continue;
            if (dummyPlayer && c->gameObject() == dummyPlayer.Get()) continue;
            return true;
        }
        return false;
    };
    // Looks down four radii, 2 units for a radius of 0.5, and judges only the first thing hit, so
    // a floor above the spikes hides them.
    q.spikesBelow = [radius, this](Vector2 spot) {
        engine::RaycastHit2D hit = engine::Physics2D::Raycast(spot, {0, -1}, 4 * radius, reviveLayerMask);
        return hit.collider && (hit.collider->GetComponent<SpikeController>() || hit.collider->GetComponent<SpikeRoundController>());
    };
    return ReviveSearch::CanRevive(q, type);
}

// Reads revivePosition from the player record, so that must be set before the call. The player
// stays in the Fail state, hidden in the portal, until the portal animation runs; with
// startAnimation false the caller has to start it.
void PelodPlayerController::RevivePlayer(bool startAnimation) {
    hasUsedRevive = true;
    Vector3 at = PlayerData::Instance().revivePosition;
    GameLevel* level = GameLevel::Current();
    transform()->SetParent(level ? level->transform() : nullptr, true);
    transform()->set_position(at);
    if (portal) portal->SetActive(true);
    SetFigureVisible(false);
    if (camFocus) camFocus->zoomOut = false;
    if (startAnimation) DelayPortalAnim(1);
}

void PelodPlayerController::DelayPortalAnim(float delay) { engine::StartTask(this, PortalAfter(delay)); }

engine::Task PelodPlayerController::PortalAfter(float seconds) {
    // Real seconds again, because death left the time scale at 0.
    co_await engine::Wait::RealSeconds(seconds);
    RevivePlayerPortalAnim();
}

// ActivateReviveFeatures comes last, since its slow motion has to replace the normal speed set at
// the top.
void PelodPlayerController::RevivePlayerPortalAnim() {
    engine::World::Current().SetTimeScale(1);
    PlayPortalAnimation();
    if (dummyPlayer) dummyPlayer->SetActive(false);
    WinConditionChecker::CheckWinCondition();
    ActivateReviveFeatures();
}

void PelodPlayerController::ActivateReviveFeatures() {
    currentInvisiblityTime = 0;
    currentAlphaFrame = 1;
    inifinteJumps = true;
    isInvulnerable = true;
    // Used at the end of the invulnerability if the player lands on no block before then.
    lastKnownColor = engine::Color::white;
    if (camFocus) camFocus->IgnoreTargetsByDuration(PelodGameSettings::Player().reviveInvulnerabilityDuration);
    engine::World::Current().SetTimeScale(PelodGameSettings::Player().slowDownTarget);
    if (GameLevel* level = GameLevel::Current()) {
        Vector3 p = transform()->position();
        // Turns on the safe box of each safe zone that contains the spot where the player came
        // back.
        for (auto& z : level->reviveZones)
            if (z && z->mode == ReviveZoneMode::SafeZone && PolygonContains(z->WorldPolygon(), {p.x, p.y}) && z->safeBox)
                z->safeBox->SetActive(true);
    }
}

// Undoes the revive's slow motion and unlimited jumps. The count is refilled because jumps made
// meanwhile may have taken it below zero.
void PelodPlayerController::InvulnerabilityFinished() {
    engine::World::Current().SetTimeScale(1);
    inifinteJumps = false;
    isInvulnerable = false;
    _jumpsRemaining = jumpsAmmount;
    engine::Color c = lastKnownColor;
    // The blink may have stopped on a transparent step, so full opacity is forced.
    c.a = 1;
    SetFigureColor(c);
    PlayPortalAnimationVisualsOnly();
}

}  // namespace blocklight
