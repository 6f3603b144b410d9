#pragma once
// The three one-level boosters. The feature is switched off: every play
// action starts the level at once unless the development switch turns it on.
#include <string>
#include <vector>

#include "games/blocklight/player_data.h"

namespace blocklight {

struct BoosterABTestConfig {
    static inline const bool AreBoostersActiveDefault = false;
    static inline bool AreBoostersActive = false;
};

struct BoosterConfiguration {
    BoosterType boosterType = BoosterType::MagicHat;
    int BoosterUnlockLevel = 0;
    std::string BoosterName;
    std::string BoosterDescription;
};

struct BoostersConfiguration {
    std::vector<BoosterConfiguration> boosters;
    int initialBoosterUnlockCharges = 3;
    static BoostersConfiguration Default();
};

class BoosterService {
public:
    explicit BoosterService(PlayerData& data, BoostersConfiguration config = BoostersConfiguration::Default())
        : data_(data), config_(std::move(config)) {}

    static bool AreBoostersActive() { return BoosterABTestConfig::AreBoostersActive; }
    int GetBoosterUnlockLevel(BoosterType type) const;
    bool IsLevelReachedForBooster(BoosterType type, int level) const;
    bool IsBoosterUnlockLevel(BoosterType type, int level) const;
    bool ShouldShowBoosterUnlockedPopup(int level) const;
    BoosterType GetCurrentUnlockedBooster(int level) const;
    bool IsBoosterUnlocked(BoosterType type) const { return data_.IsBoosterAllowed(type); }
    // The unlock: the entry is made (unlocked) before its charges are added.
    void UnlockWithCharges(BoosterType type);
    bool PurchaseBooster(BoosterType type);
    const std::vector<BoosterType>& GetCurrentActiveBoosters() const { return active_; }
    void ConsumeCurrentActiveBoostres() { active_.clear(); }

private:
    PlayerData& data_;
    BoostersConfiguration config_;
    std::vector<BoosterType> active_;
};

}  // namespace blocklight
