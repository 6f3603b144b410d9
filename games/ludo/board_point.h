#pragma once
// A position in board units: the local space of the board object.

namespace ludo {

struct BoardPoint {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

}  // namespace ludo
