/*
 * Draws random levels from the stage catalogue, writes them out as JSON and drops damaged records
 * after loading. GenerateLevelData builds each level in two steps: BuildStages picks ids so that
 * turns alternate, then SwapPass reorders stages of equal direction. The three lists hold levels
 * of two stages, of three, and of a random choice of the two; GeneratedLevels returns a copy of
 * one of them, chosen by the StageCountInLevel setting.
 */
#include "games/race/level_data.h"

#include <algorithm>

#include "engine/data/json.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "games/race/tuning.h"

namespace race {

std::vector<Level> LevelData::GeneratedLevels() const {
    if (FirebaseController::StageCountInLevel == 2) return generatedLevelsWith2Stages;
    if (FirebaseController::StageCountInLevel == 3) return generatedLevelsWith3Stages;
    return generatedLevelsWith2and3Stages;
}

int GetNewStageIdForLevel(const std::vector<StageInfo>& stages, StageDirection& lastDirection) {
    if (stages.empty()) return 0;
    // A catalogue of turns of one direction only would never end.
    bool anyUsable = false;
    // A stage is usable if it is straight or turns another way than the last turn. If none is, the
    // first stage is returned and lastDirection stays as it was.
    for (const StageInfo& s : stages)
        if (s.stageDirection == StageDirection::Straight || s.stageDirection != lastDirection)
            anyUsable = true;
    if (!anyUsable) return stages.front().stageId;
    // Draws are repeated until one fits. A straight stage leaves lastDirection alone, so after a
    // right turn and a straight the next turn still has to be a left one.
    while (true) {
        const StageInfo& s =
            stages[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(stages.size())))];
        if (s.stageDirection == StageDirection::Straight) return s.stageId;
        if (s.stageDirection != lastDirection) {
            lastDirection = s.stageDirection;
            return s.stageId;
        }
    }
}

namespace {

StageDirection DirectionOf(const std::vector<StageInfo>& stages, int id) {
    for (const StageInfo& s : stages)
        if (s.stageId == id) return s.stageDirection;
    // An id that is not in the catalogue counts as straight.
    return StageDirection::Straight;
}

std::vector<int> BuildStages(const std::vector<StageInfo>& stages, int count) {
    // The direction starts afresh for each level. Straight as the starting value lets the first
    // turn go either way.
    StageDirection last = StageDirection::Straight;
    std::vector<int> ids;
    for (int i = 0; i < count; ++i) ids.push_back(GetNewStageIdForLevel(stages, last));
    return ids;
}

// Swaps an early stage with the first later one of the same direction. The sequence of directions
// is therefore unchanged and the alternation from BuildStages survives; only the ids move. Stages
// 4 (straight), 7 (right), 9 (straight) become 9, 7, 4.
void SwapPass(const std::vector<StageInfo>& stages, std::vector<int>& ids) {
    const int count = static_cast<int>(ids.size());
    // Halving the count limits levels of two or three stages to index 0; index 1 takes part only
    // from four stages up.
    for (int index = 0; index < 2 && index < count / 2; ++index) {
        const StageDirection dir = DirectionOf(stages, ids[static_cast<size_t>(index)]);
        for (int j = index + 1; j < count; ++j)
            if (DirectionOf(stages, ids[static_cast<size_t>(j)]) == dir) {
                std::swap(ids[static_cast<size_t>(index)], ids[static_cast<size_t>(j)]);
                break;
            }
    }
}

Level MakeLevel(int id, std::vector<int> ids) {
    Level level;
    level.levelId = id;
    level.obstacleIds = std::move(ids);
    return level;
}

}  // namespace

void LevelData::GenerateLevelData(const std::vector<StageInfo>& stages) {
    engine::Log::Info("Generating Level Data");
    generatedLevelsWith2Stages.clear();
    generatedLevelsWith3Stages.clear();
    generatedLevelsWith2and3Stages.clear();
    for (int i = 0; i < 100; ++i) {
        engine::Log::Info("--------New Level Data Creating--------");
        std::vector<int> two = BuildStages(stages, 2);
        std::vector<int> three = BuildStages(stages, 3);
        // Range(0, 2) gives 0 or 1, so this list mixes levels of three and two stages. The draw
        // comes after those for the other two lists, and changing this order changes what a given
        // random sequence produces.
        std::vector<int> mixed = BuildStages(stages, engine::Random::Range(0, 2) == 0 ? 3 : 2);
        SwapPass(stages, two);
        SwapPass(stages, three);
        SwapPass(stages, mixed);
        // The same id i is used in all three lists, so an id identifies a level only within its
        // own list.
        generatedLevelsWith2Stages.push_back(MakeLevel(i, std::move(two)));
        generatedLevelsWith3Stages.push_back(MakeLevel(i, std::move(three)));
        generatedLevelsWith2and3Stages.push_back(MakeLevel(i, std::move(mixed)));
        engine::Log::Info("\n --------END OF LEVEL--------");
    }
}

std::string LevelData::ToJson() const {
    // One level a line, so the content file reads as a table.
    std::string out = "{\n";
    // These names match the ones LevelData::Visit uses, so a renamed field has to be changed in
    // both places.
    const std::pair<const char*, const std::vector<Level>*> lists[] = {
        {"generatedLevelsWith2Stages", &generatedLevelsWith2Stages},
        {"generatedLevelsWith3Stages", &generatedLevelsWith3Stages},
        {"generatedLevelsWith2and3Stages", &generatedLevelsWith2and3Stages}};
    for (size_t k = 0; k < 3; ++k) {
        out += std::string(" \"") + lists[k].first + "\": [\n";
        const std::vector<Level>& levels = *lists[k].second;
        for (size_t i = 0; i < levels.size(); ++i) {
            // Only the id and the stages are written. The level type is left out; generated levels
            // all have the default NormalLevel.
            engine::json::Value row = {{"levelId", levels[i].levelId},
                                       {"obstacleIds", levels[i].obstacleIds}};
            // The last row of a list, like the last list below, gets no comma, as JSON does not
            // allow a trailing one.
            out += "  " + engine::json::WriteCompact(row) + (i + 1 < levels.size() ? ",\n" : "\n");
        }
        out += k < 2 ? " ],\n" : " ]\n";
    }
    return out + "}\n";
}

void LevelData::OnLoaded() {
    for (auto* list : {&generatedLevelsWith2Stages, &generatedLevelsWith3Stages, &generatedLevelsWith2and3Stages}) {
        const size_t before = list->size();
        // The remaining levels keep their order. One warning is logged for each list that lost
        // records, with the number removed.
        list->erase(std::remove_if(list->begin(), list->end(),
                                   [](const Level& l) { return l.levelId == kUnsetLevelId || l.obstacleIds.empty(); }),
                    list->end());
        if (list->size() != before)
            engine::Log::Warning("LevelData: skipped " + std::to_string(before - list->size()) + " damaged levels in " +
                                 path());
    }
}

}  // namespace race
