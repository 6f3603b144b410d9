#pragma once
// One throw of the current seat from dice to hand-over, without the scene's
// waits: what the components do over a few frames, run in one call.
#include <functional>
#include <optional>
#include <vector>

#include "games/ludo/ludo_rules.h"

namespace ludo {

// A local seat's pick among the offered tokens (id order).
using TokenChooser = std::function<int(const LudoRules& rules, const std::vector<int>& offered)>;

struct ThrowRecord {
    int playerId = -1;
    int diceValue = 0;
    MovableTokenResult movable;
    std::optional<TokenMoveOutcome> move;
    TurnNext next = TurnNext::ChangeTurn;
};

// Throws, moves the automatic, computer's or chosen token, and applies the
// hand-over. A local choice that is not offered falls back to the first
// offered token. Without a chooser local seats choose like the computer.
ThrowRecord PlayThrow(LudoRules& rules, const RangeDraw& draw,
                      const TokenChooser& chooseForLocal = nullptr);

}  // namespace ludo
