/*
 * Works out gold and win counts from the arguments alone, and draws racer names against a list of
 * used indexes shared by all callers.
 */
#include "games/race/race_rules.h"

#include <algorithm>

#include "engine/math/random.h"

namespace race {

int GetEarnedGoldCountForRank(int rank, int totalPlayerCount) {
    // k is 3 minus the number of racers behind: first of three gives 1, second of three gives 2.
    // In a field of four the winner gets k = 0, which pays nothing.
    const int k = rank + 3 - totalPlayerCount;
    if (k == 1) return 20;
    if (k == 2) return 10;
    return 0;
}

int GetWinCount(const std::vector<int>& t, int season) {
    if (!t.empty() && season < t[0]) return 1;
    // Thresholds must ascend. With {3, 6, 10}, season 2 needs 1, season 4 needs 2, season 7 needs
    // 1 and season 12 falls through to 2, as does an empty list.
    for (size_t i = 1; i < t.size(); ++i)
        if (t[i - 1] <= season && season < t[i]) return 1 + static_cast<int>(i % 2);
    return 2;
}

const std::vector<std::string>& FakeNicknames::Names() {
    static const std::vector<std::string> names{
        "Rocket",  "Pixel",   "Dasher",  "Blaze",   "Nova",    "Comet",   "Sprout", "Turbo",
        "Maple",   "Ziggy",   "Pepper",  "Orbit",   "Biscuit", "Echo",    "Flint",  "Juniper",
        "Marble",  "Noodle",  "Pebble",  "Quill",   "Rusty",   "Saffron", "Tango",  "Umber",
        "Velvet",  "Waffle",  "Yonder",  "Zephyr",  "Clover",  "Dynamo"};
    return names;
}

std::string FakeNicknames::GetRandomName() {
    const auto& names = Names();
    int index = 0;
    for (int attempt = 0; attempt < 10; ++attempt) {
        index = engine::Random::Range(0, static_cast<int>(names.size()));
        if (std::find(nameIndexes.begin(), nameIndexes.end(), index) == nameIndexes.end()) {
            nameIndexes.push_back(index);
            return names[static_cast<size_t>(index)];
        }
    }
    // The last draw is reused without being recorded again, so this function adds no duplicate
    // indexes.
    return names[static_cast<size_t>(index)];
}

namespace PlayerPrefKeys {
std::string PurchasedStoreItems(const std::string& itemType) { return "PurchasedStoreItems_" + itemType; }
std::string StoreItemInUse(const std::string& itemType) { return "StoreItemInUse_" + itemType; }
}  // namespace PlayerPrefKeys

}  // namespace race
