/*
 * Names the race's types to the engine one by one, then hands the race's reset function to the
 * service hooks. Install takes no arguments, returns nothing and keeps no state of its own, so its
 * whole effect lies in the engine's type registration and in GameHooks. The includes supply the
 * declarations of the types named in the list, so a new type needs its header here as well as its
 * own line in Install.
 */
#include "games/race/install.h"

#include "engine/core/type_builder.h"
#include "games/race/actor_controller.h"
#include "games/race/ai_controller.h"
#include "games/race/anim_controller.h"
#include "games/race/animation_script.h"
#include "games/race/basic_coroutine_handler.h"
#include "games/race/bonus_level.h"
#include "games/race/collider_listener.h"
#include "games/race/fps_calculator.h"
#include "games/race/game_manager.h"
#include "games/race/gameplay_manager.h"
#include "games/race/level_manager.h"
#include "games/race/moves.h"
#include "games/race/obstacles.h"
#include "games/race/results_screen.h"
#include "games/race/settings_panel.h"
#include "games/race/sound.h"
#include "games/race/stage_script.h"
#include "games/race/store_manager.h"
#include "games/race/tool_scripts.h"
#include "games/race/track_data.h"
#include "games/race/tuning.h"
#include "games/race/ui_manager.h"
#include "games/race/ui_panels.h"

namespace race {

void Install() {
    using engine::RegisterType;
    // The list is kept by hand: a component class that is added to the race is not registered by
    // this function until it gets a line here. LevelManager shows the pattern, with PA_TYPE in its
    // class, PA_DEFINE_TYPE in its source file and one call below. LevelData is a data asset
    // rather than a component and has no line.
    RegisterType<FirebaseController>();
    RegisterType<GameManager>();
    RegisterType<BasicCoroutineHandler>();
    RegisterType<FpsCalculator>();
    RegisterType<GamePlayManager>();
    RegisterType<LeaderBarManager>();
    RegisterType<LevelManager>();
    RegisterType<StageScript>();
    RegisterType<ObstacleTransparencyCheckPoint>();
    RegisterType<LevelEndParticleScript>();
    RegisterType<PhysicsSimulation>();
    RegisterType<ZiplineData>();
    RegisterType<CharacterBase>();
    RegisterType<ActorControllerBase>();
    RegisterType<PlayerController>();
    RegisterType<PlayerControllerInputSystem>();
    RegisterType<AIController>();
    RegisterType<AiDecisionPoint>();
    RegisterType<AnimationBase>();
    RegisterType<AnimController>();
    RegisterType<RunAnim>();
    RegisterType<UnbalancedRunAnim>();
    RegisterType<DanceAnim>();
    RegisterType<ClimbForwardAnim>();
    RegisterType<ClimbUpAnim>();
    RegisterType<LadderAnim>();
    RegisterType<RopeAnim>();
    RegisterType<SlideRunAnim>();
    RegisterType<RampAnim>();
    RegisterType<ZiplineAnim>();
    RegisterType<TrampolineAnim>();
    RegisterType<SwingAnim>();
    RegisterType<AnimationScript>();
    RegisterType<ColliderBridge>();
    RegisterType<ColliderListener>();
    RegisterType<Shake>();
    RegisterType<HammerEffectScript>();
    RegisterType<CannonScript>();
    RegisterType<CannonReflect>();
    RegisterType<RandomWallScript>();
    RegisterType<RopeSpawn>();
    RegisterType<SlideRoad>();
    RegisterType<FallingRoadScript>();
    RegisterType<UiPanelBase>();
    RegisterType<UiManager>();
    RegisterType<MainMenuUi>();
    RegisterType<SearchingPlayer>();
    RegisterType<SearchingUi>();
    RegisterType<GamePlayUi>();
    RegisterType<LoadingPanel>();
    RegisterType<BonusLoadingUi>();
    RegisterType<BonusFinishUi>();
    RegisterType<LevelCompletedUi>();
    RegisterType<LeaderboardItem>();
    RegisterType<ProgressBarScript>();
    RegisterType<StoreItemScript>();
    RegisterType<StoreModelScript>();
    RegisterType<StoreManager>();
    RegisterType<SettingsPanel>();
    RegisterType<PositionFinder>();
    RegisterType<BonusLevelCharactersController>();
    RegisterType<ActorCollision>();
    RegisterType<BonusLevelActor>();
    RegisterType<TouchManager>();
    RegisterType<PoolObjectFlag>();
    RegisterType<ExplosionManager>();
    RegisterType<TestJump>();
    RegisterType<Sound>();
    RegisterType<ThemeManager>();
    // This stores the function without calling it, so nothing is reset during Install. It is an
    // assignment rather than an addition, so running Install again leaves the same function in the
    // hook.
    services::GameHooks::raceReset() = ResetRaceSingletons;
}

}  // namespace race
