// When animation events fire: once each, in clip order, at the frame the
// playback crosses them, also at time scale 0 for unscaled animators and
// in reverse for a state played backwards.
#include <gmock/gmock.h>

#include "anim_fixture.h"

using namespace engine;
using namespace animtest;
using ::testing::ElementsAre;

namespace {

// Events listed out of time order: the clip orders them, ties keep their order.
const char* kOnceClip = R"({
  "clips": [{"name": "Once", "length": 1, "events": [
      {"time": 1, "function": "Mark", "string": "end"},
      {"time": 0.5, "function": "Mark", "string": "mid1"},
      {"time": 0, "function": "Mark", "string": "start"},
      {"time": 0.5, "function": "Mark", "string": "mid2"}]}],
  "layers": [{"name": "Base", "defaultState": "Show", "states": [{"name": "Show", "clip": "Once"}]}]
})";

class AnimationEvents : public AnimFixture {};

TEST_F(AnimationEvents, PlayOnceClipFiresEachEventOnceInOrderAtItsFrame) {
    Animated(kOnceClip);
    h.Step(120);
    ASSERT_THAT(Received(), ElementsAre("Mark:start", "Mark:mid1", "Mark:mid2", "Mark:end"));
    const auto& f = ReceivedFrames();
    EXPECT_EQ(f[0], 1);  // the state starts in the first animation step
    EXPECT_EQ(f[1], f[2]);
    // At 60 frames a second, 0.5 s is crossed at frame 30 (31 allowing for rounding), 1 s at 60.
    EXPECT_GE(f[1], 30);
    EXPECT_LE(f[1], 31);
    EXPECT_GE(f[3], 60);
    EXPECT_LE(f[3], 61);
}

TEST_F(AnimationEvents, UnscaledAnimatorFiresAtTimeScaleZeroWhileANormalOneHolds) {
    Animator* popup = Animated(kOnceClip, "Popup");
    popup->updateMode = AnimatorUpdateMode::UnscaledTime;
    Animator* held = Animated(kOnceClip, "Held");
    w.SetTimeScale(0);
    h.Step(70);
    EXPECT_THAT(Received(), ElementsAre("Mark:start", "Mark:mid1", "Mark:mid2", "Mark:end"));
    EXPECT_GE(popup->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
    EXPECT_EQ(held->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    // Once time runs again the held one plays from its start.
    Received().clear();
    w.SetTimeScale(1);
    h.Step(1);
    EXPECT_THAT(Received(), ElementsAre("Mark:start"));
}

TEST_F(AnimationEvents, NegativeSpeedPlaysBackwardsAndFiresInReverse) {
    Animator* a = Animated(R"({
      "parameters": [{"name": "Direction", "type": "float", "default": 1}],
      "clips": [{"name": "Swing", "length": 1,
                 "curves": [{"type": "Gauge", "property": "level", "keys": [[0, 0, 10, 10], [1, 10, 10, 10]]}],
                 "events": [{"time": 0.2, "function": "Mark", "string": "a"},
                            {"time": 0.5, "function": "Mark", "string": "b"},
                            {"time": 0.8, "function": "Mark", "string": "c"}]}],
      "layers": [{"name": "Base", "defaultState": "Idle", "states": [
          {"name": "Idle"},
          {"name": "Swing", "clip": "Swing", "speedParameter": "Direction"}]}]
    })");
    a->SetFloat("Direction", -1);
    a->Play("Swing", 0, 1.0f);
    h.Step(30);
    auto* gauge = a->GetComponent<Gauge>();
    float t = a->GetCurrentAnimatorStateInfo(0).normalizedTime;
    EXPECT_LT(t, 0.55f);
    EXPECT_NEAR(gauge->level, 10 * t, 1e-3f);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).speedMultiplier, -1.0f);
    h.Step(40);
    EXPECT_THAT(Received(), ElementsAre("Mark:c", "Mark:b", "Mark:a"));
    EXPECT_EQ(gauge->level, 0.0f);
}

TEST_F(AnimationEvents, LoopingClipFiresOnEveryCycleAndCountsLoops) {
    Animator* a = Animated(R"({
      "clips": [{"name": "Spin", "length": 0.25, "wrapMode": "loop",
                 "events": [{"time": 0, "function": "Ping"}]}],
      "layers": [{"name": "Base", "defaultState": "Spin", "states": [{"name": "Spin", "clip": "Spin"}]}]
    })");
    h.Step(61);  // just over one second: cycles start at 0, 0.25, 0.5, 0.75 and 1.0
    EXPECT_EQ(Received().size(), 5u);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 61.0f / 60 * 4, 1e-3f);
}

TEST_F(AnimationEvents, EventWithoutReceiverWarnsAndAnErrorInAReceiverIsContained) {
    Animated(R"({
      "clips": [{"name": "C", "length": 0.1, "events": [
          {"time": 0, "function": "Nobody"}, {"time": 0.05, "function": "Count", "int": 3}]}],
      "layers": [{"name": "Base", "defaultState": "S", "states": [{"name": "S", "clip": "C"}]}]
    })");
    h.Step(10);
    EXPECT_TRUE(h.Logged("AnimationEvent 'Nobody' on Hero has no receiver"));
    EXPECT_THAT(Received(), ElementsAre("Count:3"));
}

}  // namespace
