#include "games/lines/lines_score.h"

#include <cmath>

namespace lines {
namespace {

// The bonus is a float product; cut it without leaving the integer range.
int64_t CutToInt64(float value) {
    if (!(value > -9.2e18f)) return value != value ? 0 : INT64_MIN;
    if (!(value < 9.2e18f)) return INT64_MAX;
    return static_cast<int64_t>(std::trunc(value));
}

}  // namespace

int64_t ScoreGain(int ballsCount, int64_t scoreBefore) {
    const int64_t n = ballsCount;
    const int64_t base = n * (n - 4);
    int64_t bonus = 0;
    if (scoreBefore >= 300) {
        const int64_t steps = (scoreBefore - 300) / 500 + 1;
        bonus = CutToInt64(static_cast<float>(steps) * 0.25f * static_cast<float>(base));
    }
    return base + bonus;
}

}  // namespace lines
