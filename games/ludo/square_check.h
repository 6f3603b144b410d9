#pragma once
// What stands on a square after a landing (`OfflineGamePlayManager.CheckTokenOnSameSquare`)
// and how a stack is laid out (`PutTokensTogether`).
#include <string>
#include <vector>

#include "games/ludo/board_point.h"
#include "games/ludo/board_state.h"
#include "games/ludo/board_tables.h"

namespace ludo {

struct SquareCheckResult {
    // Tokens that share the square, seats in turn order, tokens in id order.
    std::vector<TokenRef> together;
    // Tokens of other seats on an unsafe square; captured when allowed.
    std::vector<TokenRef> killed;
};

// Tokens of the current seat stack anywhere; other seats share only safe
// squares, and on an unsafe one every token of theirs is captured when
// `isAllowToKillToken`. The yard is no square: -1 finds nothing.
SquareCheckResult CheckTokenOnSameSquare(const LudoBoardState& state, const BoardTables& storage,
                                         int movedTokenGlobalPosition, bool isAllowToKillToken);

struct StackSlot {
    TokenRef token;
    bool isTokenTogetherOnSameSquare = false;
    float scale = 1.0f;
    // False when the stack is larger than any offset row: offset and draw
    // layer stay as they were.
    bool hasLayout = true;
    BoardPoint offset;
    std::string sortingLayer;
};

// One token stands alone at full scale; n of 2 or more shrink to 1 - n/13 and
// take the offsets of the row for n.
std::vector<StackSlot> PutTokensTogether(const std::vector<TokenRef>& tokens,
                                         const BoardTables& storage);

}  // namespace ludo
