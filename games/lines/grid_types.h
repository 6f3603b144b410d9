#pragma once
// Cells, positions, paths and lines as the board and the path search share them.
#include <array>
#include <deque>
#include <optional>
#include <vector>

#include "games/lines/lines_ball.h"

namespace lines {

// A cell coordinate as a two-element [x, y] array.
using GridPos = std::array<int, 2>;
// Cells travelled, first-in first-out: the ball's cell first, the destination last.
using Path = std::deque<GridPos>;
// One straight run of same-coloured balls, cells in scan order.
using Line = std::vector<GridPos>;
using Lines = std::vector<Line>;

// The board's cells (`LinesGridPoint[sizeX, sizeY]`), indexed [x, y]; each holds
// at most one ball.
class LinesCells {
  public:
    LinesCells() = default;
    LinesCells(int sizeX, int sizeY)
        : sizeX_(sizeX < 0 ? 0 : sizeX),
          sizeY_(sizeY < 0 ? 0 : sizeY),
          cells_(static_cast<size_t>(sizeX_) * static_cast<size_t>(sizeY_)) {}

    int SizeX() const { return sizeX_; }
    int SizeY() const { return sizeY_; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < sizeX_ && y < sizeY_; }
    bool Contains(GridPos p) const { return Contains(p[0], p[1]); }

    std::optional<LinesBallData>& At(int x, int y) { return cells_[Index(x, y)]; }
    const std::optional<LinesBallData>& At(int x, int y) const { return cells_[Index(x, y)]; }
    std::optional<LinesBallData>& At(GridPos p) { return At(p[0], p[1]); }
    const std::optional<LinesBallData>& At(GridPos p) const { return At(p[0], p[1]); }

  private:
    size_t Index(int x, int y) const {
        return static_cast<size_t>(x) * static_cast<size_t>(sizeY_) + static_cast<size_t>(y);
    }

    int sizeX_ = 0;
    int sizeY_ = 0;
    std::vector<std::optional<LinesBallData>> cells_;
};

}  // namespace lines
