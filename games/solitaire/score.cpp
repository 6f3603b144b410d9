/*
 * Turns a finish time in seconds into an arcade score, or into a place among the stored best
 * times. The three places are separate integer prefs, which GetTopScore reads as one array and
 * SaveTopScore writes back together.
 */
#include "games/solitaire/score.h"

#include <cstdio>

#include "engine/prefs/prefs.h"
#include "games/solitaire/solite_game_data.h"

namespace solitaire {
namespace {

std::string TopKey(int place) { return kTopScoreKey + std::to_string(place); }

}  // namespace

ArcadeResult ComputeArcadeResult(int t) {
    constexpr int T = SoliteGameData::TIMERATE;
    // With T at 60, 100 seconds gives (180 - 100) * 100 = 8000 and 3 stars, and 150 seconds gives
    // (300 - 150) * 50 = 7500 and 2 stars.
    if (t < 2 * T) return {(3 * T - t) * 100, 3};
    if (t < 3 * T) return {(5 * T - t) * 50, 2};
    return {20 * T - t, 1};
}

void SaveTopScore(int time) {
    if (!engine::Prefs::HasKey(TopKey(1))) {
        for (int place = 1; place <= 3; ++place)
            engine::Prefs::SetInt(TopKey(place), kEmptyTopScore);
        return;
    }
    std::array<int, 3> top = GetTopScore();
    // A time equal to any best time does not enter, not even a lower place.
    for (int best : top)
        if (time == best) return;
    // The new time pushes slower ones down and the last drops out: 60 entered into 50, 70, 90
    // gives 50, 60, 70.
    if (time < top[0]) {
        top = {time, top[0], top[1]};
    } else if (time < top[1]) {
        top = {top[0], time, top[1]};
    } else if (time < top[2]) {
        top[2] = time;
    } else {
        return;
    }
    for (int place = 1; place <= 3; ++place)
        engine::Prefs::SetInt(TopKey(place), top[static_cast<size_t>(place - 1)]);
}

std::array<int, 3> GetTopScore() {
    std::array<int, 3> top{};
    for (int place = 1; place <= 3; ++place)
        top[static_cast<size_t>(place - 1)] = engine::Prefs::GetInt(TopKey(place), kEmptyTopScore);
    return top;
}

std::string FormatMoveText(int moves) { return "Move : " + std::to_string(moves); }

// Minutes do not roll over into hours: 3725 seconds reads "Time 62:05".
std::string FormatTimeText(int seconds) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "Time %02d:%02d", seconds / 60, seconds % 60);
    return buffer;
}

}  // namespace solitaire
