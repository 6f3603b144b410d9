/*
 * Decides ownership and tile order from plain records, and keeps purchases and the ids in use in
 * preferences under keys chosen by item type. A purchase is a token appended to a string, and
 * ownership is a search for that token.
 */
#include "games/race/store_rules.h"

#include <algorithm>

#include "engine/prefs/prefs.h"
#include "games/race/race_rules.h"

namespace race {

// These names are passed to the preference keys, so changing one would cut players off from what
// they have saved.
const char* StoreItemTypeName(StoreItemType type) {
    switch (type) {
        case StoreItemType::Shirt:
            return "Shirt";
        case StoreItemType::Animation:
            return "Animation";
        case StoreItemType::Character:
            return "Character";
    }
    return "Shirt";
}

// The underscores on both sides prevent partial matches. Ids 3 and 12 are stored as "_3__12_",
// where a search for "_1_" finds nothing although the text contains a 1.
std::string ItemToken(int itemId) { return "_" + std::to_string(itemId) + "_"; }

bool IsItemPurchased(const StoreItem& item, const std::string& purchased) {
    if (item.price == 0 || item.defaultItem) return true;
    return purchased.find(ItemToken(item.itemId)) != std::string::npos;
}

int OrderTabItems(std::vector<StoreItem>& items, const std::string& purchased) {
    std::stable_sort(items.begin(), items.end(),
                     [](const StoreItem& a, const StoreItem& b) { return a.price < b.price; });
    // Must follow the price sort and be stable, so that price order survives within each group.
    // With B 100 unowned, C 200 owned, A 300 owned and default D 500, the order becomes C, A, D,
    // B, and the rotation then gives D, C, A, B.
    std::stable_sort(items.begin(), items.end(), [&](const StoreItem& a, const StoreItem& b) {
        return IsItemPurchased(a, purchased) && !IsItemPurchased(b, purchased);
    });
    auto def = std::find_if(items.begin(), items.end(), [](const StoreItem& i) { return i.defaultItem; });
    if (def != items.end()) std::rotate(items.begin(), def, def + 1);
    int defaultId = 0;
    for (const StoreItem& item : items)
        if (item.defaultItem) defaultId = item.itemId;
    return defaultId;
}

std::optional<StoreItem> ItemInUse(const std::vector<StoreItem>& items, int storedId, int defaultId) {
    for (const StoreItem& item : items)
        if (item.itemId == storedId) return item;
    for (const StoreItem& item : items)
        if (item.itemId == defaultId) return item;
    if (!items.empty()) return items.front();
    return std::nullopt;
}

std::string PurchasedItems(StoreItemType type) {
    return engine::Prefs::GetString(PlayerPrefKeys::PurchasedStoreItems(StoreItemTypeName(type)), "");
}

// Appends without looking for an existing token; a repeated one would not change the result of the
// ownership search.
void AddPurchasedItem(StoreItemType type, int itemId) {
    engine::Prefs::SetString(PlayerPrefKeys::PurchasedStoreItems(StoreItemTypeName(type)),
                             PurchasedItems(type) + ItemToken(itemId));
}

int StoredItemIdInUse(StoreItemType type, int defaultId) {
    return engine::Prefs::GetInt(PlayerPrefKeys::StoreItemInUse(StoreItemTypeName(type)), defaultId);
}

void SetItemIdInUse(StoreItemType type, int itemId) {
    engine::Prefs::SetInt(PlayerPrefKeys::StoreItemInUse(StoreItemTypeName(type)), itemId);
}

}  // namespace race
