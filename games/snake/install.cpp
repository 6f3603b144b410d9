/*
 * Connects the snake game to the engine before its scenes are used. Install first sets up the
 * framework, then points the framework's interstitial placements at the shared ad service, and
 * last registers the component types and one animator state behaviour. It creates no scene objects
 * itself; the singletons appear later, when their components wake.
 */
#include "games/snake/install.h"

#include "engine/anim/state_machine_behaviour.h"
#include "engine/core/type_builder.h"
#include "framework/ads/ads_manager.h"
#include "framework/install.h"
#include "games/snake/body/ball_manager.h"
#include "games/snake/body/ball_movement_manager.h"
#include "games/snake/body/ball_snake.h"
#include "games/snake/body/factories.h"
#include "games/snake/level/spawner.h"
#include "games/snake/lifecycle/game_screen_button.h"
#include "games/snake/menu/menu_widgets.h"
#include "games/snake/presentation/camera_framing.h"
#include "games/snake/presentation/sound_snake.h"
#include "games/snake/score/continue_manager.h"
#include "games/snake/score/score_manager.h"
#include "games/snake/score/score_widgets.h"
#include "games/snake/steering/ball_movement_controller.h"
#include "games/snake/steering/game_stick.h"
#include "services/ads/ads_all.h"

namespace snake {

// A new component needs a line here besides its own type definition, or scenes will not know it.
void Install() {
    UniFramework::Install();
    // The framework's placements reach the collection's ad facade.
    UniAds::AdsManager::interstitialFacade = [] {
        // The service is looked up at each call rather than captured, since it may not exist yet
        // when Install runs or may be replaced later. Without one the request is dropped silently.
        if (services::AdsAll* ads = services::AdsAll::Instance.Get()) ads->ShowInterstitial();
    };
    engine::RegisterType<Game>();
    // Base types come ahead of the types built on them, here and for SpawnItem further down.
    engine::RegisterType<GameBehaviour>();
    engine::RegisterType<GameBehaviourTemplate>();
    engine::RegisterType<GameBehaviourSingletonTemplate>();
    engine::RegisterType<GameScreenButton>();
    engine::RegisterType<CallFirstLoadGame_OnStart>();
    engine::RegisterType<Ball>();
    engine::RegisterType<Ball_Collider>();
    engine::RegisterType<BallManager>();
    engine::RegisterType<BallMovementManager>();
    engine::RegisterType<BallSnake>();
    engine::RegisterType<BallSnake_BallCounter>();
    engine::RegisterType<BallFx>();
    engine::RegisterType<BlockFx>();
    // Each factory is registered under its concrete class; the template they share is not a type
    // that scenes can name.
    engine::RegisterType<BallFactory>();
    engine::RegisterType<BallFxFactory>();
    engine::RegisterType<BallItemFactory>();
    engine::RegisterType<BarFactory>();
    engine::RegisterType<BlockFactory>();
    engine::RegisterType<BlockFxFactory>();
    // Block, Bar and BallItem name this one as their parent type.
    engine::RegisterType<SpawnItem>();
    engine::RegisterType<Block>();
    engine::RegisterType<Bar>();
    engine::RegisterType<BallItem>();
    engine::RegisterType<Block_Collider>();
    engine::RegisterType<BallItem_Collider>();
    engine::RegisterType<SpawnManager>();
    engine::RegisterType<Spawner>();
    engine::RegisterType<BlockColorManager>();
    engine::RegisterType<Ball_MovementController>();
    engine::RegisterType<GameStick>();
    engine::RegisterType<GameSwipe>();
    engine::RegisterType<ScoreManager>();
    engine::RegisterType<MoneyManager>();
    engine::RegisterType<ContinueManager>();
    engine::RegisterType<ScoreCounter>();
    engine::RegisterType<BestScoreCounter>();
    engine::RegisterType<MoneyCounter>();
    engine::RegisterType<CountdownCounter>();
    engine::RegisterType<ActivateOnlyWhenHaveABestScore>();
    engine::RegisterType<ActivatorController_Continue>();
    engine::RegisterType<ActivatorController_GameState>();
    engine::RegisterType<InterstitialPlacementAtGameOver>();
    engine::RegisterType<InterstitialPlacementOnGameOverConfirmed>();
    engine::RegisterType<RateOpportunityOnGameOverConfirmed>();
    engine::RegisterType<CameraFollowController>();
    engine::RegisterType<CameraAdaptSizeToKeepSameWidth>();
    engine::RegisterType<SoundSnake>();
    engine::RegisterType<MenuButton>();
    engine::RegisterType<ToggleButton>();
    engine::RegisterType<ContinueButton>();
    engine::RegisterType<OptionsMenu>();
    engine::RegisterType<OpenOptionsMenu>();
    engine::RegisterType<RatePopUp>();
    engine::RegisterType<OpenRatePopUp>();
    engine::RegisterType<CloseRatePopUp>();
    engine::RegisterType<Stars>();
    engine::RegisterType<SelectStarButton>();
    engine::RegisterType<Star>();
    // State behaviours sit on animator states rather than on game objects, so they go into a
    // registry of their own, keyed by this string. Renaming the class does not change the key, and
    // the key has to stay equal to the name used in the animator data.
    engine::StateMachineBehaviours::Register<ShopButton_IdleState>("snake.ShopButton_IdleState");
}

}  // namespace snake
