#pragma once
// Points for the balls removed in one go (`LinesGame.IncScore`).
#include <cstdint>

namespace lines {

// n x (n - 4), plus a quarter of that per 500 points once the score before the
// removal has reached 300 (computed in single precision, cut toward zero).
int64_t ScoreGain(int ballsCount, int64_t scoreBefore);

}  // namespace lines
