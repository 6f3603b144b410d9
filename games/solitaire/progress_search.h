#pragma once
// Can the table still make progress: is there any sequence of legal moves
// that turns a face-down card up, puts a card on the foundations beyond the
// count they hold now, or plays a card of the waste. Moves that only shuffle
// face-up runs between columns, or take foundation cards back down, are
// searched through but are not progress on their own. The lose test is the
// negation of this, asked only once the stock is empty.
#include <vector>

#include "games/solitaire/solite_game_data.h"
#include "games/solitaire/table_columns.h"

namespace solitaire {

// Waste positions (0 the first card drawn) that a pass through the stock can
// bring to the top: every one in draw-one mode; in draw-three mode every
// third, and the last one or two that come one per tap.
bool WastePositionReachable(eModeDraw mode, int index, int wasteLength);

// Searches every table reachable by tableau and foundation moves. A search
// that meets its bound of explored tables answers true: it never calls a
// live game lost.
bool CanStillProgress(const TableColumns& table, const std::vector<int>& waste, eModeDraw mode);

}  // namespace solitaire
