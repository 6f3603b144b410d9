#pragma once
// Tuning switches and the rate-prompt schedule, kept across the maze's
// level loads until the way back to the hub destroys "_GameConfig".
#include "toolkit/scene_singleton.h"

namespace maze {

class GameConfig : public toolkit::SceneSingleton<GameConfig> {
    PA_TYPE(GameConfig, engine::Component)
  public:
    bool DebugEnabledInReleaseMode = false;
    bool GemEnabled = false;
    int ReviewRequestStart = 10;
    int ReviewRequestStep = 30;
    int CollisionHapticPower = 1;
    int PaintTileHapticPower = 2;
    bool DEBUG_UsePredefinedColorScheme = false;
    int DEBUG_PredefinedColorScheme = 0;
    bool VictoryAnimationSwapColorEnabled = true;
    bool RandomFloorColor = true;
    bool BlockTilesEnabled = false;
    bool PaintTileAnimationEnabled = false;
    int ColorSchemeStepMin = 3;
    int ColorSchemeStepMax = 8;
    float slowWaveSpeed = 0.5f;
    float expandAnimTime = 0.1f;
    float shrinkAnimTime = 0.3f;

    bool IsRatePopupLevel(int levelIndex) const { return IsRatePopupLevel(levelIndex, ReviewRequestStart, ReviewRequestStep); }
    // (index - start) mod step is 0, the remainder taking the dividend's
    // sign; a step of 0 matches only the start.
    static bool IsRatePopupLevel(int levelIndex, int start, int step);

    void Start() override;

  protected:
    void OnAwake() override;
    bool OrderKeepAcrossScenes() const override { return true; }
};

}  // namespace maze
