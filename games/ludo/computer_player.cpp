/*
 * Picks the token a computer seat moves. ChooseComputerToken first asks the movable test, which
 * may already settle the move; only a real choice goes on to the chain of rules. The rules share
 * one search that walks the list in order, so the earliest fitting token wins. Nothing here
 * changes the board; the result is a token id or -1.
 */
#include "games/ludo/computer_player.h"

#include <algorithm>

#include "games/ludo/movable_tokens.h"

namespace ludo {
namespace {

int TokenIndex(const OfflinePlayerState& seat, int tokenId) {
    return seat.tokenPositions[static_cast<size_t>(tokenId)];
}

// Calls `fits` with each token's local index and the dice value, and stops at the first match. Ids
// outside 0 to 3 are skipped before they can index the seat's array. With no current seat it finds
// nothing and never calls `fits`.
template <typename Fits>
std::optional<int> FirstThatFits(const LudoBoardState& state, const std::vector<int>& tokens,
                                 Fits fits) {
    const auto* seat = state.CurrentPlayer();
    if (seat == nullptr) return std::nullopt;
    for (int t : tokens) {
        if (t < 0 || t >= kTokensPerSeat) continue;
        if (fits(TokenIndex(*seat, t), state.diceValue)) return t;
    }
    return std::nullopt;
}

}  // namespace

OfflineComputerPlayerLogicManager::OfflineComputerPlayerLogicManager(const BoardTables& storage)
    : storage_(&storage) {}

std::optional<int> OfflineComputerPlayerLogicManager::CheckIsAnyTokenAtHome(
    const LudoBoardState& state, const std::vector<int>& tokens) const {
    // Without this test a yard token would be picked on other throws too, since the predicate
    // below ignores the dice.
    if (state.diceValue != 6) return std::nullopt;
    return FirstThatFits(state, tokens, [](int i, int) { return i == START_POSITION; });
}

std::optional<int> OfflineComputerPlayerLogicManager::CheckIsPossibleToKillAnyToken(
    const LudoBoardState& state, const std::vector<int>& tokens) const {
    const int p = state.currentPlayerTurn;
    return FirstThatFits(state, tokens, [&](int i, int d) {
        // Both sides are compared as global ids. Seat 0 at index 20 with a 4 aims at 24, where
        // seat 1's token at index 11 stands (13 + 11). Inside the home column the aim is an id no
        // other seat can hold.
        const int aim = GetGlobalPosition(*storage_, p, i + d);
        // Kept as the player plays: from the wrap square a 1 aims at -1, the
        // id every yard token shares, so such a token counts as a capture.
        for (int other : state.playerOnBoard) {
            if (other == p || !IsValidSeat(other)) continue;
            const auto& seat = state.allPlayers[static_cast<size_t>(other)];
            for (int index : seat.tokenPositions) {
                if (GetGlobalPosition(*storage_, other, index) == aim) return true;
            }
        }
        return false;
    });
}

std::optional<int> OfflineComputerPlayerLogicManager::CheckIsPossibleToReachAnyTokenAtFinalPosition(
    const LudoBoardState& state, const std::vector<int>& tokens) const {
    return FirstThatFits(state, tokens, [](int i, int d) { return i + d == FINAL_POSITION; });
}

std::optional<int> OfflineComputerPlayerLogicManager::CheckIsPossibleToMoveAnyTokenAtSafePosition(
    const LudoBoardState& state, const std::vector<int>& tokens) const {
    const auto& safe = storage_->safePositionList;
    return FirstThatFits(state, tokens, [&](int i, int d) {
        // The sum is a local index while the list holds global ids. The default list repeats every
        // 13 squares, the distance between seats, so for track squares both numberings give the
        // same answer.
        return std::find(safe.begin(), safe.end(), i + d) != safe.end();
    });
}

std::optional<int> OfflineComputerPlayerLogicManager::CheckIsAnyTokenCanReachNearAtFinalPosition(
    const LudoBoardState& state, const std::vector<int>& tokens) const {
    // Picks a token that would enter the home column: 45 with a 6 gives 51 and fits, 45 with a 5
    // stops at 50 and does not.
    return FirstThatFits(state, tokens, [](int i, int d) { return i > 44 && i + d > 50; });
}

std::optional<int> OfflineComputerPlayerLogicManager::MoveAnyRandomToken(
    const std::vector<int>& tokens) const {
    if (tokens.empty()) return std::nullopt;
    // Takes the first token of the list, so the same position and throw always give the same move.
    return tokens.front();
}

int OfflineComputerPlayerLogicManager::CheckComputerTokenMovePosibilities(
    const LudoBoardState& state, const std::vector<int>& movableTokensList) const {
    // The order is the priority: each rule runs only if those before it found nothing, so a
    // capture is preferred to bringing a token home. The last rule accepts any non-empty list,
    // which leaves -1 for an empty one.
    std::optional<int> choice = CheckIsAnyTokenAtHome(state, movableTokensList);
    if (!choice) choice = CheckIsPossibleToKillAnyToken(state, movableTokensList);
    if (!choice) choice = CheckIsPossibleToReachAnyTokenAtFinalPosition(state, movableTokensList);
    if (!choice) choice = CheckIsPossibleToMoveAnyTokenAtSafePosition(state, movableTokensList);
    if (!choice) choice = CheckIsAnyTokenCanReachNearAtFinalPosition(state, movableTokensList);
    if (!choice) choice = MoveAnyRandomToken(movableTokensList);
    return choice.value_or(-1);
}

int ChooseComputerToken(const LudoBoardState& state, const BoardTables& storage) {
    const auto* seat = state.CurrentPlayer();
    if (seat == nullptr) return -1;
    const MovableTokenResult movable = CheckMovableToken(*seat, state.diceValue);
    switch (movable.action) {
        case MovableAction::NoMoveThrowAgain:
        case MovableAction::NoMoveChangeTurn:
            return -1;
        case MovableAction::MoveAtOnce:
            // The movable test has already named the token, so the rules are not consulted.
            return movable.autoToken;
        case MovableAction::ChooseToken:
            break;
    }
    return OfflineComputerPlayerLogicManager(storage).CheckComputerTokenMovePosibilities(
        state, movable.movableTokens);
}

}  // namespace ludo
