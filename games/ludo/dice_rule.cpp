/*
 * Chooses a dice value from a seat's last two throws and its token positions, drawing from the
 * supplied random source unless a 6 is forced.
 */
#include "games/ludo/dice_rule.h"

#include <algorithm>

#include "engine/log/log.h"

namespace ludo {
namespace {

// Always returns a value inside the half-open range, even with a missing or faulty source, so
// callers need no check of their own.
int Draw(const RangeDraw& draw, int minInclusive, int maxExclusive) {
    if (!draw) {
        engine::Log::Error("Dice: no random source, throwing the lowest value");
        return minInclusive;
    }
    const int value = draw(minInclusive, maxExclusive);
    if (value < minInclusive || value >= maxExclusive) {
        // A faulty source must not put an impossible face on the dice.
        engine::Log::Error(engine::Concat("Dice: random source gave ", value, " outside [",
                                          minInclusive, ", ", maxExclusive, ")"));
        return std::clamp(value, minInclusive, maxExclusive - 1);
    }
    return value;
}

}  // namespace

bool IsValidDiceValue(int diceValue) { return diceValue >= 1 && diceValue <= 6; }

int TakeDicisionToGetDiceValueForOffline(OfflinePlayerState& seat, const RangeDraw& draw) {
    const int h0 = seat.last2DiceValueArray[0];
    const int h1 = seat.last2DiceValueArray[1];
    int value = 0;
    if (h0 == 6 && h1 == 6) {
        value = Draw(draw, 1, 6);
    } else if (CheckIsAllTokenAtHomeOrAtFinalPos(seat) && h0 != -1 && h0 != 6 && h1 != 6) {
        value = 6;
    } else {
        value = Draw(draw, 1, 7);
    }
    // The older throw is dropped: with history {3, 5} and no token on the board, the seat gets 6
    // and the history becomes {5, 6}.
    seat.last2DiceValueArray = {h1, value};
    return value;
}

}  // namespace ludo
