/*
 * Converts arcade progress between its stored text and a table of level records, and moves the
 * player through that table. Loading accepts a text only if it parses and has the expected maps
 * and levels; otherwise a new player's text takes its place. A win updates the record, unlocks the
 * level after it, saves, and then selects the next level. Levels are passed around as global
 * 0-based numbers, from which map and box are derived by LevelPerMap.
 */
#include "games/solitaire/level_progress.h"

#include <algorithm>
#include <charconv>

#include "engine/log/log.h"
#include "engine/prefs/prefs.h"

namespace solitaire {
namespace {

// The whole text must be one number: "12x" stops at the x and is refused, as is a value outside
// the int range. Eleven characters are enough for the longest int, "-2147483648".
std::optional<int> ParseNumber(std::string_view s) {
    if (s.empty() || s.size() > 11 || s[0] == '+') return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// Splits at the first two dashes only, so a third one stays with the score: "1-1--300" gives
// unlocked 1, one star and score -300. The level number comes from the item's position, not from
// the text.
std::optional<MapData> ParseItem(std::string_view item, int level) {
    const size_t first = item.find('-');
    if (first == std::string_view::npos) return std::nullopt;
    const size_t second = item.find('-', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    const auto unlocked = ParseNumber(item.substr(0, first));
    const auto stars = ParseNumber(item.substr(first + 1, second - first - 1));
    const auto score = ParseNumber(item.substr(second + 1));
    if (!unlocked || !stars || !score || *unlocked < 0 || *stars < 0) return std::nullopt;
    return MapData{level, *stars, *score, *unlocked == 0};
}

}  // namespace

std::string CreateNewDataUser(int mapNumber, int levelPerMap) {
    std::string text;
    for (int m = 0; m < mapNumber; ++m) {
        text += '*';
        // Two maps of two levels give "*+1-0-0+0-0-0*+0-0-0+0-0-0".
        for (int l = 0; l < levelPerMap; ++l) text += (m == 0 && l == 0) ? "+1-0-0" : "+0-0-0";
    }
    return text;
}

std::string WriteUserData(const MapTable& maps) {
    std::string text;
    // Map numbers are not written. The ascending order of std::map carries them, and ParseUserData
    // counts them again from 1.
    for (const auto& [map, levels] : maps) {
        text += '*';
        for (const MapData& d : levels) {
            text += '+';
            text += d.IsLock ? '0' : '1';
            text += '-' + std::to_string(d.Star) + '-' + std::to_string(d.Score);
        }
    }
    return text;
}

std::optional<MapTable> ParseUserData(std::string_view text) {
    MapTable maps;
    // Text before the first star is skipped without an error.
    size_t at = text.find('*');
    int map = 0;
    while (at != std::string_view::npos) {
        const size_t next = text.find('*', at + 1);
        const std::string_view part = text.substr(
            at + 1, next == std::string_view::npos ? std::string_view::npos : next - at - 1);
        ++map;
        std::vector<MapData>& levels = maps[map];
        // A map is its records and nothing else.
        if (part.empty() || part.front() != '+') return std::nullopt;
        size_t plus = 0;
        int level = 0;
        while (plus != std::string_view::npos) {
            // Each pass takes the item between two plus signs. A trailing plus leaves an empty
            // item, which ParseItem refuses, and one bad item rejects the whole text.
            const size_t end = part.find('+', plus + 1);
            const std::string_view item = part.substr(
                plus + 1, end == std::string_view::npos ? std::string_view::npos : end - plus - 1);
            const auto record = ParseItem(item, ++level);
            if (!record) return std::nullopt;
            levels.push_back(*record);
            plus = end;
        }
        at = next;
    }
    if (maps.empty()) return std::nullopt;
    return maps;
}

LevelProgress::LevelProgress(int mapNumber, int levelPerMap)
    : MapNumber(mapNumber), LevelPerMap(levelPerMap) {}

void LevelProgress::LoadUserData() {
    if (engine::Prefs::HasKey(kUserDataKey)) {
        const std::string stored = engine::Prefs::GetString(kUserDataKey);
        if (auto maps = ParseUserData(stored); maps && HasMapShape(*maps)) {
            AllMapData = std::move(*maps);
            return;
        }
        engine::Log::Warning(engine::Concat("Solitaire level progress is damaged; kept under ",
                                            kDamagedUserDataKey, ", starting from the first level"));
        // The old text has to be copied before the write below replaces it under the main key.
        engine::Prefs::SetString(kDamagedUserDataKey, stored);
    }
    const std::string fresh = CreateNewDataUser(MapNumber, LevelPerMap);
    engine::Prefs::SetString(kUserDataKey, fresh);
    // With no maps or no levels per map the fresh text does not parse, and the table is left
    // empty.
    AllMapData = ParseUserData(fresh).value_or(MapTable{});
}

bool LevelProgress::HasMapShape(const MapTable& maps) const {
    if (static_cast<int>(maps.size()) != MapNumber) return false;
    // Keys come in ascending order, so matching them against a running count proves they are 1, 2,
    // 3 and so on without a gap.
    int expected = 1;
    for (const auto& [map, levels] : maps) {
        if (map != expected++ || static_cast<int>(levels.size()) != LevelPerMap) return false;
    }
    return true;
}

void LevelProgress::SaveData() const {
    engine::Prefs::SetString(kUserDataKey, WriteUserData(AllMapData));
}

int LevelProgress::MapOfLevel(int level) const {
    // With 10 levels per map, level 23 is on map 3 in box 3. A negative level or an unset size
    // falls back to map 1, box 0.
    return LevelPerMap > 0 && level >= 0 ? level / LevelPerMap + 1 : 1;
}

int LevelProgress::BoxOfLevel(int level) const {
    return LevelPerMap > 0 && level >= 0 ? level % LevelPerMap : 0;
}

std::optional<MapData> LevelProgress::RecordOf(int level) const {
    const auto it = AllMapData.find(MapOfLevel(level));
    // The test for a negative level is needed because MapOfLevel and BoxOfLevel would turn -1 into
    // the first level of map 1.
    if (level < 0 || it == AllMapData.end()) return std::nullopt;
    const size_t box = static_cast<size_t>(BoxOfLevel(level));
    if (box >= it->second.size()) return std::nullopt;
    return it->second[box];
}

void LevelProgress::SelectLevel(int level) {
    CurrentLevel = level;
    CurrentMap = MapOfLevel(level);
    if (auto record = RecordOf(level)) {
        CurrentMapData = *record;
    } else {
        // No stored record (a level beyond the maps): a placeholder numbered
        // like a record of its map.
        CurrentMapData = MapData{BoxOfLevel(level) + 1, 1, 1, false};
    }
}

void LevelProgress::SavePoint(const MapData& current) {
    // A classic game's -1 is treated as level 0 here.
    const int old = CurrentLevel < 0 ? 0 : CurrentLevel;
    const auto it = AllMapData.find(MapOfLevel(old));
    if (it != AllMapData.end()) {
        std::vector<MapData>& levels = it->second;
        for (size_t k = 0; k < levels.size(); ++k) {
            // The record is found by its number within the map, so `current` must carry the Level
            // of the stored record it replaces.
            if (levels[k].Level != current.Level) continue;
            levels[k] = current;
            if (k + 1 < levels.size()) {
                levels[k + 1].IsLock = false;
            } else {
                const auto next = AllMapData.find(it->first + 1);
                if (next != AllMapData.end() && !next->second.empty())
                    next->second.front().IsLock = false;
            }
            break;
        }
    }
    // With 50 levels, a win on level 49 gives min(50, 49) = 49; the outer max keeps the result at
    // 0 when there are no levels.
    const int next = std::min(old + 1, std::max(LevelCount() - 1, 0));
    SaveData();
    // The stored value only rises, so replaying an early level does not lower it. A win on level 4
    // stores 5 if the value was smaller.
    if (engine::Prefs::GetInt(kLevelMaxKey, 0) < old + 1) engine::Prefs::SetInt(kLevelMaxKey, old + 1);
    // Runs after the unlocking above, so the record it copies into CurrentMapData already shows
    // the next level as open.
    SelectLevel(next);
}

int LevelProgress::MapToShow() const {
    for (const auto& [map, levels] : AllMapData)
        for (const MapData& d : levels)
            if (d.Score == 0) return map;
    return std::max(1, MapNumber - 1);
}

}  // namespace solitaire
