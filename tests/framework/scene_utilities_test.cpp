// Scene utilities: angles, shuffled dealing, the resolution kept across
// scene loads, one-frame triggers and depth sorting.
#include <gtest/gtest.h>

#include <set>

#include "engine/render/install.h"
#include "engine/render/sprite_renderer.h"
#include "engine/testing/harness.h"
#include "framework/install.h"
#include "framework/scene/scene_utilities.h"

namespace UniScene {
namespace {

// The tests are independent and mostly call static helpers directly; the resolution and depth
// tests also need a harness world to hold components and run frames. The resolution test stands in
// for the platform by writing each requested size back into the input's screen, so that later
// loads see the already reduced screen.
TEST(Angles, AreExpressedBetweenMinus180And180) {
    // Both ends of the range are kept as given. Other angles shift by full turns: -270 + 360 = 90
    // and 540 - 360 = 180.
    EXPECT_FLOAT_EQ(Angle2DUtility::ExpressAngleBetween180AndMinus180(-180), -180);
    EXPECT_FLOAT_EQ(Angle2DUtility::ExpressAngleBetween180AndMinus180(180), 180);
    EXPECT_FLOAT_EQ(Angle2DUtility::ExpressAngleBetween180AndMinus180(360), 0);
    EXPECT_FLOAT_EQ(Angle2DUtility::ExpressAngleBetween180AndMinus180(-270), 90);
    EXPECT_FLOAT_EQ(Angle2DUtility::ExpressAngleBetween180AndMinus180(540), 180);
}

TEST(Shuffle, DealsEveryElementOncePerPassAndAnEmptyListSafely) {
    std::vector<int> list{1, 2, 3};
    // The caller keeps the index between calls, and -1 means nothing has been dealt yet.
    int index = -1;
    std::set<int> dealt;
    for (int i = 0; i < 3; ++i) dealt.insert(RandomUtility::NextShuffled(list, index));
    EXPECT_EQ(dealt, (std::set<int>{1, 2, 3}));
    std::vector<int> none;
    int at = 0;
    // With nothing to deal, the result is a default value, which is 0 for int.
    EXPECT_EQ(RandomUtility::NextShuffled(none, at), 0);
}

TEST(ScreenResolution, EveryLoadScalesFromTheNativeSizeOnce) {
    engine::testing::Harness h;
    UniFramework::Install();
    std::vector<std::pair<int, int>> asked;
    // The native size is remembered statically, so a size left by an earlier test must be dropped
    // first.
    SetScreenResolution::ResetNativeSize();
    SetScreenResolution::applyResolution = [&](int w, int hgt) {
        asked.emplace_back(w, hgt);
        // From the second load on, the screen reads 405 x 720. Scaling from that would shrink it
        // again, so the component has to work from the remembered size.
        h.world().input().screen.width = w;
        h.world().input().screen.height = hgt;
    };
    for (int load = 0; load < 3; ++load) {
        auto* o = h.world().CreateObject("Resolution");
        o->AddComponent<SetScreenResolution>();
        engine::Destroy(o);
        h.Step();
    }
    ASSERT_EQ(asked.size(), 3u);
    for (auto [w, hgt] : asked) {
        EXPECT_EQ(w, 405);  // 540 x 0.75, never 0.56
        EXPECT_EQ(hgt, 720);
    }
    // A duplicate going away leaves the published one in place.
    auto* first = h.world().CreateObject("A")->AddComponent<SetScreenResolution>();
    auto* dup = h.world().CreateObject("B")->AddComponent<SetScreenResolution>();
    (void)dup;
    h.Step();
    EXPECT_EQ(SetScreenResolution::Instance(), first);
    // The function refers to locals of this test and must not outlast them.
    SetScreenResolution::applyResolution = nullptr;
}

TEST(DepthSorting, FollowsTheWorldDepthAndItsOffset) {
    engine::testing::Harness h;
    UniFramework::Install();
    engine::InstallRender(h.world());
    auto* o = h.world().CreateObject("Sprite");
    o->transform()->set_position({0, 0, -0.5f});
    o->AddComponent<engine::SpriteRenderer>();
    auto* s = o->AddComponent<SpriteDepthSorting>();
    // A depth of -0.5 gives 50, so nearer to the camera's negative side means a higher order, at
    // 100 steps per unit. The offset is then added: 50 + 3 = 53.
    EXPECT_EQ(s->SortingDepth(), 50);
    s->sortingDepthOffset = 3;
    h.Step();
    EXPECT_EQ(o->GetComponent<engine::SpriteRenderer>()->sortingOrder, 53);
}

}  // namespace
}  // namespace UniScene
