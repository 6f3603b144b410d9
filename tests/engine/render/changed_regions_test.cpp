// Where two painted lists can differ: the boxes of the shapes that differ,
// found past the common start and end, and a few boxes that hold them all.
#include "engine/render/changed_regions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// A shape: a name (what it paints) and its box.
struct Painted {
    std::string what;
    PixelBox box;
};

std::vector<PixelBox> Changes(const std::vector<Painted>& before, const std::vector<Painted>& after,
                              size_t limit = 8) {
    RegionList out(limit);
    AddChanges(
        before.size(), after.size(),
        [&](size_t i, size_t j) { return before[i].what == after[j].what; },
        [&](size_t i) { return before[i].box; }, [&](size_t j) { return after[j].box; }, out);
    return out.boxes();
}

bool Same(const PixelBox& a, const PixelBox& b) {
    return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
}

struct ChangeCase {
    const char* name;
    std::vector<Painted> before, after;
    std::vector<PixelBox> expected;
};

class ChangedRegions : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ChangedRegions, HoldTheBoxesOfTheShapesThatDiffer) {
    const ChangeCase& c = GetParam();
    const std::vector<PixelBox> got = Changes(c.before, c.after);
    ASSERT_EQ(got.size(), c.expected.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_TRUE(Same(got[i], c.expected[i]))
            << i << ": " << got[i].x0 << "," << got[i].y0 << " " << got[i].x1 << "," << got[i].y1;
}

const PixelBox kTable{0, 0, 100, 100}, kCard{10, 10, 20, 30}, kMoved{12, 11, 22, 31},
    kLabel{80, 0, 100, 10}, kToast{30, 40, 70, 60};

INSTANTIATE_TEST_SUITE_P(
    Lists, ChangedRegions,
    ::testing::Values(
        ChangeCase{"Unchanged", {{"table", kTable}, {"card", kCard}}, {{"table", kTable}, {"card", kCard}}, {}},
        // A shape under or over it that stayed does not count.
        ChangeCase{"OneMoved",
                   {{"table", kTable}, {"card", kCard}, {"label", kLabel}},
                   {{"table", kTable}, {"card@", kMoved}, {"label", kLabel}},
                   {kCard, kMoved}},
        ChangeCase{"TwoApart",
                   {{"table", kTable}, {"card", kCard}, {"label 1", kLabel}},
                   {{"table", kTable}, {"card@", kMoved}, {"label 2", kLabel}},
                   {kCard, kMoved, kLabel}},
        ChangeCase{"InsertedInTheMiddle",
                   {{"table", kTable}, {"card", kCard}},
                   {{"table", kTable}, {"toast", kToast}, {"card", kCard}},
                   {kToast}},
        ChangeCase{"Removed",
                   {{"table", kTable}, {"toast", kToast}, {"card", kCard}},
                   {{"table", kTable}, {"card", kCard}},
                   {kToast}},
        // Moved to the top: the same shapes in another order.
        ChangeCase{"Reordered",
                   {{"table", kTable}, {"card", kCard}, {"toast", kToast}},
                   {{"table", kTable}, {"toast", kToast}, {"card", kCard}},
                   {kCard, kToast}},
        ChangeCase{"AllNew", {}, {{"table", kTable}, {"card", kCard}}, {kTable}},
        ChangeCase{"AllGone", {{"card", kCard}}, {}, {kCard}}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST(RegionList, MergesTheClosestBoxesPastItsLimitAndKeepsFarOnesApart) {
    RegionList list(2);
    list.Add({0, 0, 10, 10});
    list.Add({2, 2, 8, 8});  // inside the first
    list.Add({});            // empty
    EXPECT_EQ(list.boxes().size(), 1u);
    list.Add({500, 500, 510, 510});
    list.Add({12, 0, 20, 10});  // beside the first: they merge, the far one stays
    ASSERT_EQ(list.boxes().size(), 2u);
    EXPECT_TRUE(Same(list.boxes()[0], {0, 0, 20, 10}));
    EXPECT_TRUE(Same(list.boxes()[1], {500, 500, 510, 510}));
    EXPECT_EQ(list.area(), 300);
}

}  // namespace
}  // namespace engine
