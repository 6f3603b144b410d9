#pragma once
// The solitaire's scene manager: the screens, the stored settings, the arcade
// level records and the current level; it resumes the saved game at start and
// routes the back key through the screens.
#include <string>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "games/solitaire/level_progress.h"

namespace solitaire {

class SoluteHomeController;
class MainSettingController;
class CardPackController;
class CardFaceController;
class BackGroundController;
class LoadingController;
class PlayGameController;
class MapController;
class PopUpRateController;

enum class GameMode { None = 0, Arcade = 1, Classis = 2 };

class SoluteSceneManager : public engine::Component {
    PA_TYPE(SoluteSceneManager, engine::Component)
  public:
    static inline engine::Handle<SoluteSceneManager> instance;
    static SoluteSceneManager* Instance() { return instance.Get(); }

    engine::Handle<SoluteHomeController> HomeController;
    engine::Handle<MainSettingController> m_MainSettingController;
    engine::Handle<CardPackController> m_CardPackController;
    engine::Handle<LoadingController> m_LoadingController;
    engine::Handle<PlayGameController> m_PlayGameController;
    engine::Handle<BackGroundController> m_BackGroundController;
    engine::Handle<CardFaceController> m_CardFaceController;
    engine::Handle<MapController> m_MapController;
    engine::Handle<PopUpRateController> m_PopUpRateController;

    int MapNumber = 5;
    int LevelPerMap = 10;
    int NumberLevelShowPopUp = 20;
    std::string MoreGameURL;
    std::string RateURL;
    float TimeShowInterstitial = 90;
    float _preTimeShowAds = 0;
    bool isShowInterstitial = false;

    GameMode m_GameMode = GameMode::None;
    LevelProgress progress;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    int GetCardBack() const;
    int GetCardFace() const;
    int GetBackGround() const;
    int GetGameMode() const;
    void SetCardBack(int cardBack);
    void SetCardFace(int carFace);
    void SetBackGround(int backgorund);
    void SetGameMode(int mode);

    // The level written into a save: the current level in arcade, else -1.
    int ArcadeLevelForSave() const;
    void LoadDataGame();
    void OnButtonBackNativeClick();
};

}  // namespace solitaire
