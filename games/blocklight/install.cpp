/*
 * Registers the game's classes with the engine. Install passes them one after another to
 * engine::RegisterType, and four of them also get their type definitions here, just above it. The
 * code holds no state and reports no result, so calling Install is all a caller does. To register
 * a further class, include its header and add a line to Install.
 */
#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "games/blocklight/follow_components.h"
#include "games/blocklight/game_component_base.h"
#include "games/blocklight/animation_controller.h"
#include "games/blocklight/arpeggio_player.h"
#include "games/blocklight/aura.h"
#include "games/blocklight/background.h"
#include "games/blocklight/block_controller.h"
#include "games/blocklight/camera_focus.h"
#include "games/blocklight/canvas_controller.h"
#include "games/blocklight/cinemachine_controller.h"
#include "games/blocklight/data_displayers.h"
#include "games/blocklight/debug_menu.h"
#include "games/blocklight/debug_tools.h"
#include "games/blocklight/effects.h"
#include "games/blocklight/explode_parts_controller.h"
#include "games/blocklight/game_level.h"
#include "games/blocklight/level_tools.h"
#include "games/blocklight/pelod_game_manager.h"
#include "games/blocklight/pelodu_sound_manager.h"
#include "games/blocklight/pickups.h"
#include "games/blocklight/player_controller.h"
#include "games/blocklight/revive_zone.h"
#include "games/blocklight/safe_area.h"
#include "games/blocklight/skins_ui.h"
#include "games/blocklight/spikes.h"
#include "games/blocklight/ui_booster_popups.h"
#include "games/blocklight/ui_game.h"
#include "games/blocklight/ui_generic_alert.h"
#include "games/blocklight/ui_game_ended.h"
#include "games/blocklight/ui_game_started.h"
#include "games/blocklight/ui_panels.h"
#include "games/blocklight/ui_popup.h"
#include "games/blocklight/ui_small_popups.h"
#include "games/blocklight/wall.h"

