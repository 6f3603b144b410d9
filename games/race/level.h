#pragma once
// The race's level record: an ordered list of stage ids that the track
// builder turns into a track.
#include <utility>
#include <vector>

#include "engine/core/field_traits.h"

namespace race {

enum class LevelType { NormalLevel = 0, BonusLevel = 1, TestLevel = 2 };
enum class StageDirection { Straight = 0, Right = 1, Left = 2 };

inline constexpr int kUnsetLevelId = -1000000;

struct Level {
    using IsRecord = void;
    int levelId = kUnsetLevelId;
    std::vector<int> obstacleIds;
    LevelType levelType = LevelType::NormalLevel;

    template <typename V>
    void Visit(V&& v) {
        v("levelId", levelId);
        v("obstacleIds", obstacleIds);
        v("levelType", levelType);
    }

    bool operator==(const Level&) const = default;
};

// The rows parsed from the level table.
struct FirebaseLevels {
    std::vector<Level> levels;
};

}  // namespace race

namespace engine {
template <>
struct EnumNames<race::LevelType> {
    static const std::vector<std::pair<const char*, race::LevelType>>& Table() {
        using L = race::LevelType;
        static const std::vector<std::pair<const char*, L>> t{
            {"NormalLevel", L::NormalLevel}, {"BonusLevel", L::BonusLevel}, {"TestLevel", L::TestLevel}};
        return t;
    }
};
}  // namespace engine
