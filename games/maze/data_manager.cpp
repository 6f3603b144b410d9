/*
 * Answers what a level looks like and which theme is in force. GetLevelInfo gathers the map and
 * colour scheme for a zero-based index, and the scheme comes from the current theme. The chosen
 * theme lives in the player account as an id, which CurrentTheme resolves against the theme list
 * on each call.
 */
#include "games/maze/data_manager.h"

#include "engine/core/type_builder.h"
#include "games/maze/game_config.h"
#include "games/maze/player_account.h"

namespace maze {

PA_DEFINE_TYPE(DataManager, "DataManager", "maze.DataManager") {
    b.Order(-200);
    b.Field("targetScores", &DataManager::targetScores);
    b.Field("predefinedLevels", &DataManager::predefinedLevels);
    b.Field("firstLevels", &DataManager::firstLevels);
    b.Field("loopLevels", &DataManager::loopLevels);
    b.Field("themes", &DataManager::themes);
    b.Field("originalThemeData", &DataManager::originalThemeData);
    b.Field("newDefaultThemeData", &DataManager::newDefaultThemeData);
}

TavrelLevelInfo DataManager::GetLevelInfo(int index) {
    if (!_gameConfig && GameConfig::HasInstance()) _gameConfig = GameConfig::GetInstance();
    _random = toolkit::SeededRandom(index);
    TavrelLevelInfo info;
    info.TargetScore = 10;
    info.SetNum(index);
    MapChoice map = GetTMX(index);
    info.TargetTMX = map.tmx;
    info.fieldRotationParameter = map.rotation;
    info.TargetColorScheme = GetColorScheme(index);
    return info;
}

// Predefined levels are numbered from 1, so index 4 finds targetLevel 5; the first match wins.
engine::TextAssetPtr DataManager::GetPredefinedLevel(int index) const {
    for (const PredefinedLevel& p : predefinedLevels)
        if (p.targetLevel == index + 1) return p.textAsset;
    return nullptr;
}

LevelColorScheme DataManager::GetColorScheme(int index) {
    ThemeDataPtr theme = CurrentTheme();
    if (!theme) return LevelColorScheme::Default();
    return theme->colorSchemeManager.GetColorScheme(index);
}

// Past the end the last score repeats: with the default list index 2 gives 30 and index 9 gives
// 50. A negative index also gets the last score.
int DataManager::GetScore(int index) const {
    if (targetScores.empty()) return 0;
    if (index >= 0 && index < static_cast<int>(targetScores.size())) return targetScores[static_cast<size_t>(index)];
    return targetScores.back();
}

ThemeDataPtr DataManager::CurrentTheme() {
    PlayerAccount* account = PlayerAccount::GetOrCreateInstance();
    std::string id = account->StoredThemeId->Value();
    if (id.empty()) {
        // Without a stored theme, a player beyond level 1 gets the original and a newcomer the new
        // default. Saving the choice keeps it from changing once the newcomer advances.
        ThemeDataPtr first = account->CurrentLevelNumHuman() > 1 ? originalThemeData : newDefaultThemeData;
        if (first) {
            id = first->id;
            account->StoredThemeId->SetValue(id);
        }
    }
    _currentTheme = GetThemeData(id);
    return _currentTheme;
}

// The first non-null theme stands in for an empty or unknown id, so null comes back only when the
// list holds no theme.
ThemeDataPtr DataManager::GetThemeData(const std::string& id) const {
    ThemeDataPtr fallback;
    for (const ThemeDataPtr& t : themes)
        if (t) {
            fallback = t;
            break;
        }
    if (!fallback) {
        engine::Log::Error("The maze has no theme to build a level with");
        return nullptr;
    }
    if (id.empty()) {
        engine::Log::Info("Loading default theme");
        return fallback;
    }
    for (const ThemeDataPtr& t : themes)
        if (t && t->id == id) return t;
    engine::Log::Error("Missing theme with id = " + id);
    return fallback;
}

void DataManager::LoadTheme(const ThemeDataPtr& theme) {
    if (!theme) return;
    // The id is stored before the scene is requested, so the new scene's CurrentTheme call
    // resolves to this theme.
    PlayerAccount::GetOrCreateInstance()->StoredThemeId->SetValue(theme->id);
    _currentTheme = theme;
    engine::World::Current().LoadScene("_GameScene");
    onUserLoadedNewThemeEvent.Invoke(theme);
}

}  // namespace maze
