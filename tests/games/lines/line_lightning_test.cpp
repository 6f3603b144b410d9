/*
 * Gives evenly spaced cells to FindLineLightnings and checks which axes get a bolt, where the
 * bolts end and which sound slot is returned.
 */
#include "games/lines/line_lightning.h"

#include <gtest/gtest.h>

namespace lines {
namespace {

using engine::Vector3;

// Cell i lies i steps from the origin, so the span is one step less than the count: 6 cells at 68
// reach 5 * 68 = 340.
std::vector<Vector3> Cells(int count, float dx, float dy) {
    std::vector<Vector3> out;
    for (int i = 0; i < count; ++i)
        out.emplace_back(dx * static_cast<float>(i), dy * static_cast<float>(i), -5.0f);
    return out;
}

TEST(LineLightning, FiveCellsNeverStrike) {
    const auto result = FindLineLightnings(Cells(5, 68.0f, 68.0f));
    EXPECT_TRUE(result.bolts.empty());
    EXPECT_EQ(result.soundSlot, 3);
}

TEST(LineLightning, LongRowStrikesAlongX) {
    const auto result = FindLineLightnings(Cells(6, 68.0f, 0.0f));
    ASSERT_EQ(result.bolts.size(), 1u);
    EXPECT_EQ(result.bolts[0].first, (Vector3{0.0f, 0.0f, -5.0f}));
    EXPECT_EQ(result.bolts[0].second, (Vector3{340.0f, 0.0f, -5.0f}));
    EXPECT_EQ(result.soundSlot, 4);
}

TEST(LineLightning, DiagonalStrikesAlongBothAxes) {
    const auto result = FindLineLightnings(Cells(7, -68.0f, 68.0f));
    ASSERT_EQ(result.bolts.size(), 2u);
    // Smallest x is the last cell of this anti-diagonal.
    EXPECT_EQ(result.bolts[0].first.x, -408.0f);
    // The second bolt is the one along y. It runs from the smaller to the larger end, 0 to 6 * 68
    // = 408.
    EXPECT_EQ(result.bolts[1].first.y, 0.0f);
    EXPECT_EQ(result.bolts[1].second.y, 408.0f);
}

// Six cells are enough for a strike, so only the span of 5 * 2 = 10 holds it back.
TEST(LineLightning, ShortSpanDoesNotStrike) {
    // A board scaled down so the whole line spans 10 units or less.
    EXPECT_TRUE(FindLineLightnings(Cells(6, 2.0f, 0.0f)).bolts.empty());
}

}  // namespace
}  // namespace lines
