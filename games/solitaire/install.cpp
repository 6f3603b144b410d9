/*
 * Makes the game's preferences and component types known to the engine from a single function.
 * Preferences are registered first, then each type is handed over as a template argument. No
 * component is created here and no state is kept.
 */
#include "games/solitaire/install.h"

#include "engine/core/type_builder.h"
#include "games/solitaire/audio_controller.h"
#include "games/solitaire/card_view.h"
#include "games/solitaire/compute.h"
#include "games/solitaire/draw_card.h"
#include "games/solitaire/loading_controller.h"
#include "games/solitaire/main_menu_controller.h"
#include "games/solitaire/main_setting_controller.h"
#include "games/solitaire/map_controller.h"
#include "games/solitaire/owned_prefs.h"
#include "games/solitaire/picker_controllers.h"
#include "games/solitaire/play_game_controller.h"
#include "games/solitaire/pop_up_rate_controller.h"
#include "games/solitaire/popup_controller.h"
#include "games/solitaire/rectange.h"
#include "games/solitaire/solute_game_control.h"
#include "games/solitaire/solute_home_controller.h"
#include "games/solitaire/solute_scene_manager.h"
#include "games/solitaire/solute_sound_manager.h"
#include "games/solitaire/table_view.h"

namespace solitaire {

// This list only names the types. The fields and methods a type exposes are described next to its
// own code, as Compute and DrawCard do with PA_DEFINE_TYPE. A new component class therefore needs
// both that description and a line here, along with its header above. One header can supply
// several of the classes, so the includes and the registrations do not match one to one.
void Install() {
    RegisterOwnedPrefs();
    engine::RegisterType<SoluteGameControl>();
    engine::RegisterType<Compute>();
    engine::RegisterType<Card>();
    engine::RegisterType<DrawCard>();
    engine::RegisterType<Table>();
    engine::RegisterType<Rectange>();
    engine::RegisterType<AudioController>();
    engine::RegisterType<SoluteSoundManager>();
    engine::RegisterType<PopupController>();
    engine::RegisterType<PlayGameController>();
    engine::RegisterType<SoluteSceneManager>();
    engine::RegisterType<LevelController>();
    engine::RegisterType<MapBoxController>();
    engine::RegisterType<MapController>();
    engine::RegisterType<SoluteHomeController>();
    engine::RegisterType<MainMenuController>();
    engine::RegisterType<MainSettingController>();
    engine::RegisterType<CardBackValue>();
    engine::RegisterType<PickerController>();
    engine::RegisterType<CardPackController>();
    engine::RegisterType<CardFaceController>();
    engine::RegisterType<BackGroundController>();
    engine::RegisterType<LoadingController>();
    engine::RegisterType<PopUpRateController>();
}

}  // namespace solitaire
