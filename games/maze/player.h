/*
 * Declares three components tied together by handles and events. Player owns the current tile,
 * which the controller reads before a slide and replaces after it. The controller owns the moving
 * flag that blocks a second slide. The painter keeps its own copy of the slide's state, filled in
 * from the controller's events.
 */
#pragma once
// The ball: the controller turns swipes and arrow keys into slides, the
// player places the ball on its start tile, the painter covers the tiles the
// ball passes.
#include "engine/core/events.h"
#include "engine/math/vector.h"
#include "engine/tween/ease.h"
#include "toolkit/e_direction.h"
#include "toolkit/fire_event.h"
#include "toolkit/scene_singleton.h"
#include "toolkit/template_event.h"

namespace toolkit {
class SwipeRecognizer;
}

namespace maze {

class GridHelper;
class Player;
class TavrilGrid;
class Tile;
class WorldManager;

class TavrelPlayerController : public engine::Component {
    PA_TYPE(TavrelPlayerController, engine::Component)
  public:
    toolkit::FireEvent movementStartedEvent;
    toolkit::TemplateEvent<Tile*, Tile*, toolkit::EDirection> onPlayerMovementStartedEvent;
    toolkit::TemplateEvent<Tile*, Tile*> onPlayerMovementEndedEvent;
    engine::Ease easeType = engine::Ease::OutBounce;
    float playerSpeed = 25;
    // Fraction of the slide's duration after which collisionEvent is raised.
    float collisionTimeModif = 0.835f;
    // Without a player the controller cannot tell where the ball stands and starts no slide.
    engine::Handle<Player> player;
    // Length of the swipe in progress as last reported, kept because the swipe's end event brings
    // only a direction.
    float swipeMagnitude = 0;
    engine::Event<> collisionEvent;

    bool IsMoving() const { return isMoving_; }
    toolkit::EDirection MovementDirection() const { return movementDirection_; }

    void MoveDirection(toolkit::EDirection direction);
    void Reset();
    void PerformMovement(toolkit::EDirection direction);
    void SwipeRecognizer_OnSwipeInchesContinue(engine::Vector2 vector, toolkit::EDirection direction);
    void _swipeRecognizer_OnSwipeEnded(toolkit::EDirection direction);

    void Start() override;
    void Update() override;

  private:
    engine::Handle<WorldManager> _worldManager;
    engine::Handle<toolkit::SwipeRecognizer> _swipeRecognizer;
    bool isMoving_ = false;
    toolkit::EDirection movementDirection_ = toolkit::EDirection::None;
};

class Player : public toolkit::SceneSingleton<Player> {
    PA_TYPE(Player, engine::Component)
  public:
    engine::Handle<TavrelPlayerController> controller;
    toolkit::FireEvent initEvent;

    // Has to be called before Start to count: Start runs Init when the flag is set and otherwise
    // switches the object off.
    void SetReady() { _ready = true; }
    void Init();
    void SetCurrentTile(Tile* tile);
    Tile* CurrentTile() const;

    void Start() override;

  private:
    engine::Handle<Tile> _currentTile;
    engine::Handle<TavrilGrid> _grid;
    bool _ready = false;
};

class TilePainter : public engine::Component {
    PA_TYPE(TilePainter, engine::Component)
  public:
    engine::Handle<TavrelPlayerController> playerController;
    // True from the controller's started event until its ended event has been handled. PaintTiles
    // returns at once outside that span.
    bool IsMoving = false;
    bool IsHorizontalMovement = false;
    bool IsGrowingMovement = false;

    void Init();
    void OnPlayerMovementStarted(Tile* start, Tile* end, toolkit::EDirection direction);
    void OnPlayerMovementEnded(Tile* start, Tile* end);
    void PaintTiles();

    void Start() override;
    // Painting in fixed steps covers tiles while the ball is still rolling and not only on
    // arrival.
    void FixedUpdate() override { PaintTiles(); }

  private:
    // Taken from the grid's object in Init. While it is empty nothing is painted.
    engine::Handle<GridHelper> gridHelper;
    engine::Handle<Tile> _startMovementTile;
    engine::Handle<Tile> _endMovementTile;
};

}  // namespace maze
