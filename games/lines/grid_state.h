#pragma once
// `LinesGrid.GridState`: what a tap on a cell means. The board component will
// alias this as its nested `GridState`.

namespace lines {

enum class GridState : int {
    balls = 0,      // normal play
    teleport1 = 1,  // teleport armed, waiting for the ball to send
    teleport2 = 2,  // ball chosen, waiting for its destination
};

}  // namespace lines
