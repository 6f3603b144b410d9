#pragma once
// The lightning across a long removed line (`LinesGrid.RemoveLine`): the
// component passes the world positions of the line's cells and spawns what
// this returns, then plays the line sound slot it names.
#include <utility>
#include <vector>

#include "engine/math/vector.h"

namespace lines {

struct LineLightnings {
    // From the smallest to the largest x, then from the smallest to the largest y.
    std::vector<std::pair<engine::Vector3, engine::Vector3>> bolts;
    // Board sound slot: 4 with a lightning, else 3.
    int soundSlot = 3;
};

// Lines of more than five cells get a bolt along each axis they span by more
// than 10 units; ties go to the first cell.
LineLightnings FindLineLightnings(const std::vector<engine::Vector3>& positions);

}  // namespace lines
