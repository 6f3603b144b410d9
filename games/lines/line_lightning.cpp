/*
 * Finds the cells at the extremes of x and y in one pass, then tests each axis separately.
 */
#include "games/lines/line_lightning.h"

namespace lines {

LineLightnings FindLineLightnings(const std::vector<engine::Vector3>& positions) {
    LineLightnings out;
    if (positions.size() <= 5) return out;
    size_t minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (size_t i = 1; i < positions.size(); ++i) {
        if (positions[i].x < positions[minX].x) minX = i;
        if (positions[i].x > positions[maxX].x) maxX = i;
        if (positions[i].y < positions[minY].y) minY = i;
        if (positions[i].y > positions[maxY].y) maxY = i;
    }
    // Six cells 2.5 apart in a row span 12.5 and get one bolt; on a diagonal with that step on
    // both axes they get two. A span of exactly 10 gets none.
    if (positions[maxX].x - positions[minX].x > 10.0f) {
        out.bolts.emplace_back(positions[minX], positions[maxX]);
    }
    if (positions[maxY].y - positions[minY].y > 10.0f) {
        out.bolts.emplace_back(positions[minY], positions[maxY]);
    }
    if (!out.bolts.empty()) out.soundSlot = 4;
    return out;
}

}  // namespace lines
