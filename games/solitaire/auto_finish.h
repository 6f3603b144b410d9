#pragma once
// Where the auto-finish sends every remaining card: all stock, waste and
// tableau cards in ascending value, each to the foundation of its suit.
#include <vector>

#include "games/solitaire/table_columns.h"

namespace solitaire {

struct AutoFinishMove {
    int value = 0;
    int foundation = 0;  // 7..10
    bool operator==(const AutoFinishMove&) const = default;
};

// `remaining` are the stock, waste and tableau cards in any order. A suit that
// has no foundation yet takes the first foundation not claimed by any suit, so
// suits never mix even when the offer is accepted with a foundation empty.
std::vector<AutoFinishMove> PlanAutoFinish(const TableColumns& table, std::vector<int> remaining);

}  // namespace solitaire
