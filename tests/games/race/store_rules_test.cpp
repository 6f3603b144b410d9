// The store's ownership tokens, tab order, default tile and the tile in use
// when the stored id matches no tile.
#include <gtest/gtest.h>

#include "engine/prefs/prefs.h"
#include "engine/testing/harness.h"
#include "games/race/store_rules.h"

namespace race {
namespace {

// Checks the store's rules on hand-made tiles, with ownership given as a string of joined tokens.
// OrderTabItems sorts a tab's tiles in place, and ItemInUse then picks one from a stored id and a
// default. Those rules take all they need as arguments; only the last test goes through the stored
// records, so it alone creates a Harness.
StoreItem Item(int id, int price, bool def = false) {
    StoreItem i;
    i.itemId = id;
    i.price = price;
    i.defaultItem = def;
    return i;
}

TEST(RaceStore, TokensDoNotCollide) {
    const std::string bought = ItemToken(11) + ItemToken(7);
    EXPECT_TRUE(IsItemPurchased(Item(11, 50), bought));
    EXPECT_TRUE(IsItemPurchased(Item(7, 50), bought));
    // A plain search for "1" would find it inside 11. The underscores around each id prevent that,
    // since "_1_" does not occur in "_11__7_".
    EXPECT_FALSE(IsItemPurchased(Item(1, 50), bought));
    // An item with price 0 and a default item count as owned without a token.
    EXPECT_TRUE(IsItemPurchased(Item(3, 0), ""));
    EXPECT_TRUE(IsItemPurchased(Item(4, 90, true), ""));
}

TEST(RaceStore, TabOrderPutsTheDefaultFirstThenOwnedByPrice) {
    std::vector<StoreItem> tiles{Item(1, 60), Item(2, 30), Item(0, 0, true), Item(3, 120), Item(4, 90)};
    const int def = OrderTabItems(tiles, ItemToken(3));
    std::vector<int> ids;
    for (const auto& t : tiles) ids.push_back(t.itemId);
    // After the default comes 3, owned and so ahead despite its price of 120. The unowned ones
    // follow by price: 30, 60, 90.
    EXPECT_EQ(ids, (std::vector<int>{0, 3, 2, 1, 4}));
    EXPECT_EQ(def, 0);
    std::vector<StoreItem> none{Item(5, 10), Item(6, 20)};
    // No default among the tiles also gives 0, so the result alone does not show that there is
    // one.
    EXPECT_EQ(OrderTabItems(none, ""), 0);
}

TEST(RaceStore, AStaleStoredItemFallsBackToTheDefaultTile) {
    const std::vector<StoreItem> tiles{Item(0, 0, true), Item(2, 30)};
    EXPECT_EQ(ItemInUse(tiles, 2, 0)->itemId, 2);
    EXPECT_EQ(ItemInUse(tiles, 99, 0)->itemId, 0);
    // Neither 99 nor the default 7 matches a tile, so the first one is used. An empty list has
    // nothing to fall back on and gives null.
    EXPECT_EQ(ItemInUse({Item(4, 10), Item(5, 10)}, 99, 7)->itemId, 4);
    EXPECT_FALSE(ItemInUse({}, 1, 0));
}

TEST(RaceStore, PurchasesAndInUseRecordsPersist) {
    engine::testing::Harness h;
    EXPECT_EQ(StoredItemIdInUse(StoreItemType::Shirt, 0), 0);
    AddPurchasedItem(StoreItemType::Shirt, 7);
    AddPurchasedItem(StoreItemType::Shirt, 11);
    SetItemIdInUse(StoreItemType::Shirt, 11);
    // Each token brings its own two underscores, hence the double one where two meet.
    EXPECT_EQ(engine::Prefs::GetString("PurchasedStoreItems_Shirt"), "_7__11_");
    EXPECT_EQ(engine::Prefs::GetInt("StoreItemInUse_Shirt", -1), 11);
    EXPECT_EQ(PurchasedItems(StoreItemType::Character), "");
}

}  // namespace
}  // namespace race
