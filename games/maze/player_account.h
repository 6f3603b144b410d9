#pragma once
// The maze's persistent record: level index, settings and theme, each a
// stored value over the preferences store. One for the whole run, created on
// first use; it writes the store to storage at every scene load.
#include <memory>

#include "games/maze/game_config.h"
#include "toolkit/data_storage.h"
#include "toolkit/scene_singleton.h"
#include "toolkit/stored_value.h"

namespace maze {

template <typename T>
class BasePlayerAccount : public toolkit::SceneSingleton<T> {
  public:
    virtual void Init() = 0;
    virtual void Reset() = 0;

    // The configuration, looked up again when the one held is gone (the way
    // back to the hub destroys it while the account stays).
    GameConfig* gameConfig() {
        if (!_gameConfig && GameConfig::HasInstance()) _gameConfig = GameConfig::GetInstance();
        return _gameConfig.Get();
    }

  protected:
    void OnAwake() override {
        _dataStorage = std::make_unique<toolkit::DataStorage>();
        if (GameConfig::HasInstance()) _gameConfig = GameConfig::GetInstance();
        Init();
    }
    bool OrderKeepAcrossScenes() const override { return true; }
    void OnSceneLoaded(const engine::SceneInfo&, engine::LoadSceneMode) override { _dataStorage->SaveData(); }

    std::unique_ptr<toolkit::DataStorage> _dataStorage;
    engine::Handle<GameConfig> _gameConfig;
};

class PlayerAccount : public BasePlayerAccount<PlayerAccount> {
    PA_TYPE(PlayerAccount, engine::Component)
  public:
    std::unique_ptr<toolkit::StoredBoolValue> ThemesAttentionMarkerDisplay;
    std::unique_ptr<toolkit::StoredIntValue> CurrentLevel;
    std::unique_ptr<toolkit::StoredIntValue> ActualGamePoints;
    std::unique_ptr<toolkit::StoredIntValue> BestGamePoints;
    std::unique_ptr<toolkit::StoredBoolValue> IsSfxOn;
    std::unique_ptr<toolkit::StoredBoolValue> IsVibroOn;
    std::unique_ptr<toolkit::StoredBoolValue> IsDarkModeOn;
    std::unique_ptr<toolkit::StoredBoolValue> IsAndroidRated;
    std::unique_ptr<toolkit::StoredBoolValue> AppsflyerWaitLaunchPerformed;
    std::unique_ptr<toolkit::StoredStringValue> StoredThemeId;

    int CurrentLevelNumHuman() const { return CurrentLevel->Value() + 1; }
    void Init() override;
    void Reset() override;
    void UpdateSound() {}

  private:
    void PostInit();
};

}  // namespace maze
