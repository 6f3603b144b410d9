#pragma once
// Every tunable number of the race. The remote fetch is empty, so these
// built-in values are what the game plays with; the developer panel may
// change some of them while the game runs. They live for the whole run.
#include <string>

#include "engine/core/field_traits_math.h"
#include "engine/core/transform.h"
#include "engine/core/task.h"
#include "engine/math/quaternion.h"
#include "engine/core/object.h"

namespace race {

class FirebaseController : public engine::Component {
    PA_TYPE(FirebaseController, engine::Component)
public:
    static inline int LevelFailedPoint = 3;
    static inline int LevelSucceededPoint = 3;
    static inline bool FinishLevelWhenLast = true;
    static inline bool DynamicThemeOn = false;
    static inline std::string LevelInfo;
    static inline std::string BonusLevelInfo;
    static inline bool StartFromRandomLevels = false;
    static inline std::string ExcludedLevelIds;
    static inline std::string LevelList;
    static inline int BonusModeFrequency = 2;
    static inline int BonusLevelGoldPerActor = 10;
    static inline bool BonusLevelOn = false;
    static inline int AIStartValue = 10;
    static inline int StageCountInLevel = 2;
    static inline int FunStageFrequency = 30;
    static inline float GlobalSpeedMultiplier = 1.0f;
    static inline bool SeasonRewardedStatus = true;
    static inline int InterstitialCooldown = 0;
    static inline float AiPowerCoefficient = 0.0f;
    static inline float DefaultAiMistakeRate = 0.1f;
    static inline float MinAiMistakeRate = 0.2f;
    static inline int MaxAiPower = 90;
    static inline int PerformanceMinFPS = 0;
    static inline float MathpowerOfAiPower = 2.0f;
    static inline bool IsReverseControl = false;
    static inline bool UseFormerAiSystem = false;
    static inline std::string LevelWinPoints = "3,10000";
    static inline bool ValueTaken = false;

    static const char* const kBuiltInLevelInfo;
    static const char* const kBuiltInLevelList;

    bool isFirebaseInitialized = false;

    void Start() override;
    void InitializeFirebase();
    // No remote values are ever applied.
    void SetValues() {}
    void DisplayData() {}
    void DisplayAllKeys() {}

    // Back to the built-in values (tests start each case from them).
    static void ResetDefaults();
};

}  // namespace race
