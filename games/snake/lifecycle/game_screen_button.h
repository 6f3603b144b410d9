#pragma once
// The full-screen touch area of the snake scene: the first touch starts the
// play, a touch after a game over (once allowed) restarts it.
#include "engine/core/events.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace snake {

class GameScreenButton : public engine::Component {
    PA_TYPE(GameScreenButton, engine::Component)
  public:
    static engine::Event<> onDown;
    static engine::Handle<GameScreenButton> instance;
    bool handleRestart = false;
    bool ignoreNextDown = false;

    void TriggerDown();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

// Issues the first load before the first frame.
class CallFirstLoadGame_OnStart : public engine::Component {
    PA_TYPE(CallFirstLoadGame_OnStart, engine::Component)
  public:
    void Start() override;
};

}  // namespace snake
