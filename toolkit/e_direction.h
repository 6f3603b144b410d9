#pragma once
#include <cstdint>

namespace toolkit {

// Swipe and move directions.
enum class EDirection : int32_t { Up = 0, Down = 1, Right = 2, Left = 3, None = 4 };

}  // namespace toolkit
