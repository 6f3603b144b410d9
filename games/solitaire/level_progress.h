#pragma once
// Pure logic of SoluteSceneManager's arcade progress "USER_DATAKLONDIKE": for
// each map a "*" followed by one "+unlocked-stars-score" item per level.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace solitaire {

inline constexpr const char* kUserDataKey = "USER_DATAKLONDIKE";
inline constexpr const char* kLevelMaxKey = "LevelMax";
// Where a damaged progress text is set aside when a new one replaces it.
inline constexpr const char* kDamagedUserDataKey = "USER_DATAKLONDIKE_DAMAGED";

struct MapData {
    int Level = 0;  // number within its map, from 1
    int Star = 0;
    int Score = 0;
    bool IsLock = true;
    bool operator==(const MapData&) const = default;
};

// Map number (from 1) to that map's levels in order.
using MapTable = std::map<int, std::vector<MapData>>;

// A new player: every level locked but the first of the first map.
std::string CreateNewDataUser(int mapNumber, int levelPerMap);
std::string WriteUserData(const MapTable& maps);
// None when the text holds no map or an item does not parse. A score may be
// negative (slow arcade wins), written as "+1-1--300".
std::optional<MapTable> ParseUserData(std::string_view text);

class LevelProgress {
  public:
    LevelProgress(int mapNumber = 5, int levelPerMap = 10);

    // Reads the stored text; an absent or damaged one is replaced by a new
    // player's text (logged when damaged).
    // Reads the stored progress; one of another shape than MapNumber maps of
    // LevelPerMap levels is damaged: set aside and replaced by a new player's.
    void LoadUserData();
    bool HasMapShape(const MapTable& maps) const;
    void SaveData() const;
    // An arcade win: `current` carries the new stars and score of the level
    // being played. Stores the record in its map, unlocks the next level (or
    // the first of the next map), saves the text, raises "LevelMax" and moves
    // on to the next level, which becomes the current record. After the last
    // level of the last map the current level stays on it.
    void SavePoint(const MapData& current);

    // Level arithmetic, all by LevelPerMap: map (from 1) and box of a global
    // 0-based level.
    int MapOfLevel(int level) const;
    int BoxOfLevel(int level) const;
    int LevelCount() const { return MapNumber * LevelPerMap; }
    // The stored record of a global level, or none when it has no record.
    std::optional<MapData> RecordOf(int level) const;
    // Makes `level` current: its map and its stored record (a resumed game
    // or a level box tapped).
    void SelectLevel(int level);

    // The map shown when the level map opens: the one holding the first level
    // without a score; when every level has one, the map before the last.
    int MapToShow() const;

    MapTable AllMapData;
    int CurrentLevel = -1;  // global, 0-based; -1 in classic
    int CurrentMap = 1;     // 1-based
    MapData CurrentMapData;
    int MapNumber;
    int LevelPerMap;
};

}  // namespace solitaire
