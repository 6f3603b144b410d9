/*
 * Plays a level on its model, without the engine. SolveField searches breadth first over the tiles
 * where the ball can rest, replays the path it found and starts again from the new tile. Slide
 * gives the motion for both the trial and the replay, so they cannot differ. The swipes do the job
 * but need not be the fewest.
 */
#pragma once
// Finds swipes that paint a whole field: from the ball's tile, the nearest
// slide (by slides) that paints something new, again and again.
#include <deque>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "games/maze/field_layout.h"

namespace maze {

struct SolverRun {
    std::vector<toolkit::EDirection> swipes;
    std::set<std::pair<int, int>> painted;
};

// Moves x and y in place up to the last free tile; paint, if given, also gets the starting tile.
// The direction must have a step, or a free tile would loop forever.
inline void Slide(const FieldModel& f, int& x, int& y, toolkit::EDirection d, std::set<std::pair<int, int>>* paint) {
    int dx, dy;
    StepOf(d, dx, dy);
    if (paint) paint->insert({x, y});
    while (f.IsFree(x + dx, y + dy)) {
        x += dx;
        y += dy;
        if (paint) paint->insert({x, y});
    }
}

// None when some free tile cannot be painted.
inline std::optional<SolverRun> SolveField(const FieldModel& f) {
    using toolkit::EDirection;
    const EDirection dirs[4] = {EDirection::Up, EDirection::Down, EDirection::Right, EDirection::Left};
    int x, y;
    if (!f.StartTile(x, y)) return std::nullopt;
    SolverRun run;
    run.painted.insert({x, y});
    // Each round paints at least one new tile, so the loop ends.
    while (static_cast<int>(run.painted.size()) < f.FreeCount()) {
        struct Node {
            int x, y;
            std::vector<EDirection> path;
        };
        std::deque<Node> queue{{x, y, {}}};
        std::set<std::pair<int, int>> seen{{x, y}};
        std::optional<std::vector<EDirection>> found;
        while (!queue.empty() && !found) {
            Node n = queue.front();
            queue.pop_front();
            for (EDirection d : dirs) {
                int ex = n.x, ey = n.y;
                std::set<std::pair<int, int>> cells;
                Slide(f, ex, ey, d, &cells);
                if (ex == n.x && ey == n.y) continue;
                bool paints = false;
                for (const auto& c : cells) paints = paints || !run.painted.count(c);
                std::vector<EDirection> path = n.path;
                path.push_back(d);
                if (paints) {
                    found = path;
                    break;
                }
                if (seen.insert({ex, ey}).second) queue.push_back({ex, ey, path});
            }
        }
        // Every resting tile in reach was tried and none leads to new paint.
        if (!found) return std::nullopt;
        for (EDirection d : *found) {
            Slide(f, x, y, d, &run.painted);
            run.swipes.push_back(d);
        }
    }
    return run;
}

}  // namespace maze
