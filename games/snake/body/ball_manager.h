#pragma once
// Holds the current head for the camera and the spawner.
#include "engine/core/object.h"
#include "games/snake/body/ball.h"
#include "games/snake/body/held_reference.h"

namespace snake {

class BallManager : public engine::Component {
    PA_TYPE(BallManager, engine::Component)
  public:
    static engine::Handle<BallManager> instance;
    static BallManager* Instance() { return instance.Get(); }

    Ball* MainBall() const { return mainBall_.Get(); }
    void SetMainBall(Ball* ball) { mainBall_.Set(ball); }

    void Awake() override;
    void OnDestroy() override;

  private:
    HeldPoolReference<Ball> mainBall_;
};

}  // namespace snake
