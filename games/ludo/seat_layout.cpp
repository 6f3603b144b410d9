/*
 * Computes the board turn for a colour, the scene slot of a seat and the ranking of all seats,
 * without keeping any state.
 */
#include "games/ludo/seat_layout.h"

#include <algorithm>

namespace ludo {

BoardTurn TurnForColor(const std::string& color) {
    if (color == "B") return {-90, 3};
    if (color == "G") return {-180, 2};
    if (color == "Y") return {-270, 1};
    return {};
}

// With "G" the shift is 2, so seat 3 takes slot (3 + 2) % 4 = 1. Seats must not be negative, as %
// keeps the sign.
int SceneSlot(int seat, const BoardTurn& turn) { return (seat + turn.shift) % 4; }

bool AllButOneWon(const std::vector<int>& winners, int seats) {
    return seats >= 2 && static_cast<int>(winners.size()) >= seats - 1;
}

std::vector<int> FinishingOrder(const std::vector<int>& winners, int seats) {
    std::vector<int> order;
    // Repeated or out-of-range winners are dropped, so each seat is ranked once: {2, 2, 5} with 4
    // seats gives 2, 0, 1, 3.
    for (int w : winners)
        if (w >= 0 && w < seats && std::find(order.begin(), order.end(), w) == order.end()) order.push_back(w);
    for (int seat = 0; seat < seats; ++seat)
        if (std::find(order.begin(), order.end(), seat) == order.end()) order.push_back(seat);
    return order;
}

}  // namespace ludo
