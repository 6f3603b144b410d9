/*
 * Runs the snake as a list of pooled balls in which entry 0 is the head and the others follow its
 * trail. LaunchSnake fills the list and seeds the trail, and LateUpdate has UpdateSnake place the
 * followers behind the head. Each accepted hit removes the head and promotes the next ball; losing
 * the last one records where and on which block, then ends the game. OnContinue relaunches from
 * that record.
 */
#include "games/snake/body/ball_snake.h"

#include <string>

#include "engine/core/transform.h"
#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "games/snake/body/ball_manager.h"
#include "games/snake/body/factories.h"
#include "games/snake/level/spawn_item.h"
#include "games/snake/rules/trail.h"
#include "games/snake/score/continue_manager.h"
#include "games/snake/steering/ball_movement_controller.h"

namespace snake {

using engine::Vector3;

engine::Handle<BallSnake> BallSnake::instance;

PA_DEFINE_TYPE(BallSnake, "snake.BallSnake", "snake.BallSnake") {
    b.Field("startBallCount", &BallSnake::startBallCount);
    b.Field("trailResolution", &BallSnake::trailResolution);
    b.Field("spacing", &BallSnake::spacing);
    // The cast picks the overload without arguments, since CreateBalls also exists with a count.
    b.Method("CreateBalls", static_cast<void (BallSnake::*)()>(&BallSnake::CreateBalls));
    b.Method("Give", &BallSnake::Give);
}
PA_DEFINE_TYPE(BallSnake_BallCounter, "snake.BallSnake_BallCounter", "snake.BallSnake_BallCounter") {
    b.Field("ballSnake", &BallSnake_BallCounter::ballSnake);
    b.Field("valueTextComponent", &BallSnake_BallCounter::valueTextComponent);
    b.Field("place", &BallSnake_BallCounter::place);
}

Block* BallSnake::DeathBlock() const { return deathBlock_.Get(); }

void BallSnake::OnAwake() {
    // A snake that fails to claim the instance does not subscribe, so it never relaunches on a
    // continue.
    if (!ClaimInstance(instance, this)) return;
    ContinueManager::onContinue.Add(this, &BallSnake::OnContinue);
}

void BallSnake::OnAwakeEnd() {
    ReleaseInstance(instance, this);
    ContinueManager::onContinue.Remove(this, &BallSnake::OnContinue);
}

void BallSnake::OnLoadGame() { LaunchSnake(transform()->position()); }

// New balls join at the tail with their controllers off; SetMainBall switches on the head's. If
// the factory fails midway, the balls made so far stay in the list.
void BallSnake::CreateBalls(int ballCount) {
    BallFactory* factory = BallFactory::Instance();
    if (!factory) {
        engine::Log::Error("No BallFactory: the snake cannot grow");
        return;
    }
    for (int i = 0; i < ballCount; ++i) {
        Ball* ball = factory->CreateBall();
        if (!ball) return;
        ball->SetBallSnake(this);
        if (Ball_MovementController* c = ball->movementController.Get()) c->SetActive(false);
        balls.emplace_back(ball);
    }
}

// Balls still listed from an earlier snake go back to their pool: a
// relaunch never leaves a head or followers behind unmanaged.
void BallSnake::ReturnListedBalls() {
    // The loop walks a copy, so the snake's own list is already empty while the balls go back.
    auto listed = balls;
    balls.clear();
    mainBall_ = nullptr;
    for (auto& h : listed)
        if (Ball* b = h.Get())
            if (!b->PoolInstanceIsDestroyed()) b->DestroyPoolInstance();
}

// Old balls go back before new ones are made, and the head is placed before the trail is seeded,
// because the trail starts from its position.
void BallSnake::LaunchSnake(Vector3 position) {
    points.clear();
    ReturnListedBalls();
    CreateBalls(startBallCount);
    SetMainBall();
    if (Ball* head = MainBall()) {
        if (Ball_MovementController* c = head->movementController.Get()) c->SetPosition_Physical(position);
        else head->transform()->set_position(position);
        Vector3 p = head->transform()->position();
        // Two equal points make a trail of no length, which grows as the head moves.
        points = {p, p};
    }
    UpdateSnake();
}

// Serves both launch and promotion. An empty list clears the head here and in BallManager.
void BallSnake::SetMainBall() {
    Ball* head = balls.empty() ? nullptr : balls[0].Get();
    mainBall_ = engine::Handle<Ball>(head);
    if (BallManager* m = BallManager::Instance()) m->SetMainBall(head);
    if (head)
        if (Ball_MovementController* c = head->movementController.Get()) c->SetActive(true);
}

void BallSnake::UpdateSnake() {
    Ball* head = MainBall();
    if (points.empty() || !head) return;
    UpdateTrail(points, head->transform()->position(), BallCount(), TrailSettings{trailResolution, spacing},
                followers_);
    // followers_[k] belongs to balls[k]. The loop starts at 1 because the head drives the trail
    // and is not placed by it.
    for (size_t k = 1; k < balls.size(); ++k)
        if (Ball* b = balls[k].Get()) b->transform()->set_position(followers_[k]);
}

// The first entry is removed while the given ball is moved, so the two must be the same ball.
bool BallSnake::Hit(Ball* ball, Block* block) {
    if (!CanHit(ball)) return false;
    UpdateSnake();
    Vector3 old = balls.empty() ? Vector3{} : balls[0]->transform()->position();
    if (!balls.empty()) balls.erase(balls.begin());
    if (balls.empty()) {
        // Saved before GameOver, since OnContinue needs both to restart.
        deathPosition = old;
        deathBlock_.Set(block);
        mainBall_ = nullptr;
        if (BallManager* m = BallManager::Instance()) m->SetMainBall(nullptr);
        if (Game* g = Game::Instance()) g->GameOver();
        return true;
    }
    Vector3 next = balls[0]->transform()->position();
    TrimTrailAhead(points, old, next);
    // The struck ball keeps its x but drops to the next ball's height: from (1, 5, 0) with the
    // next at (0, 4.6, 0) it goes to (1, 4.6, 0). The trail's first point moves with it.
    Vector3 leaving{old.x, next.y, next.z};
    if (Ball_MovementController* c = ball->movementController.Get(); c && c->rigidbodyComponent)
        c->SetPosition_Physical(leaving);
    else
        ball->transform()->set_position(leaving);
    if (!points.empty()) points[0] = leaving;
    // mainBall_ still names the struck ball here, so the trail is updated from its new place. Only
    // then does SetMainBall hand over to the next ball.
    UpdateSnake();
    SetMainBall();
    return true;
}

void BallSnake::OnContinue() {
    engine::Log::Info("OnContinue");
    LaunchSnake(deathPosition);
    // The new snake starts where the last one died, so the block that stopped it is removed.
    if (Block* b = deathBlock_.Get()) b->Kill();
}

// Followers stay where they are after game over; without a Game they keep updating.
void BallSnake::LateUpdate() {
    Game* g = Game::Instance();
    if (g && g->IsGameOver()) return;
    UpdateSnake();
}

void BallSnake_BallCounter::UpdateText() {
    BallSnake* s = ballSnake.Get();
    engine::TextMeshLabel* text = valueTextComponent.Get();
    if (!s || !text) return;
    // The label is hidden at 0 instead of showing the number.
    bool show = s->BallCount() > 0;
    text->set_enabled(show);
    if (show) text->text = std::to_string(s->BallCount());
}

void BallSnake_BallCounter::LateUpdate() {
    UpdateText();
    BallSnake* s = ballSnake.Get();
    // Without a head the label stays at its last position.
    if (place && s)
        if (Ball* head = s->MainBall()) transform()->set_position(head->transform()->position());
}

}  // namespace snake
