#pragma once
// One move proposed by the Hint button.
#include <vector>

#include "games/solitaire/layout.h"

namespace solitaire {

struct Hint {
    int Index = 0;                // first card of the run in its column (0 for the waste)
    int Collum = 0;               // source column (0 for the waste)
    std::vector<int> ListDes;     // every useful destination, in target order
    std::vector<Point3> ListPos;  // one place per destination
    std::vector<int> ListCard;    // the moving values, bottom first

    bool operator==(const Hint&) const = default;
};

}  // namespace solitaire
