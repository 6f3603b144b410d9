#pragma once
// The generated level lists, a data asset (content: data/race/LevelData.json),
// and the tool that makes them from the stage catalogue.
#include <string>
#include <vector>

#include "engine/core/data_asset.h"
#include "games/race/level.h"

namespace race {

struct StageInfo {
    int stageId = 0;
    StageDirection stageDirection = StageDirection::Straight;
};

struct LevelData : engine::DataAsset {
    std::vector<Level> generatedLevelsWith2Stages;
    std::vector<Level> generatedLevelsWith3Stages;
    std::vector<Level> generatedLevelsWith2and3Stages;

    template <typename V>
    void Visit(V&& v) {
        v("generatedLevelsWith2Stages", generatedLevelsWith2Stages);
        v("generatedLevelsWith3Stages", generatedLevelsWith3Stages);
        v("generatedLevelsWith2and3Stages", generatedLevelsWith2and3Stages);
    }
    // Drops the damaged records (no id or no stages), with a log line each.
    void OnLoaded() override;

    // The list the catalogue takes: by StageCountInLevel 2, 3, else mixed.
    std::vector<Level> GeneratedLevels() const;

    // The generator: 100 levels in each list, ids 0 to 99, drawn from the
    // stage catalogue with the global random source.
    void GenerateLevelData(const std::vector<StageInfo>& stages);

    // The content file: one level a line, so it reads as a table.
    std::string ToJson() const;
};

// One stage id; the last turning direction is read and updated in place.
int GetNewStageIdForLevel(const std::vector<StageInfo>& stages, StageDirection& lastDirection);

}  // namespace race
