/*
 * Holds the built-in level strings and the start-up and reset steps of the race's static settings.
 * Start clears ValueTaken and runs InitializeFirebase, which sets one value and the ready flag
 * without fetching anything.
 */
#include "games/race/tuning.h"

#include "engine/core/type_builder.h"
#include "engine/log/log.h"

namespace race {

// Commas part the entries and dots the three to five numbers within each. The first numbers run
// from 101 to 132, in the same order as kBuiltInLevelList, so change both strings together.
const char* const FirebaseController::kBuiltInLevelInfo =
    "101.21.22,102.13.13.1,103.15.10.27.2,104.16.16.3,105.24.24.4,106.23.11.5,107.32.33.6,"
    "108.2.2.7,109.14.9.10.8,110.19.28.28.9,111.21.18.22.10,112.25.25.11,113.29.29.12,"
    "114.30.30.13,115.5.6.14,116.13.15.15,117.17.26.16,118.19.24.17,119.5.2.18,120.9.18.19,"
    "121.22.16.20,122.25.29.21,123.30.32.22,124.31.33.23,125.17.11.24,126.15.23.25,"
    "127.24.26.26,128.21.19.27,129.22.13.28,130.5.16.29,131.14.25.30,132.6.2.31";
const char* const FirebaseController::kBuiltInLevelList =
    "101,102,103,104,105,106,107,108,109,110,111,112,113,114,115,116,117,118,119,120,121,122,"
    "123,124,125,126,127,128,129,130,131,132";

PA_DEFINE_TYPE(FirebaseController, "FirebaseController", "race.FirebaseController") {
    b.Field("isFirebaseInitialized", &FirebaseController::isFirebaseInitialized);
}

void FirebaseController::Start() {
    ValueTaken = false;
    InitializeFirebase();
}

void FirebaseController::InitializeFirebase() {
    // Replaces the default of 0; ResetDefaults puts 0 back until this runs again.
    PerformanceMinFPS = 23;
    engine::Log::Info("RemoteConfig configured and ready!");
    isFirebaseInitialized = true;
}

void FirebaseController::ResetDefaults() {
    // These values repeat the initialisers in the class, so a new default has to be entered in
    // both places.
    LevelFailedPoint = 3;
    LevelSucceededPoint = 3;
    FinishLevelWhenLast = true;
    DynamicThemeOn = false;
    LevelInfo.clear();
    BonusLevelInfo.clear();
    StartFromRandomLevels = false;
    ExcludedLevelIds.clear();
    LevelList.clear();
    BonusModeFrequency = 2;
    BonusLevelGoldPerActor = 10;
    BonusLevelOn = false;
    AIStartValue = 10;
    StageCountInLevel = 2;
    FunStageFrequency = 30;
    GlobalSpeedMultiplier = 1.0f;
    SeasonRewardedStatus = true;
    InterstitialCooldown = 0;
    AiPowerCoefficient = 0.0f;
    DefaultAiMistakeRate = 0.1f;
    MinAiMistakeRate = 0.2f;
    MaxAiPower = 90;
    PerformanceMinFPS = 0;
    MathpowerOfAiPower = 2.0f;
    IsReverseControl = false;
    UseFormerAiSystem = false;
    LevelWinPoints = "3,10000";
    ValueTaken = false;
}

}  // namespace race
