// Named calls, messages, the clocks inside a fixed step, delayed destroys and
// the application events.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/testing/harness.h"
#include "trace_component.h"

using namespace engine;
using enginetest::Note;
using enginetest::Recorder;
using enginetest::Trace;
using ::testing::ElementsAre;

namespace {

// Checks when named calls, messages, fixed steps, delayed destroys and application events take
// effect. Caller writes a line to the shared Trace for most of what reaches it, and tests compare
// the trace after stepping the harness. Make returns a component that has already started and
// leaves the trace empty, so what is found later comes from the test's own actions. Because the
// trace is shared between tests, SetUp clears it too.
class Caller : public Recorder {
    PA_TYPE(Caller, Recorder)
public:
    // Notes itself before cancelling, so the trace shows that it ran even when B does not.
    void CancelB() {
        Note("CancelB");
        World::Current().CancelInvoke(this, "B");
    }
    void B() { Note("B"); }
    void Hit(int v) { Note(label + ".Hit" + std::to_string(v)); }
    void FixedUpdate() override {
        const TimeState& t = World::Current().time();
        // Both clocks are read from inside the step and kept as a pair, since the world's time
        // differs again once the step is over.
        clockPairs.emplace_back(t.time, t.fixedTime);
    }
    void OnApplicationPause(bool paused) override { Note(label + (paused ? ".paused" : ".resumed")); }
    void OnApplicationFocus(bool focused) override { Note(label + (focused ? ".focused" : ".unfocused")); }
    void OnApplicationQuit() override { Note(label + ".quit"); }
    std::vector<std::pair<double, double>> clockPairs;
};
// Invoke, CancelInvoke and SendMessage find methods by these strings, so they must match the names
// the tests pass.
PA_DEFINE_TYPE(Caller, "Caller", "enginetest.Caller") {
    b.Method("CancelB", &Caller::CancelB);
    b.Method("B", &Caller::B);
    b.Method("Hit", &Caller::Hit);
}

class CallsAndClocks : public ::testing::Test {
protected:
    void SetUp() override {
        enginetest::RegisterTestTypes();
        RegisterType<Caller>();
        Trace().clear();
    }
    Caller* Make(const std::string& label) {
        GameObject* g = w.CreateObject(label);
        // The object is inactive while the component is added, so the label is in place before the
        // component wakes and writes its first lines.
        g->SetActive(false);
        auto* c = g->AddComponent<Caller>();
        c->label = label;
        g->SetActive(true);
        h.Step();  // started
        Trace().clear();
        return c;
    }
    // Counts whole lines that are equal, so a B noted by the method itself is not mixed up with
    // longer lines.
    long Count(const std::string& line) { return std::count(Trace().begin(), Trace().end(), line); }
    engine::testing::Harness h;
    World& w = h.world();
};

TEST_F(CallsAndClocks, CancellingACallDueInTheSameFrameStopsIt) {
    // Runs once for a single call and once for a repeating one. Over the second stepped, an
    // uncancelled repeating B would run at about 0.1 s and 0.6 s.
    for (float repeat : {-1.0f, 0.5f}) {
        SCOPED_TRACE(repeat);
        Trace().clear();
        Caller* c = Make("c");
        // CancelB is scheduled before B for the same moment, so B is already due when it is
        // cancelled.
        w.Invoke(c, "CancelB", 0.1f);
        w.Invoke(c, "B", 0.1f, repeat);
        h.StepSeconds(1);
        EXPECT_THAT(Trace(), ElementsAre("CancelB"));
        EXPECT_FALSE(w.IsInvoking(c, "B"));
        // Removed and stepped so that the second pass starts without the first pass's object.
        w.Destroy(c->gameObject());
        h.Step();
    }
}

TEST_F(CallsAndClocks, AOneShotCallRunsOnceAndIsNoLongerPendingWhileItRuns) {
    Caller* c = Make("c");
    w.Invoke(c, "B", 0.1f);
    EXPECT_TRUE(w.IsInvoking(c, "B"));
    h.StepSeconds(1);
    EXPECT_EQ(Count("B"), 1);
    EXPECT_FALSE(w.IsInvoking(c));
}

TEST_F(CallsAndClocks, InsideAFixedStepTimeIsTheStepsFixedTime) {
    h.dt = 0.05f;  // two or three fixed steps of 0.02 a frame
    Caller* c = Make("c");
    // Make has already stepped a frame of 0.05 s, and the pairs from it are dropped.
    c->clockPairs.clear();
    h.Step(4);
    // Four frames are 0.2 s, about ten steps of 0.02; eight leaves room for rounding.
    ASSERT_GE(c->clockPairs.size(), 8u);
    // Set one step before the first pair so that the loop can check the first gap like the others.
    double last = c->clockPairs.front().second - 0.02;
    for (auto [time, fixedTime] : c->clockPairs) {
        EXPECT_DOUBLE_EQ(time, fixedTime);
        EXPECT_NEAR(fixedTime - last, 0.02, 1e-6);
        last = fixedTime;
    }
    // Outside the step the frame's own time is back.
    EXPECT_NEAR(w.time().time, 0.25, 1e-6);
    // The fixed clock follows the frame clock and does not run ahead of it, apart from rounding.
    EXPECT_LE(w.time().fixedTime, w.time().time + 1e-9);
}

TEST_F(CallsAndClocks, ADelayedDestroyIsHeldAtTimeScaleZero) {
    Caller* c = Make("doomed");
    // The handle tells whether the object still exists; the plain pointer c must not be followed
    // after the destroy.
    Handle<GameObject> object(c->gameObject());
    w.Destroy(c->gameObject(), 0.5f);
    h.StepSeconds(0.25f);
    w.SetTimeScale(0);
    // Two seconds pass without counting towards the delay. Scaled time then goes from 0.25 to
    // 0.45, when the object still lives, and to 0.55, past the 0.5 asked for.
    h.StepSeconds(2);
    EXPECT_TRUE(object);
    w.SetTimeScale(1);
    h.StepSeconds(0.2f);
    EXPECT_TRUE(object);
    h.StepSeconds(0.1f);
    EXPECT_FALSE(object);
    EXPECT_EQ(Count("doomed.OnDestroy"), 1);
}

TEST_F(CallsAndClocks, SendMessageWithAndWithoutAReceiver) {
    Caller* c = Make("c");
    GameObject* plain = w.CreateObject("plain");
    EXPECT_TRUE(c->gameObject()->SendMessage("Hit", 3));
    EXPECT_THAT(Trace(), ElementsAre("c.Hit3"));
    EXPECT_FALSE(plain->SendMessage("Hit", 1));
    EXPECT_TRUE(h.Logged("SendMessage Hit has no receiver!"));
    h.ClearLogs();
    EXPECT_FALSE(plain->SendMessage("Hit", 1, false));  // not required: silent
    EXPECT_FALSE(h.Logged("no receiver"));
    // An inactive object receives nothing.
    c->gameObject()->SetActive(false);
    Trace().clear();
    EXPECT_FALSE(c->gameObject()->SendMessage("Hit", 4, false));
    EXPECT_TRUE(Trace().empty());
}

TEST_F(CallsAndClocks, PauseFocusAndQuitReachEveryWokenComponentAtTheNextPlatformStep) {
    Make("a");
    GameObject* sleeping = w.CreateObject("sleeping");
    // Never activated, so its component never wakes and no line labelled "sleeping" may appear in
    // the lists below.
    sleeping->SetActive(false);
    sleeping->AddComponent<Caller>()->label = "sleeping";
    Make("b");
    h.Focus(false);
    h.Pause();
    EXPECT_TRUE(Trace().empty());  // queued, not delivered inside the call
    h.Step();
    // Events arrive in the order they were raised, and one event reaches both components before
    // the next begins.
    EXPECT_THAT(Trace(), ElementsAre("a.unfocused", "b.unfocused", "a.paused", "b.paused"));
    Trace().clear();
    h.Resume();
    h.Focus(true);
    h.Step();
    EXPECT_THAT(Trace(), ElementsAre("a.resumed", "b.resumed", "a.focused", "b.focused"));
    Trace().clear();
    w.Quit();
    // Quit acts inside the call, with no step between. Both components hear of the quit before the
    // first object is torn down, and then the objects go one after the other.
    EXPECT_THAT(Trace(), ElementsAre("a.quit", "b.quit", "a.OnDisable", "a.OnDestroy", "b.OnDisable",
                                     "b.OnDestroy"));
    EXPECT_TRUE(w.IsQuitting());
}

}  // namespace
