/*
 * Holds the booster list and answers when a booster unlocks, what it is called and whether one can
 * be spent. BoosterService combines that configuration with the player's data: levels and texts
 * come from the list, unlock flags and charges from the data. A level is checked for a pending
 * unlock, UnlockWithCharges then settles it, and PurchaseBooster spends charges.
 */
#include "games/blocklight/boosters.h"

#include <algorithm>

#include "games/blocklight/singletons.h"

namespace blocklight {

BoostersConfiguration::BoostersConfiguration() {
    boosters = {std::make_shared<BoosterConfiguration>(BoosterType::MagicHat, 4, "Magic Hat", "Lights the blocks around you."),
                std::make_shared<BoosterConfiguration>(BoosterType::SpringShoes, 7, "Spring Shoes", "Three jumps in every flight."),
                std::make_shared<BoosterConfiguration>(BoosterType::MetalBoots, 10, "Metal Boots", "Spikes cannot hurt you.")};
}

void BoostersConfiguration::OnLoaded() {
    // The lookups below dereference entries unchecked, so null ones must go before the list is
    // used.
    boosters.erase(std::remove(boosters.begin(), boosters.end(), nullptr), boosters.end());
}

const BoostersConfiguration& BoostersConfiguration::Instance() { return SingletonAsset<BoostersConfiguration>::Instance(); }

BoosterService BoosterService::Current() { return BoosterService(PlayerData::Instance(), BoostersConfiguration::Instance()); }

std::string BoosterService::GetBoosterNameByType(BoosterType type) const {
    for (const auto& b : config_.boosters)
        if (b->boosterType == type) return b->BoosterName;
    return "";
}

std::string BoosterService::GetBoosterDescriptionByType(BoosterType type) const {
    for (const auto& b : config_.boosters)
        if (b->boosterType == type) return b->BoosterDescription;
    return "";
}

int BoosterService::GetBoosterUnlockLevel(BoosterType type) const {
    for (const auto& b : config_.boosters)
        if (b->boosterType == type) return b->BoosterUnlockLevel;
    // Marks a type without an entry; any level from -1 up counts as reached for it.
    return -1;
}

bool BoosterService::IsLevelReachedForBooster(BoosterType type, int level) const {
    return level >= GetBoosterUnlockLevel(type);
}

bool BoosterService::IsBoosterUnlockLevel(BoosterType type, int level) const {
    // Stays true past the unlock level until the data records the unlock: a booster set to level
    // 10 still qualifies at 12.
    return !data_.IsBoosterUnlocked(type) && IsLevelReachedForBooster(type, level);
}

bool BoosterService::ShouldShowBoosterUnlockedPopup(int level) const {
    for (const auto& b : config_.boosters)
        if (IsBoosterUnlockLevel(b->boosterType, level)) return true;
    return false;
}

BoosterType BoosterService::GetCurrentUnlockedBooster(int level) const {
    for (const auto& b : config_.boosters)
        if (IsBoosterUnlockLevel(b->boosterType, level)) return b->boosterType;
    // Also the answer when nothing is pending, so ask ShouldShowBoosterUnlockedPopup first. If
    // several are pending, the first in list order wins.
    return BoosterType::MagicHat;
}

void BoosterService::UnlockWithCharges(BoosterType type) {
    data_.SetBoosterUnlock(type, true);
    // One of the initial charges goes in as mandatory and the rest as regular: 3 would split into
    // 1 and 2.
    data_.AddMandatoryBoosterCharges(type, 1);
    data_.AddRegularBoosterCharges(type, config_.initialBoosterUnlockCharges - 1);
}

bool BoosterService::PurchaseBooster(BoosterType type) {
    // The charge is taken first, so a failed purchase leaves the active list as it was.
    if (!data_.ConsumeBooster(type, 1)) return false;
    active_.push_back(type);
    return true;
}

}  // namespace blocklight
