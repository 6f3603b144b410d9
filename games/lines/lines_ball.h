#pragma once
// What a cell of the board can hold: a ball's colour and its state. The scene's
// `LinesBall` shows these; the rules read and change only this data.
#include <cstdint>

namespace lines {

enum class LinesBallState : int {
    Origin = 0,  // preview ball: announces where a ball will grow; its cell counts as free
    Normal = 1,  // grown ball
    Stay = 2,    // resting after a move, a placement or a deselection
    Selected = 3,
    Destroy = 4,  // on its way out; never stands in a cell
};

enum class LinesBallType : int {
    red = 0,
    green = 1,
    blue = 2,
    yellow = 3,
    brown = 4,
    biruza = 5,
    violet = 6,
};

inline constexpr int kBallTypeCount = 7;

struct LinesBallData {
    LinesBallType type = LinesBallType::red;
    LinesBallState state = LinesBallState::Normal;

    bool IsPreview() const { return state == LinesBallState::Origin; }
    friend bool operator==(const LinesBallData&, const LinesBallData&) = default;
};

constexpr int ToInt(LinesBallState s) { return static_cast<int>(s); }
constexpr int ToInt(LinesBallType t) { return static_cast<int>(t); }

}  // namespace lines
