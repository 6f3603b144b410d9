/*
 * Turns comma and dot separated strings into levels and id lists, and keeps the ordered catalogue
 * from which the next level is picked. Build replaces the list of levels, so RemoveExcluded has to
 * run after it to have a lasting effect. The completed ids are held apart from the levels:
 * LoadCompleted fills them, GetCurrentLevelData reads them and AddLevelToCompletedLevels extends
 * them.
 */
#include "games/race/level_catalogue.h"

#include <algorithm>
#include <cctype>

#include "engine/log/log.h"
#include "engine/math/random.h"

namespace race {

// Surrounding whitespace and one leading sign are accepted; an empty text, a lone sign or any
// other character gives no value.
std::optional<int> ParseInt(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    if (begin == end) return std::nullopt;
    size_t i = begin;
    if (text[i] == '-' || text[i] == '+') ++i;
    if (i == end) return std::nullopt;
    long long value = 0;
    for (; i < end; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
        value = value * 10 + (text[i] - '0');
        // Checking inside the loop keeps a long run of digits from overflowing the wider type. The
        // limit is one above the largest int so that -2147483648 still gets through; the positive
        // form is refused after the sign is applied.
        if (value > 2147483648LL) return std::nullopt;
    }
    if (text[begin] == '-') value = -value;
    if (value > 2147483647LL || value < -2147483648LL) return std::nullopt;
    return static_cast<int>(value);
}

// The result has at least one element, and empty fields are kept: "a,,b" gives three fields and an
// empty text gives one empty field.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return out;
}

FirebaseLevels ParseLevelInfo(const std::string& levelInfo) {
    FirebaseLevels result;
    for (const std::string& row : Split(levelInfo, ',')) {
        const std::vector<std::string> fields = Split(row, '.');
        Level level;
        level.levelType = LevelType::NormalLevel;
        // The row "7.3.12" becomes level 7 with stages 3 and 12. A row without a dot is still
        // added, but keeps kUnsetLevelId and has no stages. Stage fields that are not numbers are
        // dropped without a log line.
        if (fields.size() > 1)
            if (auto id = ParseInt(fields[0])) level.levelId = *id;
        for (size_t i = 1; i < fields.size(); ++i)
            if (auto id = ParseInt(fields[i])) level.obstacleIds.push_back(*id);
        result.levels.push_back(std::move(level));
    }
    return result;
}

std::vector<int> ParseIdList(const std::string& text, const std::string& errorPrefix) {
    std::vector<int> out;
    // Split would return one empty field for an empty text, which would then be logged as a bad
    // id.
    if (text.empty()) return out;
    for (const std::string& field : Split(text, ',')) {
        if (auto id = ParseInt(field))
            out.push_back(*id);
        else
            engine::Log::Warning(errorPrefix + field);
    }
    return out;
}

void LevelCatalogue::Build(const std::vector<Level>& generated, const FirebaseLevels& table,
                           const std::vector<int>& order, bool fromRandom) {
    allLevels = generated;
    AddFireBaseLevels(table, order, fromRandom);
}

void LevelCatalogue::AddFireBaseLevels(const FirebaseLevels& table, const std::vector<int>& order,
                                       bool fromRandom) {
    // The pointers refer to rows inside the table, which is not changed here, so they stay valid
    // while allLevels grows. An id with no row is kept as null so that the ids after it hold their
    // positions.
    std::vector<const Level*> listed;
    for (int id : order) {
        const Level* found = nullptr;
        for (const Level& level : table.levels)
            if (level.levelId == id) {
                found = &level;
                break;
            }
        listed.push_back(found);
    }
    for (size_t i = 0; i < listed.size(); ++i) {
        if (!listed[i]) continue;
        // A missing row or a short generated list would put the position past
        // the end; such a level joins at the end instead.
        const size_t wanted = fromRandom ? i + 100 : i;
        // Since i rises with each listed id, the inserted levels stay in list order: with 100
        // generated levels and fromRandom, two found rows land at 100 and 101. Without it they go
        // to the front.
        const size_t at = std::min(wanted, allLevels.size());
        allLevels.insert(allLevels.begin() + static_cast<std::ptrdiff_t>(at), *listed[i]);
    }
}

void LevelCatalogue::LoadCompleted(const std::string& stored) {
    completedLevelIds = ParseIdList(stored, "Completed level id error : ");
}

void LevelCatalogue::RemoveExcluded(const std::string& excludedIds) {
    // All levels with the id go, so a generated level and a table row that share an id are both
    // removed.
    for (int id : ParseIdList(excludedIds, "Excluded level id error : "))
        std::erase_if(allLevels, [id](const Level& l) { return l.levelId == id; });
}

std::optional<Level> LevelCatalogue::GetCurrentLevelData() const {
    if (allLevels.empty()) {
        engine::Log::Warning("There is no levels");
        return std::nullopt;
    }
    for (const Level& level : allLevels)
        if (std::find(completedLevelIds.begin(), completedLevelIds.end(), level.levelId) ==
            completedLevelIds.end())
            return level;
    // The upper bound of Range is exclusive, so the size itself is never used as an index. The
    // empty case has already returned above.
    return allLevels[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(allLevels.size())))];
}

std::optional<Level> LevelCatalogue::GetLevelWithID(int id) const {
    for (const Level& level : allLevels)
        if (level.levelId == id) return level;
    return std::nullopt;
}

// The list is joined in the form that LoadCompleted reads back: {-1} with level 4 added gives
// "-1,4". Ids are not checked for repeats. The caller has to store the returned text, as only the
// list in memory changes here.
std::string LevelCatalogue::AddLevelToCompletedLevels(int levelId) {
    completedLevelIds.push_back(levelId);
    std::string stored;
    for (size_t i = 0; i < completedLevelIds.size(); ++i) {
        if (i > 0) stored += ",";
        stored += std::to_string(completedLevelIds[i]);
    }
    return stored;
}

}  // namespace race
