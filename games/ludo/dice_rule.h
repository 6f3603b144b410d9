#pragma once
// The dice value rule of a throw (`OfflineDiceHandler.TakeDicisionToGetDiceValueForOffline`).
#include <functional>

#include "games/ludo/board_state.h"

namespace ludo {

// A uniform draw from [minInclusive, maxExclusive); injected so games replay.
using RangeDraw = std::function<int(int minInclusive, int maxExclusive)>;

// No third 6 in a row; a seat with nothing on the board whose last two throws
// brought no 6 gets one. Updates the seat's history and returns the value.
int TakeDicisionToGetDiceValueForOffline(OfflinePlayerState& seat, const RangeDraw& draw);

bool IsValidDiceValue(int diceValue);

}  // namespace ludo
