#pragma once
// The level catalogue and the theme list, kept across the maze's level
// loads until the way back to the hub destroys "_DataManager".
#include <string>
#include <vector>

#include "games/maze/level_catalogue.h"
#include "games/maze/theme_data.h"
#include "toolkit/scene_singleton.h"
#include "toolkit/seeded_random.h"
#include "toolkit/template_event.h"

namespace maze {

class GameConfig;

struct TavrelLevelInfo {
    int TargetScore = 10;
    engine::TextAssetPtr TargetTMX;  // none: generated
    bool fieldRotationEnabled = false;
    EFieldRotation fieldRotationParameter = EFieldRotation::_360;
    int NumHuman = 1;
    LevelColorScheme TargetColorScheme;
    void SetNum(int index) { NumHuman = index + 1; }
};

class DataManager : public toolkit::SceneSingleton<DataManager> {
    PA_TYPE(DataManager, engine::Component)
  public:
    std::vector<int> targetScores{10, 20, 30, 40, 50};
    std::vector<PredefinedLevel> predefinedLevels;
    std::vector<engine::TextAssetPtr> firstLevels;
    std::vector<engine::TextAssetPtr> loopLevels;
    std::vector<ThemeDataPtr> themes;
    ThemeDataPtr originalThemeData;
    ThemeDataPtr newDefaultThemeData;
    toolkit::TemplateEvent<ThemeDataPtr> onUserLoadedNewThemeEvent;

    TavrelLevelInfo GetLevelInfo(int index);
    MapChoice GetTMX(int index) const { return ChooseMap(index, predefinedLevels, firstLevels, loopLevels); }
    engine::TextAssetPtr GetPredefinedLevel(int index) const;
    LevelColorScheme GetColorScheme(int index);
    int GetScore(int index) const;
    // None (logged) when the theme list is empty: a content error.
    ThemeDataPtr CurrentTheme();
    ThemeDataPtr GetThemeData(const std::string& id) const;
    void LoadTheme(const ThemeDataPtr& theme);

  protected:
    bool OrderKeepAcrossScenes() const override { return true; }

  private:
    toolkit::SeededRandom _random;
    engine::Handle<GameConfig> _gameConfig;
    bool _inited = false;
    ThemeDataPtr _currentTheme;
};

}  // namespace maze
