/*
 * Moves the ball from input to painted tiles. Swipes and keys both reach MoveDirection, which
 * turns them away while a slide runs or the game has ended. PerformMovement then finds the last
 * free tile in that direction and tweens the ball there, with events at the start and the end.
 * Player's Init must have set the current tile first, or no slide starts. The painter subscribes
 * to the slide events when Player fires initEvent, and covers tiles while the slide lasts.
 */
#include "games/maze/player.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/tween/tweens.h"
#include "games/maze/haptics.h"
#include "games/maze/tavril_grid.h"
#include "games/maze/tile.h"
#include "games/maze/world_manager.h"
#include "toolkit/extensions.h"
#include "toolkit/swipe_recognizer.h"

namespace maze {

PA_DEFINE_TYPE(TavrelPlayerController, "TavrelPlayerController", "maze.TavrelPlayerController") {
    b.Field("playerSpeed", &TavrelPlayerController::playerSpeed);
    b.Field("collisionTimeModif", &TavrelPlayerController::collisionTimeModif);
    b.Field("player", &TavrelPlayerController::player);
}

PA_DEFINE_TYPE(Player, "Player", "maze.Player") { b.Field("controller", &Player::controller); }

PA_DEFINE_TYPE(TilePainter, "TilePainter", "maze.TilePainter") {
    b.Field("playerController", &TilePainter::playerController);
}

// ---- controller ----

void TavrelPlayerController::Start() {
    _swipeRecognizer = GetComponent<toolkit::SwipeRecognizer>();
    if (!_swipeRecognizer) _swipeRecognizer = gameObject()->AddComponent<toolkit::SwipeRecognizer>();
    _swipeRecognizer->OnSwipeInchesContinue.Add(this, &TavrelPlayerController::SwipeRecognizer_OnSwipeInchesContinue);
    _swipeRecognizer->OnSwipeEnded.Add(this, &TavrelPlayerController::_swipeRecognizer_OnSwipeEnded);
    _worldManager = WorldManager::GetInstance();
}

void TavrelPlayerController::SwipeRecognizer_OnSwipeInchesContinue(engine::Vector2 vector, toolkit::EDirection direction) {
    swipeMagnitude = vector.magnitude();
    // A long swipe moves the ball before the finger lifts. The reset then clears the magnitude, so
    // the end of the same swipe moves nothing unless it has grown past 1 again.
    if (swipeMagnitude > 1.5f) {
        MoveDirection(direction);
        Reset();
    }
}

void TavrelPlayerController::_swipeRecognizer_OnSwipeEnded(toolkit::EDirection direction) {
    if (swipeMagnitude > 1.0f) MoveDirection(direction);
    Reset();
}

void TavrelPlayerController::Reset() {
    swipeMagnitude = 0;
    if (_swipeRecognizer) _swipeRecognizer->Reset();
}

void TavrelPlayerController::Update() {
    const engine::InputSystem& input = engine::World::Current().input();
    using engine::KeyCode;
    // The keys are tried in a fixed order. When one starts a slide, isMoving_ makes the later
    // calls in this frame return at once.
    if (input.GetKey(KeyCode::Up) || input.GetKey(KeyCode::W)) MoveDirection(toolkit::EDirection::Up);
    if (input.GetKey(KeyCode::Down) || input.GetKey(KeyCode::S)) MoveDirection(toolkit::EDirection::Down);
    if (input.GetKey(KeyCode::Left) || input.GetKey(KeyCode::A)) MoveDirection(toolkit::EDirection::Left);
    if (input.GetKey(KeyCode::Right) || input.GetKey(KeyCode::D)) MoveDirection(toolkit::EDirection::Right);
}

void TavrelPlayerController::MoveDirection(toolkit::EDirection direction) {
    if ((_worldManager && _worldManager->IsGameEnded()) || isMoving_) return;
    // Fires for each accepted request, even if the ball then has nowhere to go.
    // onPlayerMovementStartedEvent fires only for a real slide.
    movementStartedEvent.Invoke();
    PerformMovement(direction);
}

void TavrelPlayerController::PerformMovement(toolkit::EDirection direction) {
    if (!player) return;
    Tile* start = player->CurrentTile();
    if (!start) return;
    Tile* end = start->GetLastFreeTile(direction);
    if (end == start) return;
    engine::Vector3 target = end->transform()->position();
    float distance = (target - start->transform()->position()).magnitude();
    // The speed is constant, so time grows with distance: 10 units at speed 25 take 0.4, and with
    // a collisionTimeModif of 0.835 the collision event comes at 0.334, before the slide ends.
    float duration = distance / playerSpeed;
    isMoving_ = true;
    // The callback runs later, when a tile may be gone, so it holds handles it can test and not
    // raw pointers.
    engine::Handle<Tile> startHandle(start), endHandle(end);
    engine::DOMove(transform(), target, duration)->SetEase(easeType)->OnComplete([this, startHandle, endHandle] {
        // The flag is cleared and the current tile updated before the ended event, so a listener
        // sees the new tile and can start the next slide at once.
        isMoving_ = false;
        if (player && endHandle) player->SetCurrentTile(endHandle.Get());
        HapticFeedbackHelper::DoLight();
        onPlayerMovementEndedEvent.Invoke(startHandle.Get(), endHandle.Get());
    });
    toolkit::Extensions::Invoke(this, std::max(0.0f, duration * collisionTimeModif), [this] { collisionEvent.Raise(); });
    // Set before the event, so that listeners can read it through MovementDirection.
    movementDirection_ = direction;
    onPlayerMovementStartedEvent.Invoke(start, end, direction);
}

// ---- player ----

void Player::Start() {
    if (_ready)
        Init();
    else
        gameObject()->SetActive(false);
}

void Player::Init() {
    _grid = TavrilGrid::HasInstance() ? TavrilGrid::GetInstance() : nullptr;
    if (_grid) {
        Tile* first = nullptr;
        // Scans upward in y within each x, so the lowest x wins and then the lowest y: with (0,3)
        // and (1,0) both free and without gems, the ball starts on (0,3).
        for (int x = 0; x < _grid->fieldSizeX && !first; ++x)
            for (int y = 0; y < _grid->fieldSizeY && !first; ++y) {
                Tile* t = _grid->TileAt(x, y);
                if (t && t->IsFree() && !t->SpawnWithGem()) first = t;
            }
        if (first) {
            SetCurrentTile(first);
            first->IsFirstTile = true;
        } else {
            engine::Log::Error("Player:: the field has no free tile without a gem to start on");
        }
    }
    TavrelPlayerController* found = GetComponent<TavrelPlayerController>();
    // A controller on the ball's own object is preferred, and the search of the whole world is the
    // fallback. The result replaces whatever the field held, even when nothing is found.
    if (!found) {
        engine::World& world = engine::World::Current();
        found = dynamic_cast<TavrelPlayerController*>(world.FindObjectOfType(TavrelPlayerController::StaticType()));
    }
    controller = found;
    // Comes last because listeners such as TilePainter::Init rely on the ball already standing on
    // its start tile.
    initEvent.Invoke();
}

void Player::SetCurrentTile(Tile* tile) {
    _currentTile = tile;
    // A null tile clears the current tile but leaves the ball where it is. PerformMovement then
    // returns without sliding.
    if (tile) transform()->set_position(tile->transform()->position());
}

Tile* Player::CurrentTile() const { return _currentTile.Get(); }

// ---- painter ----

void TilePainter::Start() {
    if (!playerController) playerController = GetComponent<TavrelPlayerController>();
    if (playerController && playerController->player)
        playerController->player->initEvent.AddListener(this, &TilePainter::Init);
}

void TilePainter::Init() {
    if (TavrilGrid::HasInstance()) gridHelper = TavrilGrid::GetInstance()->GetComponent<GridHelper>();
    playerController->onPlayerMovementStartedEvent.AddListener(this, &TilePainter::OnPlayerMovementStarted);
    playerController->onPlayerMovementEndedEvent.AddListener(this, &TilePainter::OnPlayerMovementEnded);
    if (gridHelper)
        if (Tile* closest = gridHelper->GetClosestTile(transform()->position())) closest->CoverByPlayer(true);
}

void TilePainter::OnPlayerMovementStarted(Tile* start, Tile* end, toolkit::EDirection) {
    IsMoving = true;
    _startMovementTile = start;
    _endMovementTile = end;
    // A slide follows one axis, so a change in X alone tells horizontal from vertical.
    IsHorizontalMovement = start->X() != end->X();
    IsGrowingMovement = IsHorizontalMovement ? end->X() > start->X() : end->Y() > start->Y();
}

void TilePainter::OnPlayerMovementEnded(Tile*, Tile*) {
    // Must run before the flag is cleared, since PaintTiles does nothing when IsMoving is false.
    // It covers the tiles passed since the last fixed step.
    PaintTiles();
    IsMoving = false;
}

void TilePainter::PaintTiles() {
    if (!IsMoving || !gridHelper || !_startMovementTile) return;
    Tile* start = _startMovementTile.Get();
    // Measured from the painter's own position, so the painter has to move along with the ball.
    Tile* reached = gridHelper->GetClosestTile(transform()->position());
    if (!reached || reached == start) return;
    if (IsHorizontalMovement) {
        // Each step covers the whole stretch from the start tile, so a fast ball leaves no gaps:
        // start 2 and reached 5 cover 2, 3, 4 and 5. Taking min and max makes a slide from 5 to 2
        // cover the same tiles. Tiles covered in earlier steps get the call again.
        int lo = std::min(start->X(), reached->X()), hi = std::max(start->X(), reached->X());
        for (int x = lo; x <= hi; ++x)
            if (Tile* t = gridHelper->TryGetCell(x, start->Y())) t->CoverByPlayer(false);
    } else {
        int lo = std::min(start->Y(), reached->Y()), hi = std::max(start->Y(), reached->Y());
        for (int y = lo; y <= hi; ++y)
            if (Tile* t = gridHelper->TryGetCell(start->X(), y)) t->CoverByPlayer(false);
    }
}

}  // namespace maze
