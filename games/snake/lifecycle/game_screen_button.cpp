/*
 * Turns a pointer press on the screen area into a game command. Awake hooks TriggerDown to the
 * object's event trigger, and TriggerDown picks between restart, start and nothing from the state
 * of Game, then raises onDown. The ignoreNextDown flag, shared by Awake, Update and TriggerDown,
 * drops a press that began before this component woke.
 */
#include "games/snake/lifecycle/game_screen_button.h"

#include "engine/core/transform.h"
#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/event_trigger.h"
#include "games/snake/lifecycle/game.h"
#include "games/snake/lifecycle/game_behaviour.h"
#include "services/ads/ads_all.h"

namespace snake {

engine::Event<> GameScreenButton::onDown;
engine::Handle<GameScreenButton> GameScreenButton::instance;

PA_DEFINE_TYPE(GameScreenButton, "snake.GameScreenButton", "snake.GameScreenButton") {
    b.Field("handleRestart", &GameScreenButton::handleRestart);
    b.Method("TriggerDown", &GameScreenButton::TriggerDown);
}
PA_DEFINE_TYPE(CallFirstLoadGame_OnStart, "snake.CallFirstLoadGame_OnStart", "snake.CallFirstLoadGame_OnStart") {}

void GameScreenButton::Awake() {
    // A duplicate stops here, before it can add a second press handler.
    if (!ClaimInstance(instance, this)) return;
    engine::EventTrigger* trigger = GetComponent<engine::EventTrigger>();
    if (!trigger) trigger = gameObject()->AddComponent<engine::EventTrigger>();
    // The handler holds a handle, not a raw pointer, so a press after this component is gone does
    // nothing.
    engine::Handle<GameScreenButton> self(this);
    trigger->AddEntry(engine::EventTriggerType::PointerDown, [self](engine::BaseEventData*) {
        if (GameScreenButton* s = self.Get()) s->TriggerDown();
    });
    // The touch that opened the scene does not start the play.
    if (engine::World::Current().input().GetMouseButton(0)) ignoreNextDown = true;
}

// The press that opened the scene is over once the pointer is up: a later
// touch is a new one and must not be swallowed.
void GameScreenButton::Update() {
    if (ignoreNextDown && !engine::World::Current().input().GetMouseButton(0)) ignoreNextDown = false;
}

void GameScreenButton::OnDestroy() { ReleaseInstance(instance, this); }

void GameScreenButton::TriggerDown() {
    // A dropped press does not raise onDown either.
    if (ignoreNextDown) {
        ignoreNextDown = false;
        return;
    }
    Game* game = Game::Instance();
    if (game) {
        // After a game over gameStarted_ is still true, so a press before the delay has passed
        // takes neither branch and only raises onDown.
        if (handleRestart && game->CanRestart()) {
            if (services::AdsAll* ads = services::AdsAll::Instance.Get()) ads->ShowInterstitial();
            // A managed restart without immediateStart leaves the play unstarted, so it takes one
            // more press to begin.
            game->Restart();
        } else if (!game->IsGameStarted()) {
            game->GameStart();
        }
    }
    onDown.Raise();
}

void CallFirstLoadGame_OnStart::Start() {
    // CallFirstLoadGame does nothing once a load has happened, so several of these components
    // still cause one first load.
    if (Game* g = Game::Instance()) g->CallFirstLoadGame();
}

}  // namespace snake
