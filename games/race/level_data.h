#pragma once
// The generated level lists (content: resources/race/level_data.json) and
// the tool that makes them from the stage catalogue.
#include <optional>
#include <string>
#include <vector>

#include "games/race/level.h"

namespace race {

struct StageInfo {
    int stageId = 0;
    StageDirection stageDirection = StageDirection::Straight;
};

struct LevelData {
    std::vector<Level> generatedLevelsWith2Stages;
    std::vector<Level> generatedLevelsWith3Stages;
    std::vector<Level> generatedLevelsWith2and3Stages;

    // The list the catalogue takes: by StageCountInLevel 2, 3, else mixed.
    std::vector<Level> GeneratedLevels() const;

    // The generator: 100 levels in each list, ids 0 to 99, drawn from the
    // stage catalogue with the global random source.
    void GenerateLevelData(const std::vector<StageInfo>& stages);

    std::string ToJson() const;
    // None (and a log line) for damaged text; bad records are skipped.
    static std::optional<LevelData> FromJson(const std::string& text);
};

// One stage id; the last turning direction is read and updated in place.
int GetNewStageIdForLevel(const std::vector<StageInfo>& stages, StageDirection& lastDirection);

}  // namespace race
