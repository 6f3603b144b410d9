// Swipes from scripted touches: the running delta, its direction, the end,
// and the tall-screen margins that feed no delta.
#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/harness.h"
#include "toolkit/device_helper.h"
#include "toolkit/install.h"
#include "toolkit/swipe_recognizer.h"

namespace toolkit {
namespace {

// Records what a recognizer reports for scripted touches. DeviceHelper has state that outlives a
// test, so it is reset both before and after each one.
class SwipeTest : public ::testing::Test {
  protected:
    SwipeTest() {
        Install();
        DeviceHelper::ResetForTests();
        h.AddScene("S", R"({"objects": [{"id": 1, "name": "Swiper", "components": [{"type": "SwipeRecognizer"}]}]})");
    }
    ~SwipeTest() override { DeviceHelper::ResetForTests(); }
    // Kept apart from the constructor so that a test can change the screen before the scene loads.
    // The listeners are added here, before the first touch, so no report is missed.
    void Open() {
        ASSERT_TRUE(h.LoadScene("S"));
        swipe = h.world().Find("Swiper")->GetComponent<SwipeRecognizer>();
        swipe->OnSwipeInchesContinue.Add([this](engine::Vector2 v, EDirection d) {
            scaled.push_back(v);
            dirs.push_back(d);
        });
        swipe->OnSwipeEnded.Add([this](EDirection d) { ended.push_back(d); });
    }
    engine::testing::Harness h;
    SwipeRecognizer* swipe = nullptr;
    std::vector<engine::Vector2> scaled;
    std::vector<EDirection> dirs;
    std::vector<EDirection> ended;
};

TEST(SwipeDirection, TiesGoVerticalAndZeroIsDown) {
    // Horizontal wins only when x is strictly larger in size than y: 30 against 30 goes vertical,
    // 31 against 30 goes sideways. With no movement at all the result is Down.
    struct Case {
        float x, y;
        EDirection d;
    } cases[] = {{30, -30, EDirection::Down}, {31, -30, EDirection::Right}, {-31, 30, EDirection::Left},
                 {0, 5, EDirection::Up},      {0, 0, EDirection::Down}};
    for (const Case& c : cases) EXPECT_EQ(SwipeRecognizer::GetSwipeDirection({c.x, c.y}), c.d) << c.x << "," << c.y;
}

TEST_F(SwipeTest, ADragReportsScaledDeltasAndEndsWithItsDirection) {
    Open();
    h.TouchDown(0, 270, 300);
    h.Step();  // begins: no callback yet
    EXPECT_TRUE(scaled.empty());
    h.TouchMove(0, 270, 780);  // half the screen height up
    h.Step();
    ASSERT_EQ(scaled.size(), 1u);
    // The finger moved 780 - 300 = 480, half of a 960 high screen, and that is reported as 12.25.
    // A full height would therefore be 24.5.
    EXPECT_NEAR(scaled[0].y, 12.25f, 1e-4f);
    EXPECT_EQ(dirs[0], EDirection::Up);
    h.TouchUp(0, 270, 780);
    h.Step();  // a continue on the release frame
    EXPECT_EQ(scaled.size(), 2u);
    EXPECT_TRUE(ended.empty());
    h.Step();  // the end on the first quiet frame
    // The frame that ends the swipe reports the delta once more, so there are three continues in
    // all before the state is Released.
    EXPECT_EQ(scaled.size(), 3u);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0], EDirection::Up);
    EXPECT_EQ(swipe->swipeState, SwipeRecognizer::SwipeState::Released);
}

TEST_F(SwipeTest, APressWithoutMovingEndsDown) {
    Open();
    h.TouchDown(0, 100, 100);
    h.Step();
    h.TouchUp(0, 100, 100);
    h.Step();
    h.Step();
    // The swipe ends even though the finger never moved. The delta is zero, so the direction
    // follows the zero rule and is Down.
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0], EDirection::Down);
    EXPECT_EQ(scaled.back().x, 0);
}

TEST_F(SwipeTest, AHeldStillFingerContinuesEveryFrame) {
    Open();
    h.TouchDown(0, 100, 100);
    h.Step();
    h.TouchMove(0, 160, 100);
    // The finger moves once and then rests. The delta is measured from where the touch began and
    // not from the previous frame, so all four frames report the same value.
    h.Step(4);
    ASSERT_EQ(scaled.size(), 4u);
    for (auto v : scaled) EXPECT_FLOAT_EQ(v.x, scaled[0].x);
    EXPECT_EQ(dirs.back(), EDirection::Right);
}

TEST_F(SwipeTest, OnATallScreenTheEdgesFeedNoDelta) {
    // The screen has to be tall before the scene opens, as the margins apply only to tall screens.
    h.world().input().screen = {1080, 2340, 400, {0, 0, 1080, 2340}};
    Open();
    ASSERT_TRUE(DeviceHelper::IsIPhoneX());
    struct Case {
        float y;
        bool fed;
    } cases[] = {{2340 - 150, false}, {2340 - 250, true}, {90, false}, {110, true}};
    // Near the top, 150 from the edge is inside the margin and 250 is outside. Near the bottom, 90
    // is inside and 110 is outside.
    for (const Case& c : cases) {
        scaled.clear();
        // Each case starts from a clean recognizer and an empty list, so a delta from the case
        // before cannot count as fed.
        swipe->Reset();
        h.TouchDown(0, 500, c.y);
        h.Step();
        h.TouchMove(0, 520, c.y);
        h.Step();
        EXPECT_EQ(!scaled.empty(), c.fed) << c.y;
        h.TouchUp(0, 520, c.y);
        // Two frames let the release and the end of the swipe pass before the next touch goes
        // down.
        h.Step(2);
    }
}

TEST(DeviceHelper, TallScreensFromTheirPercentage) {
    engine::testing::Harness h;
    struct Case {
        int w, hgt;
        bool tall;
    } cases[] = {{1080, 2340, true}, {1080, 2160, false}, {1080, 1920, false}};
    for (const Case& c : cases) {
        // The reset makes the helper judge the new size and not repeat an answer kept from the
        // previous one. A height of 2160 is twice the width and not yet tall, while 2340 is about
        // 2.17 times and is.
        DeviceHelper::ResetForTests();
        h.world().input().screen.width = c.w;
        h.world().input().screen.height = c.hgt;
        EXPECT_EQ(DeviceHelper::IsIPhoneX(), c.tall) << c.hgt;
    }
    DeviceHelper::ResetForTests();
    h.world().input().screen.width = 1080;
    h.world().input().screen.height = 2160;
    // The height is 200 percent of the width, and this is compared with a reference of 216, giving
    // about 0.926.
    EXPECT_NEAR(DeviceHelper::GetActualRatioToIPhoneX(), 200.0f / 216.0f, 1e-6f);
    DeviceHelper::ResetForTests();
}

}  // namespace
}  // namespace toolkit
