#pragma once
// The computer player's choice (`OfflineComputerPlayerLogicManager`): a fixed
// chain of six rules, each taking the first token of the list that fits. No
// state, no look-ahead, no randomness. Its delayed throw
// (`TapDiceManuallyForComputer`) runs as a task of the turn engine.
#include <optional>
#include <vector>

#include "engine/core/task.h"
#include "engine/core/task.h"
#include "games/ludo/board_state.h"
#include "games/ludo/board_tables.h"

namespace ludo {

class OfflineComputerPlayerLogicManager {
  public:
    explicit OfflineComputerPlayerLogicManager(
        const BoardTables& storage = BoardTables::Defaults());

    // After 0.3 s the current seat's dice is thrown; started on the turn
    // engine whenever a computer seat's turn starts.
    engine::Task TapDiceManuallyForComputer();

    // The chain over the movable tokens (id order) of the current seat; the
    // returned token is the one to hand to `TokenTapped`. -1 for an empty list.
    int CheckComputerTokenMovePosibilities(const LudoBoardState& state,
                                           const std::vector<int>& movableTokensList) const;

    // The rules, in chain order. i is a token's index, d the dice; the sum
    // i + d is plain, without the move's own target rules.
    // 1. With a 6, the first token in the yard.
    std::optional<int> CheckIsAnyTokenAtHome(const LudoBoardState& state,
                                             const std::vector<int>& tokens) const;
    // 2. The first whose aim, the global square of i + d, holds a token of
    //    another seat in play (safe or not).
    std::optional<int> CheckIsPossibleToKillAnyToken(const LudoBoardState& state,
                                                     const std::vector<int>& tokens) const;
    // 3. The first with i + d equal to 56.
    std::optional<int> CheckIsPossibleToReachAnyTokenAtFinalPosition(
        const LudoBoardState& state, const std::vector<int>& tokens) const;
    // 4. The first whose local sum is in the safe list.
    std::optional<int> CheckIsPossibleToMoveAnyTokenAtSafePosition(
        const LudoBoardState& state, const std::vector<int>& tokens) const;
    // 5. The first with i above 44 and i + d above 50.
    std::optional<int> CheckIsAnyTokenCanReachNearAtFinalPosition(
        const LudoBoardState& state, const std::vector<int>& tokens) const;
    // 6. The first of the list.
    std::optional<int> MoveAnyRandomToken(const std::vector<int>& tokens) const;

  private:
    const BoardTables* storage_;
};

// The whole decision for the current seat's throw `state.diceValue`: the
// automatic move when the movable test allows no choice, else the chain.
// -1 when no token can move.
int ChooseComputerToken(const LudoBoardState& state,
                        const BoardTables& storage = BoardTables::Defaults());

}  // namespace ludo
