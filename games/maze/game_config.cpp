/*
 * Registers the game's tuning fields with the type system, applies the debug switch and frame rate
 * at startup, and decides which levels bring the rate prompt.
 */
#include "games/maze/game_config.h"

#include "engine/core/type_builder.h"
#include "engine/platform/application.h"
#include "toolkit/debug_helper.h"

namespace maze {

PA_DEFINE_TYPE(GameConfig, "GameConfig", "maze.GameConfig") {
    b.Order(-200);
    // The registered name is a separate string from the member, so renaming a member leaves the
    // name here as it was.
    b.Field("DebugEnabledInReleaseMode", &GameConfig::DebugEnabledInReleaseMode);
    b.Field("GemEnabled", &GameConfig::GemEnabled);
    b.Field("ReviewRequestStart", &GameConfig::ReviewRequestStart);
    b.Field("ReviewRequestStep", &GameConfig::ReviewRequestStep);
    b.Field("CollisionHapticPower", &GameConfig::CollisionHapticPower);
    b.Field("PaintTileHapticPower", &GameConfig::PaintTileHapticPower);
    b.Field("DEBUG_UsePredefinedColorScheme", &GameConfig::DEBUG_UsePredefinedColorScheme);
    b.Field("DEBUG_PredefinedColorScheme", &GameConfig::DEBUG_PredefinedColorScheme);
    b.Field("VictoryAnimationSwapColorEnabled", &GameConfig::VictoryAnimationSwapColorEnabled);
    b.Field("RandomFloorColor", &GameConfig::RandomFloorColor);
    b.Field("BlockTilesEnabled", &GameConfig::BlockTilesEnabled);
    b.Field("PaintTileAnimationEnabled", &GameConfig::PaintTileAnimationEnabled);
    b.Field("ColorSchemeStepMin", &GameConfig::ColorSchemeStepMin);
    b.Field("ColorSchemeStepMax", &GameConfig::ColorSchemeStepMax);
    b.Field("slowWaveSpeed", &GameConfig::slowWaveSpeed);
    b.Field("expandAnimTime", &GameConfig::expandAnimTime);
    b.Field("shrinkAnimTime", &GameConfig::shrinkAnimTime);
}

bool GameConfig::IsRatePopupLevel(int levelIndex, int start, int step) {
    // A step of 0 must be handled first, as the remainder below would divide by zero.
    if (step == 0) return levelIndex == start;
    // With start 10 and step 30, levels 10, 40 and 70 match. Level 5 gives -5 and does not, but a
    // negative index such as -20 gives -30 and does: nothing here excludes values below the start.
    return (levelIndex - start) % step == 0;
}

void GameConfig::OnAwake() { toolkit::DebugHelper::SetDebugBuild(DebugEnabledInReleaseMode); }

void GameConfig::Start() { engine::Application::SetTargetFrameRate(60); }

}  // namespace maze
