#pragma once
// Gold per place, races per season and the results-screen actions.
#include <string>
#include <vector>

namespace race {

enum class UserActionOnFinish {
    Nothing = 0,
    TryAgain = 1,
    Exit = 2,
    NextLevel = 3,
    CompleteSeason = 4,
    PlayBonusAgain = 5
};

// 10 gold for each racer who finished behind: 20 as first of three, 10 as
// second of three or first of two, 0 when last or alone.
int GetEarnedGoldCountForRank(int rank, int totalPlayerCount);

// Races needed to complete `season` over the thresholds t0, t1, ...
int GetWinCount(const std::vector<int>& levelWinPoints, int season);

// Display names for the computer racers: 30 fixed names, handed out so that
// a run repeats a name only after ten draws in a row hit used ones.
struct FakeNicknames {
    static const std::vector<std::string>& Names();
    static inline std::vector<int> nameIndexes;
    static std::string GetRandomName();
};

namespace PlayerPrefKeys {
inline constexpr const char* CurrentSeason = "CurrentSeason";
inline constexpr const char* CurrentStage = "CurrentStage";
inline constexpr const char* LastPlayedBonusLevelSeason = "LastPlayedBonusLevel";
inline constexpr const char* Nickname = "Nickname";
inline constexpr const char* AiPower = "AiPower";
inline constexpr const char* GoldCount = "GoldCount";
inline constexpr const char* CompletedLevels = "CompletedLevels";
inline constexpr const char* AiStartValueTaken = "AiStartValueTaken";
inline constexpr const char* FPSCalculated = "FPSCalculated";
std::string PurchasedStoreItems(const std::string& itemType);
std::string StoreItemInUse(const std::string& itemType);
}  // namespace PlayerPrefKeys

}  // namespace race
