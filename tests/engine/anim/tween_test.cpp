// Tween timing and loops, kills, time bases and callbacks.
#include <gmock/gmock.h>

#include "anim_fixture.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"

using namespace engine;
using namespace animtest;
using ::testing::ElementsAre;

namespace {

// Steps a world frame by frame and checks what tweens write to their targets and when their
// callbacks run. A test creates a tween, chains its settings before a frame passes, then steps
// frames of 1/60 s, so expected values come from counting frames: 0.1 s is six of them. Tweens and
// delayed calls are counted and killed together through Tweens, so a test that reads a count
// depends on what else it has left running. The last test uses a harness of its own, without the
// tween module.
class Tweening : public AnimFixture {
  protected:
    // A new object sits at local position 0, and the expected end values count from there. The
    // world owns the object, so the pointer must not be used once the object is destroyed.
    Transform* Thing(const std::string& name = "Thing") {
        return w.CreateObject(name)->transform();
    }
    // Filled by callbacks that capture the fixture, in the order they run; gtest builds a new
    // fixture for each test, so it starts empty.
    std::vector<std::string> log;
};

TEST_F(Tweening, FirstAdvanceIsNextFrameAndTheEndIsExactThenUpdateThenComplete) {
    Transform* t = Thing();
    h.Step();
    DOLocalMoveX(t, 1.0f, 0.1f)
        ->SetEase(Ease::Linear)
        ->OnUpdate([&] { log.push_back("update"); })
        ->OnComplete([&] { log.push_back("complete:" + std::to_string(t->localPosition().x)); });
    // Creating the tween writes nothing; the first change comes with the next frame.
    EXPECT_EQ(t->localPosition().x, 0.0f);
    h.Step();
    EXPECT_NEAR(t->localPosition().x, 1.0f / 6, 1e-5f);  // one frame of 1/60 s into 0.1 s
    // Five more frames make six, 6/60 = 0.1 s, which is the whole duration. That gives six updates
    // and one completion, the seven lines counted below.
    h.Step(5);
    EXPECT_EQ(log.back(), "complete:1.000000");
    // Compared exactly, since the text in the log shows just six decimals and would hide a small
    // error.
    EXPECT_EQ(t->localPosition().x, 1.0f);
    EXPECT_EQ(log[log.size() - 2], "update");
    EXPECT_EQ(log.size(), 7u);  // an update per frame, the last with the end value, then complete
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(Tweening, StartValueIsCapturedWhenTheDelayEnds) {
    Transform* t = Thing();
    // The delay takes 30 frames and the move 60, so the 10 + 80 frames stepped below just reach
    // the end.
    DOLocalMove(t, {10, 0, 0}, 1.0f)->SetDelay(0.5f)->SetRelative()->SetEase(Ease::Linear);
    h.Step(10);
    t->set_localPosition({5, 0, 0});  // moved during the delay
    h.Step(80);
    // The relative 10 is added to the 5 found when the delay ended. A start captured at creation
    // would give 10 instead.
    EXPECT_EQ(t->localPosition().x, 15.0f);
}

TEST_F(Tweening, YoyoGoesThereAndBackAndEndsOnTheStart) {
    Transform* t = Thing();
    t->set_localScale({1, 1, 1});
    int completes = 0;
    // A loop is one way, 0.15 s or nine frames, so two loops go up and back in 18 frames.
    // OnComplete belongs to the whole tween and not to a loop, hence the single completion
    // expected.
    DOScale(t, 1.3f, 0.15f)->SetEase(Ease::InOutSine)->SetLoops(2, LoopType::Yoyo)->OnComplete([&] {
        ++completes;
    });
    h.Step(9);  // 0.15 s: the top
    EXPECT_NEAR(t->localScale().x, 1.3f, 1e-3f);
    // Frame 14 is five frames into the nine of the way back.
    h.Step(5);
    EXPECT_LT(t->localScale().x, 1.3f);
    // Frame 24 is past the end at 18, so this also shows that the value stays on the start and
    // that completion does not repeat.
    h.Step(10);
    EXPECT_EQ(t->localScale().x, 1.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(Tweening, IncrementalLoopsAddTheChangeEachTime) {
    Transform* t = Thing();
    // From 0 to 2 is a change of 2, so the loops end on 2, 4 and 6. They take 18 frames, and the
    // 30 stepped leave a margin.
    DOLocalMoveX(t, 2.0f, 0.1f)->SetEase(Ease::Linear)->SetLoops(3, LoopType::Incremental);
    h.Step(30);
    EXPECT_NEAR(t->localPosition().x, 6.0f, 1e-5f);
}

TEST_F(Tweening, EndlessRotationByAngleTurnsAboutTheViewAxisAndNeverCompletes) {
    Transform* spin = Thing("Spin");
    spin->set_localEulerAngles({0, 0, 30});
    bool completed = false;
    DOLocalRotate(spin, {0, 0, 180}, 1.0f, RotateMode::FastBeyond360)
        ->SetRelative()
        ->SetEase(Ease::Linear)
        ->SetLoops(-1, LoopType::Incremental)
        ->OnComplete([&] { completed = true; });
    h.Step(90);  // 1.5 s: 270 degrees on from 30, past a full half turn
    EXPECT_NEAR(spin->localEulerAngles().z, 300.0f, 0.05f);
    // The same turn can be written with other Euler angles, so x is checked to stay at 0 as z
    // passes 180.
    EXPECT_NEAR(spin->localEulerAngles().x, 0.0f, 1e-3f);
    h.Step(600);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tweens::ActiveCount(), 1u);
}

TEST_F(Tweening, RestartLoopSpinsHalfTurnsFromTheSameStart) {
    Transform* spin = Thing("Spin");
    DOLocalRotate(spin, {0, 0, 180}, 0.5f, RotateMode::FastBeyond360)
        ->SetRelative()
        ->SetEase(Ease::Linear)
        ->SetLoops(-1);
    // Under incremental loops the same moment would read 180 + 90 = 270, so the 90 below tells the
    // two loop types apart.
    h.Step(45);  // 0.75 s: half way through the second half turn, restarted from 0
    EXPECT_NEAR(spin->localEulerAngles().z, 90.0f, 0.05f);
}

TEST_F(Tweening, KillStopsWithoutCompletionAndKillCompleteJumpsToTheEnd) {
    Transform* a = Thing("A");
    Transform* b = Thing("B");
    int completes = 0;
    DOLocalMoveX(a, 10, 1)->OnComplete([&] { ++completes; });
    DOScale(a, 3, 1)->OnComplete([&] { ++completes; });
    DOLocalMoveX(b, 10, 1)->OnComplete([&] { ++completes; });
    h.Step(10);
    float x = a->localPosition().x;
    // The result is the number of tweens killed: the move and the scale on a, but not the move on
    // b.
    EXPECT_EQ(DOKill(a), 2);
    h.Step(10);
    EXPECT_EQ(a->localPosition().x, x);
    EXPECT_EQ(completes, 0);
    // With true, the kill first writes the end value and runs OnComplete, all inside the call, so
    // no frame is stepped before the checks.
    EXPECT_EQ(Tweens::Kill(b, true), 1);
    EXPECT_EQ(b->localPosition().x, 10.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(Tweening, KillAllKillsTweensAndDelayedCalls) {
    Transform* t = Thing();
    bool called = false, realCalled = false;
    DOLocalMoveX(t, 10, 1);
    Tweens::DelayedCall(0.5f, [&] { called = true; });
    // The last argument puts this call on unscaled time; KillAll must count and stop it like the
    // scaled one, which makes three with the tween.
    Tweens::DelayedCall(
        0.5f, [&] { realCalled = true; }, true);
    h.Step(5);
    EXPECT_EQ(Tweens::KillAll(), 3);
    h.Step(60);
    EXPECT_FALSE(called);
    EXPECT_FALSE(realCalled);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(Tweening, ScaledTweenHoldsAtTimeScaleZeroWhileAnUnscaledDelayedCallFires) {
    Transform* t = Thing();
    int64_t firedAt = -1;
    DOLocalMoveX(t, 10, 1)->SetEase(Ease::Linear);
    Tweens::DelayedCall(
        0.1f, [&] { firedAt = w.time().frameCount; }, true);
    bool scaledCall = false;
    Tweens::DelayedCall(0.1f, [&] { scaledCall = true; });
    // Set before the first frame, so the scaled tween and the scaled call have gained no time when
    // the scale returns to 1.
    w.SetTimeScale(0);
    h.Step(30);
    EXPECT_EQ(t->localPosition().x, 0.0f);
    EXPECT_FALSE(scaledCall);
    EXPECT_GE(firedAt, 6);  // 0.1 s of real time: frame 6 or 7
    EXPECT_LE(firedAt, 7);
    w.SetTimeScale(1);
    // Six frames are 0.1 s of a one-second move to 10, so x is 1.
    h.Step(6);
    EXPECT_NEAR(t->localPosition().x, 1.0f, 1e-4f);
    // Summed frame times may fall just short of 0.1 s at the sixth frame, so the scaled call gets
    // one more before it is checked.
    h.Step(1);
    EXPECT_TRUE(scaledCall);
}

TEST_F(Tweening, DeadTargetIsDroppedSilently) {
    Transform* t = Thing();
    bool touched = false;
    DOLocalMoveX(t, 10, 1)->OnUpdate([&] { touched = true; })->OnComplete([&] { touched = true; });
    // A delayed call moves no object, so SetTarget is what ties its life to the game object. The
    // 30 frames below run well past its 0.1 s.
    Tweens::DelayedCall(0.1f, [&] { touched = true; })->SetTarget(t->gameObject());
    Destroy(t->gameObject());
    h.ClearLogs();
    h.Step(30);
    EXPECT_FALSE(touched);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    EXPECT_TRUE(h.logs().empty());
}

TEST_F(Tweening, CallbacksMayCreateAndKillTweens) {
    Transform* t = Thing();
    Transform* other = Thing("Other");
    int64_t chainedFrame = -1;
    // Lasts 10 s, so it can be gone by the end of the test only through the kills in the callback.
    DOLocalMoveX(other, 5, 10);
    DOLocalMoveX(t, 1, 0.05f)->OnComplete([&] {
        DOKill(other);
        Tweens::DelayedCall(0, [&] { chainedFrame = w.time().frameCount; });
        Tweens::KillAll();  // also kills the call made just above
        // Made after KillAll, so it survives and runs in the next frame. KillAll affects what
        // exists when it is called, not what the same callback adds later.
        Tweens::DelayedCall(0, [&] { log.push_back("after-killall"); });
    });
    h.Step(3);  // 0.05 s: completes in frame 3
    EXPECT_EQ(chainedFrame, -1);
    h.Step(1);
    EXPECT_THAT(log, ElementsAre("after-killall"));
    EXPECT_EQ(chainedFrame, -1);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(Tweening, GenericToTweensAnyValueAndErrorsInCallbacksAreContained) {
    Vector2 anchored{0, 0};
    Tweens::To([&] { return anchored; }, [&](Vector2 v) { anchored = v; }, Vector2{100, 50}, 0.5f)
        ->SetEase(Ease::InOutQuad);
    Color c{1, 1, 1, 1};
    // The callback throws on each update, yet the alpha must still reach 0 and the other tween
    // must still finish.
    Tweens::To([&] { return c; }, [&](Color v) { c = v; }, Color{1, 1, 1, 0}, 0.5f)->OnUpdate([] {
        throw MissingReference("gone");
    });
    // 0.5 s is 30 frames; the extra one absorbs rounding.
    h.Step(31);
    EXPECT_EQ(anchored.x, 100.0f);
    EXPECT_EQ(anchored.y, 50.0f);
    EXPECT_EQ(c.a, 0.0f);
    EXPECT_TRUE(h.Logged("gone"));
}

TEST_F(Tweening, WithoutTheModuleATweenIsRefusedSafely) {
    engine::testing::Harness bare;  // no InstallTween
    Transform* t = bare.world().CreateObject("Lone")->transform();
    // The refused tween is still an object and not null, so the chained setters work without the
    // module.
    TweenPtr tw = DOLocalMoveX(t, 1, 0.1f)->SetLoops(2)->SetEase(Ease::Linear);
    EXPECT_FALSE(tw->IsActive());
    EXPECT_TRUE(bare.Logged("tween module is not installed"));
    // Ten frames would cover the first 0.1 s loop, so an unmoved object shows that nothing drives
    // the tween.
    bare.Step(10);
    EXPECT_EQ(t->localPosition().x, 0.0f);
}

}  // namespace
