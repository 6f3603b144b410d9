/*
 * Declares the state of the snake: the live balls, the trail points they are laid along, the
 * current head and the block it last struck. Ball items add to the column through CreateBalls, a
 * block's collider asks through the ball whether a strike counts, and the spawner reads BallCount
 * for each new row. BallSnake_BallCounter holds a handle back to the snake and a label for its
 * number.
 */
#pragma once
// The player's snake: a column of balls, head first, laid out along the
// trail its head leaves. A strike costs the head; the last one ends the play.
#include <vector>

#include "engine/core/handle.h"
#include "engine/math/vector.h"
#include "engine/render/text_mesh_label.h"
#include "games/snake/body/ball.h"
#include "games/snake/body/held_reference.h"
#include "games/snake/lifecycle/game_behaviour.h"

namespace snake {

// Only declared here, so code that destroys a BallSnake or reads deathBlock_ needs the full type
// from spawn_item.h.
class Block;

class BallSnake : public GameBehaviour {
    PA_TYPE(BallSnake, GameBehaviour)
  public:
    static engine::Handle<BallSnake> instance;
    static BallSnake* Instance() { return instance.Get(); }

    int startBallCount = 5;
    float trailResolution = 0.1f;
    float spacing = 0.75f;
    engine::Vector3 deathPosition;
    std::vector<engine::Vector3> points;
    std::vector<engine::Handle<Ball>> balls;

    int BallCount() const { return static_cast<int>(balls.size()); }
    Ball* MainBall() const { return mainBall_.Get(); }
    Block* DeathBlock() const;

    void CreateBalls(int ballCount);
    void CreateBalls() { CreateBalls(startBallCount); }
    void Give(int ballCount) { CreateBalls(ballCount); }
    void LaunchSnake(engine::Vector3 position);
    void SetMainBall();
    void UpdateSnake();
    // Admits the head alone. The null test matters because MainBall() can be null too, and null
    // would then equal null and pass.
    bool CanHit(const Ball* ball) const { return ball && ball == MainBall(); }
    bool Hit(Ball* ball, Block* block);
    void OnContinue();

    void LateUpdate() override;

  protected:
    void OnLoadGame() override;
    void OnAwake() override;
    void OnAwakeEnd() override;

  private:
    void ReturnListedBalls();
    engine::Handle<Ball> mainBall_;
    // Blocks are pooled, so a plain handle could go on pointing at one that was recycled; this
    // reference clears itself when the block goes back. It cannot be copied, hence neither can the
    // snake.
    HeldPoolReference<Block> deathBlock_;
    std::vector<engine::Vector3> followers_;
};

// The number over the head.
class BallSnake_BallCounter : public engine::Component {
    PA_TYPE(BallSnake_BallCounter, engine::Component)
  public:
    engine::Handle<BallSnake> ballSnake;
    engine::Handle<engine::TextMeshLabel> valueTextComponent;
    bool place = true;
    void UpdateText();
    void LateUpdate() override;
};

}  // namespace snake
