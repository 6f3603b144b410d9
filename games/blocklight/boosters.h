#pragma once
// The three one-level boosters. The feature is switched off: every play
// action starts the level at once unless the development switch turns it on.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/resources.h"
#include "games/blocklight/player_data.h"

namespace blocklight {

struct BoosterABTestConfig {
    static inline const bool AreBoostersActiveDefault = false;
    static inline bool AreBoostersActive = false;
};

// One booster (a data asset per booster, data/Boosters/NAME.json).
struct BoosterConfiguration : engine::DataAsset {
    BoosterType boosterType = BoosterType::MagicHat;
    int BoosterUnlockLevel = 0;  // the stored selected index from which it unlocks
    std::string BoosterName;
    std::string BoosterDescription;
    BoosterConfiguration() = default;
    BoosterConfiguration(BoosterType type, int unlock, std::string name, std::string description)
        : boosterType(type), BoosterUnlockLevel(unlock), BoosterName(std::move(name)),
          BoosterDescription(std::move(description)) {}
    template <typename V>
    void Visit(V&& v) {
        v("boosterType", boosterType);
        v("BoosterUnlockLevel", BoosterUnlockLevel);
        v("BoosterName", BoosterName);
        v("BoosterDescription", BoosterDescription);
    }
};

// The packaged data asset "BoostersConfiguration"; built with the three
// boosters of the game, which a file replaces.
struct BoostersConfiguration : engine::DataAsset {
    std::vector<std::shared_ptr<BoosterConfiguration>> boosters;
    int springShoesJumpCount = 3;
    float magicHatRadius = 2;
    int initialBoosterUnlockCharges = 3;
    BoostersConfiguration();
    template <typename V>
    void Visit(V&& v) {
        v("boosters", boosters);
        v("springShoesJumpCount", springShoesJumpCount);
        v("magicHatRadius", magicHatRadius);
        v("initialBoosterUnlockCharges", initialBoosterUnlockCharges);
    }
    // Missing entries (paths that named nothing) are dropped.
    void OnLoaded() override;
    static BoostersConfiguration Default() { return BoostersConfiguration(); }
    static const BoostersConfiguration& Instance();
};

class BoosterService {
public:
    explicit BoosterService(PlayerData& data, BoostersConfiguration config = BoostersConfiguration::Default())
        : data_(data), config_(std::move(config)) {}

    // Over the run's player record and the bound configuration.
    static BoosterService Current();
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
    std::string GetBoosterNameByType(BoosterType type) const;
    std::string GetBoosterDescriptionByType(BoosterType type) const;
    int GetTotalBoosterAmmount(BoosterType type) const { return data_.GetTotalBoosterAmmount(type); }
    int GetMandatoryBoosterAmmount(BoosterType type) const { return data_.GetMandatoryBoosterAmmount(type); }
    const BoostersConfiguration& Config() const { return config_; }
    // The boosters taken for the level about to start; they outlive a
    // service made for one call.
    const std::vector<BoosterType>& GetCurrentActiveBoosters() const { return active_; }
    void ConsumeCurrentActiveBoostres() { active_.clear(); }

private:
    PlayerData& data_;
    BoostersConfiguration config_;
    static inline std::vector<BoosterType> active_;
};

}  // namespace blocklight
