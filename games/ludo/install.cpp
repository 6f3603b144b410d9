/*
 * Registers the game's preferences and then its component types with the engine, in one call. A
 * new component needs both its include and a RegisterType line here; defining the type in its own
 * source file does not add it to this list.
 */
#include "games/ludo/install.h"

#include "engine/core/type_builder.h"
#include "games/ludo/ai_utilities.h"
#include "games/ludo/coin_anim.h"
#include "games/ludo/cross_promotion_utility.h"
#include "games/ludo/daily_bonus.h"
#include "games/ludo/ludo_score_manager.h"
#include "games/ludo/ludo_sounds_manager.h"
#include "games/ludo/ludo_ui_manager.h"
#include "games/ludo/menu_handler.h"
#include "games/ludo/effects_manager.h"
#include "games/ludo/firebase_manager.h"
#include "games/ludo/generic_install_action.h"
#include "games/ludo/global_storage.h"
#include "games/ludo/ludo_sound_manager.h"
#include "games/ludo/offline_dice_handler.h"
#include "games/ludo/offline_game_play_manager.h"
#include "games/ludo/offline_main_menu_canvas.h"
#include "games/ludo/offline_player_manager.h"
#include "games/ludo/offline_token_handler.h"
#include "games/ludo/owned_prefs.h"
#include "games/ludo/screen_adaption.h"
#include "games/ludo/singleton_persistance_class.h"
#include "games/ludo/stack_manager.h"
#include "games/ludo/task_carrier.h"

namespace ludo {

// The calls only register types and create no components, so the `instance` handles stay as they
// are until a component's Awake runs. LudoSoundManager and LudoSoundsManager differ by one letter
// but are separate classes with separate preference keys, and both have to stay in the list.
void Install() {
    RegisterOwnedPrefs();
    engine::RegisterType<GlobalStorage>();
    engine::RegisterType<GenericInstallAction>();
    engine::RegisterType<TaskCarrierInstance>();
    engine::RegisterType<OfflineGamePlayManager>();
    engine::RegisterType<OfflinePlayerManager>();
    engine::RegisterType<OfflineTokenHandler>();
    engine::RegisterType<OfflineDiceHandler>();
    engine::RegisterType<OfflineMainMenuCanvas>();
    engine::RegisterType<LudoSoundManager>();
    engine::RegisterType<EffectsManager>();
    engine::RegisterType<StackManager>();
    engine::RegisterType<CrossPromotionUtility>();
    engine::RegisterType<FirebaseManager>();
    engine::RegisterType<LudoScoreManager>();
    engine::RegisterType<LudoSoundsManager>();
    engine::RegisterType<DailyBonus>();
    engine::RegisterType<MenuHandler>();
    engine::RegisterType<LudoUIManager>();
    engine::RegisterType<CoinAnim>();
    engine::RegisterType<SingletonPersistanceClass>();
    engine::RegisterType<AIUtilities>();
    engine::RegisterType<ScreenAdaption>();
}

}  // namespace ludo
