#pragma once
// The ordered level catalogue: the built-in level table, the generated
// levels and the level list, less the excluded ids; and which level to race.
#include <optional>
#include <string>
#include <vector>

#include "games/race/level.h"

namespace race {

// A whole number as the tuning strings write it; none for anything else.
std::optional<int> ParseInt(const std::string& text);
std::vector<std::string> Split(const std::string& text, char separator);

// The level table: rows split on ',', fields on '.'.
FirebaseLevels ParseLevelInfo(const std::string& levelInfo);
// A comma list of ids; bad fields are logged with `errorPrefix` and skipped.
std::vector<int> ParseIdList(const std::string& text, const std::string& errorPrefix);

class LevelCatalogue {
public:
    std::vector<Level> allLevels;
    std::vector<int> completedLevelIds;

    // Steps of the start-up: the generated levels, then the listed table
    // rows inserted in order (from position 100 with `fromRandom`), clamped
    // to the catalogue's size.
    void Build(const std::vector<Level>& generated, const FirebaseLevels& table,
               const std::vector<int>& order, bool fromRandom);
    void AddFireBaseLevels(const FirebaseLevels& table, const std::vector<int>& order,
                           bool fromRandom);
    // "CompletedLevels" as stored, default "-1".
    void LoadCompleted(const std::string& stored);
    void RemoveExcluded(const std::string& excludedIds);

    // The first level not completed; a random one when all are; none (and a
    // log line) for an empty catalogue.
    std::optional<Level> GetCurrentLevelData() const;
    std::optional<Level> GetLevelWithID(int id) const;
    // Appends the id and returns the stored form of the whole list.
    std::string AddLevelToCompletedLevels(int levelId);
};

}  // namespace race
