#pragma once
// The drag stick and the swipe steering: both read a touch controller of
// the component framework.
#include "engine/core/events.h"
#include "engine/core/handle.h"
#include "engine/math/vector.h"
#include "framework/button/touch_button_controller.h"

namespace snake {

class GameStick : public engine::Component {
    PA_TYPE(GameStick, engine::Component)
  public:
    static engine::Event<> onDown;
    static engine::Handle<GameStick> instance;
    static GameStick* Instance() { return instance.Get(); }

    engine::Handle<UniButton::TouchButtonController> touchButtonController;
    float defaultDPI = 326;
    float inchToCentimeters = 2.54f;

    // The drag since touch-down, in centimetres; positive to the right.
    float Horizontal() const;
    bool Pressed() const;
    void OnDown();

    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Handle<UniButton::Button> subscribedButton_;
    int token_ = -1;
};

class GameSwipe : public engine::Component {
    PA_TYPE(GameSwipe, engine::Component)
  public:
    static engine::Handle<GameSwipe> instance;
    static GameSwipe* Instance() { return instance.Get(); }

    engine::Handle<UniButton::TouchButtonController> touchButtonController;
    engine::Vector3 direction;

    engine::Vector3 CurrentDirection() const { return direction; }
    void OnSwipe(bool swiping);

    void Awake() override;
    void OnDestroy() override;

  private:
    int token_ = -1;
};

}  // namespace snake
