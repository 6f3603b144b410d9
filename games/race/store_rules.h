#pragma once
// The gold store's records and rules: ownership tokens, the tile order of a
// tab, the default tile and the items in use.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/field_traits.h"
#include "engine/math/color.h"

namespace race {

enum class StoreItemType { Shirt = 0, Animation = 1, Character = 2 };
const char* StoreItemTypeName(StoreItemType type);

struct StoreItem {
    int itemId = 0;
    StoreItemType itemType = StoreItemType::Shirt;
    int price = 0;
    bool defaultItem = false;
    std::string shirtTexture;  // texture path of a shirt
    engine::Color shirtColor = engine::Color::white;
    int animationClipId = 0;
    int characterTemplateId = 0;
};

std::string ItemToken(int itemId);  // "_{id}_"
bool IsItemPurchased(const StoreItem& item, const std::string& purchased);
// Price ascending, owned first, the default tile at the front (both sorts
// stable). Returns the tab's default id: the last tile marked default, 0
// when none is.
int OrderTabItems(std::vector<StoreItem>& items, const std::string& purchased);
// The tile in use: the stored id, or the default tile when the stored id
// matches no tile (a content change or a damaged preference). None only for
// an empty tab.
std::optional<StoreItem> ItemInUse(const std::vector<StoreItem>& items, int storedId, int defaultId);

// Stored forms over the preferences store.
std::string PurchasedItems(StoreItemType type);
void AddPurchasedItem(StoreItemType type, int itemId);
int StoredItemIdInUse(StoreItemType type, int defaultId);
void SetItemIdInUse(StoreItemType type, int itemId);

}  // namespace race

namespace engine {
template <>
struct EnumNames<race::StoreItemType> {
    static const std::vector<std::pair<const char*, race::StoreItemType>>& Table() {
        using S = race::StoreItemType;
        static const std::vector<std::pair<const char*, S>> t{
            {"Shirt", S::Shirt}, {"Animation", S::Animation}, {"Character", S::Character}};
        return t;
    }
};
}  // namespace engine
