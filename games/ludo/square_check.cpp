/*
 * Finds which tokens share or lose a landing square, and works out scale, offset and draw layer
 * for a stack. Both functions only compute: state and tables are read, and applying the captures
 * and the slots is left to the caller.
 */
#include "games/ludo/square_check.h"

#include <string>

namespace ludo {

SquareCheckResult CheckTokenOnSameSquare(const LudoBoardState& state, const BoardTables& storage,
                                         int movedTokenGlobalPosition, bool isAllowToKillToken) {
    SquareCheckResult result;
    // Every yard token shares the id -1; treating it as a square would
    // "capture" tokens that are already home in their yards.
    if (movedTokenGlobalPosition == kYardGlobalId) return result;
    const bool isSafe = CheckIsTokenAtSafePosition(storage, movedTokenGlobalPosition);
    for (int seatId : state.playerOnBoard) {
        if (!IsValidSeat(seatId)) continue;
        const auto& seat = state.allPlayers[static_cast<size_t>(seatId)];
        for (int t = 0; t < kTokensPerSeat; ++t) {
            const int index = seat.tokenPositions[static_cast<size_t>(t)];
            // Token positions are indices along the seat's own path, so they are converted to
            // global squares before tokens of different seats can be compared.
            if (GetGlobalPosition(storage, seatId, index) != movedTokenGlobalPosition) continue;
            if (seatId == state.currentPlayerTurn || isSafe) {
                result.together.push_back(TokenRef{seatId, t});
            } else if (isAllowToKillToken) {
                // When capturing is not allowed, another seat's token on an unsafe square enters
                // neither list.
                result.killed.push_back(TokenRef{seatId, t});
            }
        }
    }
    return result;
}

std::vector<StackSlot> PutTokensTogether(const std::vector<TokenRef>& tokens,
                                         const BoardTables& storage) {
    std::vector<StackSlot> slots;
    const size_t n = tokens.size();
    if (n == 1) {
        slots.push_back(StackSlot{tokens.front(), false, 1.0f, true, BoardPoint{}, "TSL_9"});
        return slots;
    }
    // Two tokens get 1 - 2/13, about 0.85, and four get about 0.69. An empty list passes through
    // and returns no slots.
    const float scale = 1.0f - static_cast<float>(n) / 13.0f;
    const std::vector<BoardPoint>* row = nullptr;
    // Row n - 2 serves n tokens. Testing n >= 2 first keeps the unsigned subtraction from wrapping
    // on an empty list, and the row length test keeps the index k below in range.
    if (n >= 2 && n - 2 < storage.TogetherAdjustmentPosition.size() &&
        storage.TogetherAdjustmentPosition[n - 2].size() >= n) {
        row = &storage.TogetherAdjustmentPosition[n - 2];
    }
    for (size_t k = 0; k < n; ++k) {
        StackSlot slot{tokens[k], true, scale, row != nullptr, BoardPoint{}, ""};
        if (row != nullptr) {
            slot.offset = (*row)[k];
            // Layers count from 1 in list order, so a stack of three uses TSL_1 to TSL_3.
            slot.sortingLayer = "TSL_" + std::to_string(k + 1);
        }
        slots.push_back(slot);
    }
    return slots;
}

}  // namespace ludo
