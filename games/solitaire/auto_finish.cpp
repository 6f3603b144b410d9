/*
 * Plans the moves without changing the table: it notes which suit each foundation holds, sorts its
 * own copy of the remaining cards and gives each one a column in that order.
 */
#include "games/solitaire/auto_finish.h"

#include <algorithm>
#include <array>

#include "games/solitaire/card.h"

namespace solitaire {

std::vector<AutoFinishMove> PlanAutoFinish(const TableColumns& table, std::vector<int> remaining) {
    // The suit each foundation holds, read from its bottom card; -1 when empty.
    std::array<int, SoliteGameData::DESTINATION> suitOf{};
    for (int i = 0; i < SoliteGameData::DESTINATION; ++i) {
        const auto& f = table.Collums[static_cast<size_t>(kFirstFoundation + i)];
        suitOf[static_cast<size_t>(i)] = f.empty() ? -1 : Suit(f.front());
    }
    // Values are rank * 4 + suit, so sorting puts all Aces (0..3) before the twos (4..7) and each
    // suit reaches its foundation in rising rank.
    std::sort(remaining.begin(), remaining.end());
    std::vector<AutoFinishMove> moves;
    moves.reserve(remaining.size());
    for (int v : remaining) {
        auto it = std::find(suitOf.begin(), suitOf.end(), Suit(v));
        // With bottom suits {2, -1, -1, -1}, card 1 of suit 1 claims the second foundation, column
        // 8. Recording the claim sends card 5, of the same suit, there too.
        if (it == suitOf.end()) it = std::find(suitOf.begin(), suitOf.end(), -1);
        if (it == suitOf.end()) it = suitOf.begin();  // unreachable with 52 distinct cards
        *it = Suit(v);
        moves.push_back({v, kFirstFoundation + static_cast<int>(it - suitOf.begin())});
    }
    return moves;
}

}  // namespace solitaire
