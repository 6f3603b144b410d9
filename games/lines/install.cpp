/*
 * Registers the component types of the game with the engine, after the preferences and the hub
 * hooks are set up. Each call names one class, whose fields and callable methods are described by
 * the PA_DEFINE_TYPE block in its own source. A component that scene content refers to needs its
 * registration here or in InstallHubHooks.
 */
#include "games/lines/install.h"

#include "engine/core/type_builder.h"
#include "games/lines/animation_audio.h"
#include "games/lines/game_play_initiator.h"
#include "games/lines/input_controller.h"
#include "games/lines/line_effects.h"
#include "games/lines/lines_audio_manager.h"
#include "games/lines/lines_ball_component.h"
#include "games/lines/lines_game.h"
#include "games/lines/lines_grid.h"
#include "games/lines/lines_grid_point.h"
#include "games/lines/lines_popups.h"
#include "games/lines/menu_game_play_logic.h"
#include "games/lines/menu_logic.h"
#include "games/lines/owned_prefs.h"
#include "games/lines/power_buttons.h"
#include "games/lines/scene_helpers.h"
#include "games/lines/settings_controller.h"
#include "games/lines/sound_buttons.h"
#include "games/lines/teleport_spawner.h"
#include "games/lines/undo_animation.h"

namespace lines {

void Install() {
    RegisterOwnedPrefs();
    // This call also registers LinesGame and SettingsController, which is why neither appears in
    // the list below.
    InstallHubHooks();
    engine::RegisterType<LinesGrid>();
    engine::RegisterType<LinesGridPoint>();
    engine::RegisterType<LinesBall>();
    // The animator's clip events reach a LinesBall through this relay, so the two types belong
    // together.
    engine::RegisterType<BallAnimationHelp>();
    engine::RegisterType<UndoButton>();
    engine::RegisterType<TeleportButton>();
    engine::RegisterType<TeleportSpawner>();
    engine::RegisterType<UndoPopup>();
    engine::RegisterType<TeleportPopup>();
    engine::RegisterType<GameOver>();
    engine::RegisterType<WatchVideoPopup>();
    engine::RegisterType<UndoAnimation>();
    engine::RegisterType<MenuLogic>();
    engine::RegisterType<GamePlayInitiator>();
    engine::RegisterType<InputController>();
    engine::RegisterType<MenuGamePlayLogic>();
    engine::RegisterType<MenuButton>();
    engine::RegisterType<HelpPopup>();
    engine::RegisterType<LocateElements>();
    engine::RegisterType<LineCameraScaler>();
    engine::RegisterType<Logo>();
    engine::RegisterType<EscapeController>();
    engine::RegisterType<Linetk2dUIAudioManager>();
    engine::RegisterType<AnimationAudio>();
    engine::RegisterType<MenuBall>();
    engine::RegisterType<ButtonClick>();
    engine::RegisterType<PlaySoundAuto>();
    // Both halves of each effect are registered: the spawner that a scene holds, and the component
    // on the template it copies.
    engine::RegisterType<LightningSpawner>();
    engine::RegisterType<LinesLightning>();
    engine::RegisterType<ScoreSpawner>();
    engine::RegisterType<FlyScore>();
}

}  // namespace lines
