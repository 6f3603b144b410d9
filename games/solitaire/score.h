#pragma once
// Pure logic of PlayGameController's result recording (SaveGame) and of the
// scene manager's SaveTopScore/GetTopScore: the arcade score and stars by
// time, the classic best three times ("TOP_SCOREKLONDIKE1".."3", 10000 =
// empty), and the play screen's move and clock texts.
#include <array>
#include <string>

namespace solitaire {

inline constexpr const char* kTopScoreKey = "TOP_SCOREKLONDIKE";
inline constexpr int kEmptyTopScore = 10000;

struct ArcadeResult {
    int Score = 0;
    int Star = 0;
    bool operator==(const ArcadeResult&) const = default;
};

ArcadeResult ComputeArcadeResult(int time);

// Enters `time` among the best three (a tie does not enter). When the first
// key is absent the three are created empty and nothing else happens.
void SaveTopScore(int time);
std::array<int, 3> GetTopScore();

std::string FormatMoveText(int moves);    // "Move : 12"
std::string FormatTimeText(int seconds);  // "Time 02:05"

}  // namespace solitaire
