/*
 * Supplies the head's steering from touches through two single-instance components. GameStick
 * forwards the button's press to a static event and measures the drag on demand, while GameSwipe
 * stores the latest swipe as one of four unit directions. Each subscribes in Awake only after
 * claiming its instance and unsubscribes in OnDestroy.
 */
#include "games/snake/steering/game_stick.h"

#include "engine/core/transform.h"
#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "games/snake/lifecycle/game_behaviour.h"

namespace snake {

// Static, so listeners can subscribe before a stick exists and stay subscribed when it is
// replaced.
engine::Event<> GameStick::onDown;
engine::Handle<GameStick> GameStick::instance;
engine::Handle<GameSwipe> GameSwipe::instance;

PA_DEFINE_TYPE(GameStick, "snake.GameStick", "snake.GameStick") {
    b.Field("touchButtonController", &GameStick::touchButtonController);
    b.Field("defaultDPI", &GameStick::defaultDPI);
    b.Field("inchToCentimeters", &GameStick::inchToCentimeters);
}
PA_DEFINE_TYPE(GameSwipe, "snake.GameSwipe", "snake.GameSwipe") {
    b.Field("touchButtonController", &GameSwipe::touchButtonController);
}

void GameStick::Awake() {
    // A second stick stops here without subscribing, which keeps one press from raising onDown
    // twice.
    if (!ClaimInstance(instance, this)) return;
    if (UniButton::TouchButtonController* c = touchButtonController.Get())
        if (UniButton::Button* button = c->controlledButton.Get()) {
            // Remembers the button that issued the token, so that OnDestroy removes it from that
            // button even if the controller has since been given another.
            subscribedButton_ = engine::Handle<UniButton::Button>(button);
            token_ = button->onDown.Add([] { onDown.Raise(); });
        }
}

void GameStick::OnDestroy() {
    ReleaseInstance(instance, this);
    if (UniButton::Button* button = subscribedButton_.Get(); button && token_ >= 0) button->onDown.Remove(token_);
}

void GameStick::OnDown() { onDown.Raise(); }

bool GameStick::Pressed() const {
    const UniButton::TouchButtonController* c = touchButtonController.Get();
    const UniButton::Button* button = c ? c->controlledButton.Get() : nullptr;
    return button && button->Pressed();
}

float GameStick::Horizontal() const {
    const UniButton::TouchButtonController* c = touchButtonController.Get();
    if (!c) return 0;
    float dpi = engine::World::Current().input().screen.dpi;
    // Some devices report no density, and the division below needs a positive one. At the default
    // 326 dpi a drag of 163 pixels is 0.5 inch, or 1.27 cm.
    if (dpi <= 0) dpi = defaultDPI;
    return (c->CurrentTouchPosition().x - c->StartTouchPosition().x) / dpi * inchToCentimeters;
}

void GameSwipe::Awake() {
    if (!ClaimInstance(instance, this)) return;
    // Upwards until the first swipe arrives.
    direction = {0, 1, 0};
    if (UniButton::TouchButtonController* c = touchButtonController.Get())
        token_ = c->onSwipe.Add(this, &GameSwipe::OnSwipe);
}

void GameSwipe::OnDestroy() {
    ReleaseInstance(instance, this);
    if (UniButton::TouchButtonController* c = touchButtonController.Get(); c && token_ >= 0) c->onSwipe.Remove(token_);
}

void GameSwipe::OnSwipe(bool swiping) {
    // The end of a swipe changes nothing, so the head keeps its direction until the next one.
    if (!swiping) return;
    const UniButton::TouchButtonController* c = touchButtonController.Get();
    if (!c) return;
    engine::Vector2 d = c->CurrentTouchPosition() - c->StartTouchPosition();
    // The longer axis wins and a tie counts as vertical: (-40, 25) gives left, (30, -30) gives
    // down.
    if (std::abs(d.x) > std::abs(d.y)) direction = {d.x >= 0 ? 1.0f : -1.0f, 0, 0};
    else direction = {0, d.y >= 0 ? 1.0f : -1.0f, 0};
}

}  // namespace snake
