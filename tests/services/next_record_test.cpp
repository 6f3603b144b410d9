/*
 * Pins down how the next house ad is chosen: the search takes the first record not installed from
 * a start index, and falls back to record 0 when there is none.
 */
#include "services/house_ads/next_record.h"

#include <gtest/gtest.h>

namespace services {
namespace {

struct NextCase {
    std::vector<bool> installed;
    int start;
    int expected;
};

TEST(NextRecord, FirstNotInstalledFromStartWithTheStatedWraps) {
    // A start outside the list, such as 3 of 3 or -1, is searched from 0. So is a start whose tail
    // is all installed: {true, false, true} from 2 wraps and finds 1. An empty list also gives 0,
    // so callers must check that a record exists.
    const NextCase cases[] = {
        {{false, false, false}, 0, 0},
        {{false, false, false}, 2, 2},
        {{false, false, false}, 3, 0},  // past the end
        {{true, true, true}, 1, 0},     // all installed: record 0 anyway
        {{false, true, false}, 1, 2},
        {{false, true, false}, 3, 0},
        {{false, false, true}, 2, 0},  // last and installed: from 0
        {{true, false, true}, 2, 1},
        {{true, true, false}, 0, 2},
        {{}, 0, 0},
        {{false, false}, -1, 0},
    };
    for (const NextCase& c : cases)
        EXPECT_EQ(IndexShowAdsAfterCheckInstall(c.start, c.installed), c.expected) << c.start;
}

TEST(NextRecord, RotationAlternatesOverTheRecordsNotInstalled) {
    std::vector<bool> installed = {false, true, false};
    int index = 0;
    std::vector<int> shown;
    for (int i = 0; i < 4; ++i) {
        // From 0 the search starts at 1, which is installed, and gives 2; from 2 it starts at 3,
        // past the end, and gives 0. The index may therefore be incremented without a bounds
        // check.
        index = IndexShowAdsAfterCheckInstall(index + 1, installed);
        shown.push_back(index);
    }
    EXPECT_EQ(shown, (std::vector<int>{2, 0, 2, 0}));
}

}  // namespace
}  // namespace services
