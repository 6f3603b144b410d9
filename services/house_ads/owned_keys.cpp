#include "services/house_ads/owned_keys.h"

#include <set>
#include <vector>

namespace services {
namespace {

struct OwnedKeys {
    std::set<std::string> exact = {
        // the hub and its services
        "isLockAllGame", "unlockMini", "FIRSTTIMETOPLAYZZZ", "COUT_TIMETOPLAYZZZ",
        "AdsManager_FirstInterstitial8", "_isRate",
        // block-lighting puzzle
        "levelPelodu21", "current_skin_id", "has_new_skins", "GameEndedDisplayCount",
        "debug_free_rv", "firstStartTime", "isStoreShown", "Update6_priceTweakingGroup",
        // race
        "CurrentSeason", "CurrentStage", "LastPlayedBonusLevel", "Nickname", "GoldCount", "AiPower",
        "AiStartValueTaken", "CompletedLevels", "FPSCalculated",
        // framework, snake, maze (colour lines, Klondike and Ludo register
        // their own keys when they are installed)
        "SelectedLanguageCode", "IS_OFF_MUSIC", "Mute", "sound", "effects", "BestScore", "Money",
        "CurrentLevel"};
    std::vector<std::string> prefixes = {"skin_", "PurchasedStoreItems_", "StoreItemInUse_"};
};

OwnedKeys& Keys() {
    static OwnedKeys keys;
    return keys;
}

}  // namespace

bool IsSystemOwnedKey(const std::string& key) {
    if (key.empty()) return true;  // an empty key is never a record's own
    if (Keys().exact.count(key)) return true;
    for (const std::string& p : Keys().prefixes)
        if (key.compare(0, p.size(), p) == 0) return true;
    return false;
}

void AddOwnedKey(const std::string& key) { Keys().exact.insert(key); }
void AddOwnedKeyPrefix(const std::string& prefix) { Keys().prefixes.push_back(prefix); }

}  // namespace services
