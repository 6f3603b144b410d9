#pragma once
// The player's record for the run: switches, the level counters, highscores,
// completion percentages and booster charges. It starts from its defaults at
// every launch; only the selected level index lives on in the preferences,
// and the unlocked index is taken from it anew. Saves go to "/userData.dat"
// (and an empty record to "/gameData.dat") as Base64 of indented JSON.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/events.h"
#include "engine/data/json.h"
#include "engine/math/vector.h"

namespace blocklight {

enum class BoosterType { MagicHat = 0, SpringShoes = 1, MetalBoots = 2 };
const char* BoosterName(BoosterType type);

struct HighscoreData {
    int score = 0;
    int stars = 0;
};

struct BoosterInfo {
    int mandatoryCharges = 0;
    int regularCharges = 0;
    bool isUnlocked = false;
};

struct SetHighscoreResult {
    bool newScore = false;
    bool newStars = false;
};

class PlayerData {
public:
    enum class PlayerDataIntValues {
        SoundEnabled = 0,
        MusicEnabled = 1,
        VibrateEnabled = 2,
        Game_OrhtographicMax = 3,
        Game_OrhtographicMin = 4,
        Ingame_Points = 5,
        Ingame_JumpCount = 6,
        UnlockedLevelIdx = 7,
        SelectedLevelIdx = 8,
        ShowControlsTutorial = 9,
        ShowLevel10Popup = 10,
    };
    static const char* KeyName(PlayerDataIntValues key);

    static inline const std::string _level1 = "levelPelodu21";
    // The catalogue size the indices are clamped to; set when the catalogue
    // is refreshed. 0: no catalogue.
    static inline int levelCount = 0;

    // The one record of the run, made on first use.
    static PlayerData& Instance();
    static void ResetInstance();  // tests: a fresh run

    // Stored values; the default is stored at the first read.
    int GetValue(PlayerDataIntValues key, int fallback);
    void SetValue(PlayerDataIntValues key, int value);
    void ValueWasUpdated() { OnValueChanged.Raise(); }
    engine::Event<> OnValueChanged;

    bool soundEnabled() { return GetValue(PlayerDataIntValues::SoundEnabled, 1) == 1; }
    void set_soundEnabled(bool v) { SetValue(PlayerDataIntValues::SoundEnabled, v ? 1 : 0); }
    bool musicEnabled() { return GetValue(PlayerDataIntValues::MusicEnabled, 1) == 1; }
    void set_musicEnabled(bool v) { SetValue(PlayerDataIntValues::MusicEnabled, v ? 1 : 0); }
    bool vibrateEnabled() { return GetValue(PlayerDataIntValues::VibrateEnabled, 0) == 1; }
    void set_vibrateEnabled(bool v) { SetValue(PlayerDataIntValues::VibrateEnabled, v ? 1 : 0); }
    bool showControlsTutorial() { return GetValue(PlayerDataIntValues::ShowControlsTutorial, 1) == 1; }
    void set_showControlsTutorial(bool v) { SetValue(PlayerDataIntValues::ShowControlsTutorial, v ? 1 : 0); }
    int ingamePoints() { return GetValue(PlayerDataIntValues::Ingame_Points, 0); }
    void set_ingamePoints(int v) { SetValue(PlayerDataIntValues::Ingame_Points, v); }
    int jumpCount() { return GetValue(PlayerDataIntValues::Ingame_JumpCount, 0); }
    void set_jumpCount(int v) { SetValue(PlayerDataIntValues::Ingame_JumpCount, v); }

    // The selected index lives in the preference "levelPelodu21"; writes are
    // clamped to the catalogue and raise the unlocked index when needed.
    int selectedLevelIdx() const;
    void set_selectedLevelIdx(int value);
    int unlockedLevelIdx();
    void set_unlockedLevelIdx(int value);

    std::optional<HighscoreData> GetLevelHighscore(int level) const;
    SetHighscoreResult SetHighscore(int level, int score, int stars);
    int GetHighestHighscore() const;
    int TotalStarsAllLevels() const;
    int GetCompletionPercentage(int level) const;
    void SetCompletionPercentage(int completionPercentage, int level);
    int GetHighestLevelIndexWithHighscore() const;
    void RefreshUnlockedLevel();
    void UnlockAllLevels();

    // Boosters (dormant unless switched on).
    bool IsBoosterUnlocked(BoosterType type) const;
    bool IsBoosterAllowed(BoosterType type) const { return IsBoosterUnlocked(type); }
    void SetBoosterUnlock(BoosterType type, bool unlocked);
    void AddMandatoryBoosterCharges(BoosterType type, int n);
    void AddRegularBoosterCharges(BoosterType type, int n);
    void SetBoosterCharges(BoosterType type, int n);
    int GetTotalBoosterAmmount(BoosterType type) const;
    int GetMandatoryBoosterAmmount(BoosterType type) const;
    int GetRegularBoosterAmmount(BoosterType type) const;
    bool ConsumeBooster(BoosterType type, int n);

    // Saving.
    static std::string FilePath();      // data folder + "/userData.dat"
    static std::string GameDataPath();  // data folder + "/gameData.dat"
    void QueueSaveData() { saveQueued = true; }
    void SaveQueued();
    void SaveData();
    static void SaveGameData();
    engine::json::Value ToJson() const;
    // Reads a record written by SaveData; none (logged) for a damaged file.
    static std::optional<PlayerData> LoadFromFile(const std::string& path);
    static std::optional<PlayerData> FromJson(const engine::json::Value& doc);

    bool saveQueued = false;

    // Fields kept in the file.
    float game_OrthographicMax = 15;
    float game_OrthographicMin = 25;
    float game_OrthographicZoomSpeed = 4;
    float game_OrthographicZoomChangeDirectionSpeed = 20;
    float game_DampeningX = 0.5f;
    float game_DampeningY = 0.5f;
    bool autoZoomToShow = true;
    bool wonLastGame = false;
    bool useStraightJumping = false;
    bool usePlayerCenterJumping = false;
    bool useJumpThroughWalls = false;
    // Not in the file.
    int starsCollectedInLevel = 0;
    engine::Vector3 revivePosition;

    // Maps made on first use; a map never made is written as null.
    std::map<int, HighscoreData>& LevelHighscores();
    std::map<int, int>& CompletionPercentages();
    std::map<BoosterType, BoosterInfo>& BoosterData2();

private:
    void BoosterChanged();
    std::map<PlayerDataIntValues, int> values_;
    std::optional<std::map<int, HighscoreData>> highscores_;
    std::optional<std::map<int, int>> completion_;
    std::optional<std::map<BoosterType, BoosterInfo>> boosters_;
};

}  // namespace blocklight