namespace blocklight {

// The two strings are the type's short name and its name qualified by the namespace, joined with a
// dot instead of the C++ "::". They are literals, so renaming the class leaves them as they are,
// and they have to be edited by hand. The braces hold the body of the definition; it is empty for
// these four types, so nothing beyond the names is described here.
PA_DEFINE_TYPE(SpikeController, "SpikeController", "blocklight.SpikeController") {}
PA_DEFINE_TYPE(SpikeRoundController, "SpikeRoundController", "blocklight.SpikeRoundController") {}
PA_DEFINE_TYPE(EffectorController, "EffectorController", "blocklight.EffectorController") {}
PA_DEFINE_TYPE(ExplodePartsController, "ExplodePartsController", "blocklight.ExplodePartsController") {}

// Runs straight through with no condition, and ignores whatever the calls return. It keeps no note
// of having run, so a second call would hand the same types over again. Each type is listed once;
// when adding one, check that it is not already further up or down, since the list is not in
// alphabetical order.
void Install() {
    engine::RegisterType<PelodGameManager>();
    engine::RegisterType<CanvasController>();
    engine::RegisterType<PeloduSoundManager>();
    engine::RegisterType<AudioSourceCtrl>();
    engine::RegisterType<ArpeggioPlayer>();
    engine::RegisterType<ObjectPool>();
    engine::RegisterType<PooledObject>();
    engine::RegisterType<GameComponentBase>();
    engine::RegisterType<PeloduFX>();
    engine::RegisterType<CelebrationFX>();
    engine::RegisterType<ParticleFXBasic>();
    engine::RegisterType<TutorialText>();
    engine::RegisterType<LitArea>();
    engine::RegisterType<BGScaler>();
    engine::RegisterType<PeloduAura>();
    engine::RegisterType<MirrorBG>();
    engine::RegisterType<CameraFollow>();
    engine::RegisterType<FollowTarget>();
    engine::RegisterType<FollowObject>();
    engine::RegisterType<CameraTriggerSizer>();
    engine::RegisterType<ParticleFollow>();
    // GameLevel holds handles to blocks, walls, revive zones, collectibles, the player and the
    // dummy, yet stands before all of those types. The list is therefore not sorted by which type
    // refers to which.
    engine::RegisterType<GameLevel>();
    engine::RegisterType<BlockController>();
    engine::RegisterType<Wall>();
    engine::RegisterType<ReviveZone>();
    engine::RegisterType<CollectibleController>();
    engine::RegisterType<PlayerLitArea>();
    engine::RegisterType<BlackHoleController>();
    // These four are the types defined at the top of this file. Definition and registration are
    // separate steps: the macro alone does not add a type to this list.
    engine::RegisterType<SpikeController>();
    engine::RegisterType<SpikeRoundController>();
    engine::RegisterType<EffectorController>();
    engine::RegisterType<ExplodePartsController>();
    engine::RegisterType<PelodPlayerController>();
    engine::RegisterType<PlayerDummy>();
    engine::RegisterType<CameraFocus>();
    engine::RegisterType<UI_Popup>();
    engine::RegisterType<UI_GameOver>();
    engine::RegisterType<UI_GameEnded>();
    engine::RegisterType<UI_Settings>();
    engine::RegisterType<UI_Pause>();
    engine::RegisterType<UI_Quit>();
    engine::RegisterType<UI_Info>();
    engine::RegisterType<UI_LevelSelect>();
    engine::RegisterType<UI_Level10Info>();
    engine::RegisterType<UI_RateUs>();
    engine::RegisterType<UI_Game>();
    engine::RegisterType<UI_Menu>();
    engine::RegisterType<UI_Levels>();
    engine::RegisterType<UI_LevelElement>();
    engine::RegisterType<UI_Skins>();
    engine::RegisterType<TextDataDisplayer>();
    engine::RegisterType<ImageDataDisplayer>();
    // The types with Debug in their names go through the same call as the rest, with no
    // preprocessor condition around them, so any build that compiles this function registers them
    // too.
    engine::RegisterType<DebugTools>();
    engine::RegisterType<DebugToggleBoosters>();
    engine::RegisterType<DebugToggleSkinLock>();
    engine::RegisterType<DebugUnlockAllLevels>();
    engine::RegisterType<DebugOpenAlert>();
    engine::RegisterType<DebugTimeScale>();
    engine::RegisterType<LevelIdDisplay>();
    engine::RegisterType<ButtonClick>();
    engine::RegisterType<ProgressUIDisplay>();
    engine::RegisterType<AnimationController>();
    engine::RegisterType<CinemachineController>();
    engine::RegisterType<UI_GenericAlert>();
    engine::RegisterType<UI_PopupRelayer>();
    engine::RegisterType<UI_BoosterButton>();
    engine::RegisterType<UI_BoosterLockedText>();
    engine::RegisterType<UI_PreLevelPopup>();
    engine::RegisterType<UI_GameStarted>();
    engine::RegisterType<DebugMenu>();
    engine::RegisterType<DebugAddBoosters>();
    engine::RegisterType<DebugToggleNativeCampaign>();
    engine::RegisterType<DebugToggleLevelsMode>();
    engine::RegisterType<DrawGizmoSphere>();
    engine::RegisterType<SetBlockColors>();
    engine::RegisterType<UI_BoosterUnlocked>();
    engine::RegisterType<UI_BoosterShopPopup>();
    engine::RegisterType<UI_BoosterTryButton>();
    engine::RegisterType<UI_BoosterRVOffer>();
    engine::RegisterType<ShopHolder>();
    engine::RegisterType<SkinView>();
    engine::RegisterType<SkinInfoView>();
    engine::RegisterType<SkinUnlockedButton>();
    engine::RegisterType<SkinsManager>();
    engine::RegisterType<SqueezeForIphoneX>();
    engine::RegisterType<IphoneXSupport>();
    engine::RegisterType<FollowUIElement>();
    engine::RegisterType<LevelNoTxt>();
    engine::RegisterType<RateUsService>();
}

}  // namespace blocklight
