/*
 * Checks the plain tables and string helpers behind the hub without building a world. The unlock
 * string holds one character per entry index, GameEntries lists what can be opened, and
 * IsSystemOwnedKey says which preference names a catalogue may not use.
 */
#include <gtest/gtest.h>

#include "services/house_ads/owned_keys.h"
#include "services/hub/game_entries.h"
#include "services/hub/unlock_string.h"

namespace services {
namespace {

TEST(UnlockString, ShortStoredStringsArePaddedFromTheDefault) {
    EXPECT_EQ(PadUnlockString(""), kDefaultUnlockMini);
    EXPECT_EQ(PadUnlockString("1"), kDefaultUnlockMini);
    // Stored characters win and only the missing tail comes from the default, so "0011" keeps its
    // leading zeros.
    EXPECT_EQ(PadUnlockString("0011"), std::string("0011") + std::string(kDefaultUnlockMini).substr(4));
    std::string longer(30, '1');
    EXPECT_EQ(PadUnlockString(longer), longer);
}

TEST(UnlockString, UnlockSetsOneCharacterAndReadsStayInRange) {
    std::string s = WithUnlocked(kDefaultUnlockMini, 6);
    EXPECT_EQ(s.substr(0, 8), "11000010");
    EXPECT_EQ(s.find('1', 7), std::string::npos);
    // "1" is shorter than position 4, so it has to be padded before the character is set. Reading
    // position 40 of "11" answers locked instead of going out of range.
    EXPECT_TRUE(IsUnlockedAt(WithUnlocked("1", 4), 4));
    EXPECT_FALSE(IsUnlockedAt("11", 40));
}

TEST(GameEntries, SixteenEntriesWithUniqueIndicesAndSevenGated) {
    const auto& entries = GameEntries();
    ASSERT_EQ(entries.size(), 16u);
    int gated = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        gated += entries[i].gated;
        for (size_t j = i + 1; j < entries.size(); ++j) EXPECT_NE(entries[i].index, entries[j].index);
    }
    EXPECT_EQ(gated, 7);
    EXPECT_STREQ(FindGameEntry(110)->scene, FindGameEntry(911)->scene);
    // Indices have gaps: after 6 comes 13, so 7 finds nothing and callers must expect null.
    EXPECT_EQ(FindGameEntry(7), nullptr);
}

// The empty key is refused too. "skin_3" is refused while plain "skin" passes, so the bare word
// alone is no match.
TEST(OwnedKeys, SystemKeysAndPrefixesAreRefusedOthersPass) {
    for (const char* key : {"unlockMini", "isLockAllGame", "_isRate", "CurrentLevel", "GoldCount", "",
                            "skin_3", "PurchasedStoreItems_1"})
        EXPECT_TRUE(IsSystemOwnedKey(key)) << key;
    for (const char* key : {"appOne", "com.example.game", "skin"}) EXPECT_FALSE(IsSystemOwnedKey(key)) << key;
}

}  // namespace
}  // namespace services
