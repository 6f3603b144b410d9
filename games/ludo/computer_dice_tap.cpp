/*
 * Throws the dice for a computer seat after a short pause. The seat is looked up after the wait,
 * so the tap goes to whoever has the turn then, or nowhere if seat or dice is missing.
 */
#include "engine/core/world.h"
#include "games/ludo/computer_player.h"
#include "games/ludo/offline_dice_handler.h"
#include "games/ludo/offline_game_play_manager.h"
#include "games/ludo/offline_player_manager.h"

namespace ludo {

engine::Task OfflineComputerPlayerLogicManager::TapDiceManuallyForComputer() {
    co_await engine::Wait::Seconds(0.3f);
    if (OfflinePlayerManager* seat = OfflineGamePlayManager::currentPlayerTurn.Get())
        if (OfflineDiceHandler* dice = seat->Dice()) dice->DiceTapped();
}

}  // namespace ludo
