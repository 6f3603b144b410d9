#pragma once
// The race's level record: an ordered list of stage ids that the track
// builder turns into a track.
#include <vector>

namespace race {

enum class LevelType { NormalLevel = 0, BonusLevel = 1, TestLevel = 2 };
enum class StageDirection { Straight = 0, Right = 1, Left = 2 };

inline constexpr int kUnsetLevelId = -1000000;

struct Level {
    int levelId = kUnsetLevelId;
    std::vector<int> obstacleIds;
    LevelType levelType = LevelType::NormalLevel;

    bool operator==(const Level&) const = default;
};

// The rows parsed from the level table.
struct FirebaseLevels {
    std::vector<Level> levels;
};

}  // namespace race
