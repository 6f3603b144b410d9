/*
 * Steps a small world frame by frame and checks when callbacks, tasks, delayed calls, event
 * handlers and input take effect. Hosts and tasks append strings to one shared trace, and the
 * tests compare that list with the sequence they expect. Set-up writes to the trace too, so it has
 * to be cleared before the part being measured. Tests that need a host already started step once
 * first, then schedule work between frames and step again to see which frame and which phase picks
 * it up.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/events.h"
#include "engine/testing/harness.h"
#include "trace_component.h"

using namespace engine;
using enginetest::Note;
using enginetest::Recorder;
using enginetest::Trace;
using ::testing::ElementsAre;

namespace {

// Runs the routine it is given on itself.
class TaskHost : public Recorder {
    PA_TYPE(TaskHost, Recorder)
public:
    void Tick() { Note(label + ".Tick"); }
    // Has the signature an Event<int> handler needs; the number is dropped and the call shows up
    // in the trace as the label followed by ".Ping".
    void Seen(int) { Ping(); }
};
// Invoke finds methods by text, so Tick has to be registered under the name the tests pass. An
// unregistered name is refused, as the test with "NoSuchMethod" shows.
PA_DEFINE_TYPE(TaskHost, "TaskHost", "enginetest.TaskHost") { b.Method("Tick", &TaskHost::Tick); }

class Frames : public ::testing::Test {
protected:
    void SetUp() override {
        enginetest::RegisterTestTypes();
        RegisterType<TaskHost>();
        Trace().clear();
    }
    // Has to stay above w: members are initialised in declaration order, and w is bound to the
    // world inside h.
    engine::testing::Harness h;
    World& w = h.world();
    // The object is inactive while the component is added and labelled, so what the activation
    // logs already carries the label. Those entries are then cleared, and the caller begins with
    // an empty trace.
    TaskHost* Host(const std::string& label) {
        GameObject* g = w.CreateObject(label);
        g->SetActive(false);
        auto* t = g->AddComponent<TaskHost>();
        t->label = label;
        g->SetActive(true);
        Trace().clear();
        return t;
    }
    int64_t frame() { return h.world().time().frameCount; }
};


TEST_F(Frames, OrderOfOneFrame) {
    TaskHost* host = Host("h");
    host->traceUpdates = true;
    h.Step();
    Trace().clear();
    // A task runs up to its first co_await inside StartTask, so this one is already waiting for
    // the next frame when the call returns.
    w.StartTask(host, []() -> Task {
        co_await Wait::NextFrame();
        Note("task.next");
        co_await Wait::EndOfFrame();
        Note("task.end");
    }());
    w.Invoke(host, "Tick", 0);
    // Marks where three of the phases begin, so that the entries of components and tasks can be
    // placed between them. Without the test on begin, each phase would be noted at its end as
    // well.
    h.OnPhase([](FramePhase p, bool begin) {
        if (begin && (p == FramePhase::FixedStep || p == FramePhase::EndOfFrame || p == FramePhase::SceneLoad))
            Note(std::string("phase.") + ToString(p));
    });
    h.dt = 0.02f;  // exactly one fixed step
    h.Step();
    // The task resumes after Update and ahead of the delayed call, and both come before
    // LateUpdate. Its second wait, begun in the middle of the frame, is served at the end of that
    // same frame.
    EXPECT_THAT(Trace(), ElementsAre("phase.FixedStep", "h.FixedUpdate", "h.Update", "task.next", "h.Tick",
                                     "h.LateUpdate", "phase.EndOfFrame", "task.end", "phase.SceneLoad"));
}

TEST_F(Frames, ZeroDelaysNeverRunInTheFrameTheyWereScheduled) {
    TaskHost* host = Host("h");
    h.Step();
    Trace().clear();
    w.Invoke(host, "Tick", 0);
    w.StartTask(host, []() -> Task {
        co_await Wait::Seconds(0);
        Note("wait0");
    }());
    EXPECT_TRUE(Trace().empty());
    h.Step();
    // The wait comes first although the call was scheduled before it: within a frame, tasks resume
    // ahead of delayed calls.
    EXPECT_THAT(Trace(), ElementsAre("wait0", "h.Tick"));
}

TEST_F(Frames, TimeScaleZeroHoldsScaledWorkButNotRealTimeWork) {
    TaskHost* host = Host("h");
    host->traceUpdates = true;
    h.Step();
    w.SetTimeScale(0);
    Trace().clear();
    w.Invoke(host, "Tick", 0.05f);
    w.StartTask(host, []() -> Task {
        co_await Wait::Seconds(0.05f);
        Note("scaled");
    }());
    w.StartTask(host, []() -> Task {
        co_await Wait::RealSeconds(0.05f);
        Note("real");
    }());
    h.Step(10);
    // At scale 0 Update still runs once a frame, while no fixed step takes place.
    int fixed = 0, updates = 0;
    for (auto& t : Trace()) {
        fixed += t == "h.FixedUpdate";
        updates += t == "h.Update";
    }
    EXPECT_EQ(fixed, 0);
    EXPECT_EQ(updates, 10);
    EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "real"), 1);
    EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "scaled"), 0);
    EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "h.Tick"), 0);
    w.SetTimeScale(1);
    // The scaled wait and the call were held, not dropped: both finish once time moves again, and
    // each does so once.
    h.Step(10);
    EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "scaled"), 1);
    EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "h.Tick"), 1);
}

TEST_F(Frames, ATaskThatDeactivatesItsHostFinishesTheStepAndNeverResumes) {
    TaskHost* host = Host("h");
    h.Step();
    Trace().clear();
    w.Invoke(host, "Tick", 0.1f);
    // The host is passed as a parameter because a coroutine copies its parameters into its own
    // frame. A capture would live in the lambda object, which is gone at the end of this
    // statement, before the task resumes.
    TaskHandle t = w.StartTask(host, [](TaskHost* self) -> Task {
        self->gameObject()->SetActive(false);
        Note("rest of step");
        co_await Wait::NextFrame();
        Note("resumed");
    }(host));
    // The first part of the task ran inside StartTask and switched its own host off, so the task
    // is already stopped when the handle is returned.
    EXPECT_FALSE(t.IsRunning());
    // Activating the host again does not revive the task, but the delayed call outlived the
    // deactivation and still fires within the half second.
    host->gameObject()->SetActive(true);
    h.StepSeconds(0.5f);
    EXPECT_THAT(Trace(), ElementsAre("h.OnDisable", "rest of step", "h.OnEnable", "h.Tick"));
}

TEST_F(Frames, StartingATaskOnAnInactiveHostLogsAndStartsNothing) {
    TaskHost* host = Host("h");
    host->gameObject()->SetActive(false);
    bool ran = false;
    TaskHandle t = w.StartTask(host, [](bool* r) -> Task {
        *r = true;
        co_return;
    }(&ran));
    // The body was not entered at all, not even up to its first co_await.
    EXPECT_FALSE(ran);
    EXPECT_FALSE(t.IsRunning());
    EXPECT_TRUE(h.Logged("inactive"));
}

TEST_F(Frames, EndOfFrameWaitsChainAcrossFrames) {
    TaskHost* host = Host("h");
    h.Step();
    std::vector<int64_t> at;
    w.StartTask(host, [](std::vector<int64_t>* at, World* w) -> Task {
        co_await Wait::EndOfFrame();
        at->push_back(w->time().frameCount);
        co_await Wait::EndOfFrame();
        at->push_back(w->time().frameCount);
    }(&at, &w));
    // The task waits from between two frames, so its first wait ends in the next frame, n. The
    // second wait begins during the end of frame n and is not served there again, which gives n +
    // 1.
    int64_t n = frame() + 1;
    h.Step(3);
    EXPECT_THAT(at, ElementsAre(n, n + 1));
}

TEST_F(Frames, AwaitingAnotherTaskAndInlineSubRoutinesAndErrors) {
    TaskHost* host = Host("h");
    h.Step();
    Trace().clear();
    TaskHandle child = w.StartTask(host, []() -> Task {
        co_await Wait::NextFrame();
        co_await Wait::NextFrame();
        Note("child done");
    }());
    // The parent waits for the child's two frames, then runs a nested routine as part of itself.
    // The exception thrown in there ends the parent too: "never" is not noted, and the message
    // goes to the log.
    w.StartTask(host, [](TaskHandle c) -> Task {
        co_await c;
        Note("parent after child");
        co_await []() -> Task {
            co_await Wait::NextFrame();
            Note("inline");
            throw std::runtime_error("boom");
        }();
        Note("never");
    }(child));
    h.Step(5);
    EXPECT_THAT(Trace(), ElementsAre("child done", "parent after child", "inline"));
    EXPECT_TRUE(h.Logged("boom"));
}

TEST_F(Frames, FixedStepWaitsResumeAfterTheNextStepAndNeverAtTimeScaleZero) {
    TaskHost* host = Host("h");
    host->traceUpdates = true;
    h.dt = 0.02f;
    h.Step();
    w.SetTimeScale(0);
    Trace().clear();
    w.StartTask(host, []() -> Task {
        co_await Wait::FixedStep();
        Note("after step");
    }());
    h.Step(3);
    EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "after step"), 0);
    w.SetTimeScale(1);
    Trace().clear();
    h.Step();
    // With dt at 0.02 the frame has a fixed step again, and the waiting task resumes right after
    // it, before Update. The entries of later phases are left out of the comparison.
    EXPECT_THAT(std::vector<std::string>(Trace().begin(), Trace().begin() + 3),
                ElementsAre("h.FixedUpdate", "after step", "h.Update"));
}

TEST_F(Frames, UntilIsCheckedAtOnceThenOncePerFrame) {
    TaskHost* host = Host("h");
    h.Step();
    Trace().clear();
    bool flag = true;
    w.StartTask(host, [](bool* f) -> Task {
        co_await Wait::Until([f] { return *f; });
        Note("immediately");
        *f = false;
        co_await Wait::Until([f] { return *f; });
        Note("later");
    }(&flag));
    // The condition was true at the first check, so the task went on without waiting for a frame.
    // It then cleared the flag itself and stopped at the second wait.
    EXPECT_THAT(Trace(), ElementsAre("immediately"));
    h.Step(3);
    flag = true;
    h.Step();
    EXPECT_THAT(Trace(), ElementsAre("immediately", "later"));
}

TEST_F(Frames, RepeatingCallsAndCancellationByName) {
    TaskHost* host = Host("h");
    h.dt = 0.25f;
    // The last argument is the interval in seconds. Calls made without it, as in the other tests,
    // run once.
    w.Invoke(host, "Tick", 0, 1.0f);
    h.Step(9);  // 2.25 s: calls at 0.25 (next frame), 1.0, 2.0
    EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "h.Tick"), 3);
    EXPECT_TRUE(w.IsInvoking(host, "Tick"));
    w.CancelInvoke(host, "Tick");
    EXPECT_FALSE(w.IsInvoking(host, "Tick"));
    EXPECT_FALSE(w.Invoke(host, "NoSuchMethod", 0));
    EXPECT_TRUE(h.Logged("NoSuchMethod"));
}

TEST_F(Frames, MulticastRaisesOverASnapshot) {
    Event<int> ev;
    TaskHost* a = Host("a");
    TaskHost* doomed = Host("doomed");
    std::vector<std::string> seen;
    int selfToken = 0;
    // The token is captured by reference because Add returns it only after the handler has been
    // made; the handler reads it later, when it is raised.
    selfToken = ev.Add([&](int v) {
        seen.push_back("self" + std::to_string(v));
        ev.Remove(selfToken);
        ev.Add([&](int) { seen.push_back("added"); });
        w.Destroy(doomed->gameObject());
        if (v == 1) ev.Raise(2);  // re-entrant
    });
    ev.Add(a, &TaskHost::Seen);
    ev.Add(doomed, &TaskHost::Seen);
    // The outer raise holds self, a and doomed. Self removes itself, adds a handler, destroys
    // doomed and raises 2, which reaches a and the added handler. Back in the outer raise, a runs
    // again and doomed is skipped.
    ev.Raise(1);
    // The re-entrant raise saw the handler added before it; the outer one did not.
    EXPECT_THAT(seen, ElementsAre("self1", "added"));
    // a ran in both raises; the doomed handler was skipped once its object died.
    EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "a.Ping"), 2);
    EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "doomed.Ping"), 0);
    ev.Raise(3);
    EXPECT_THAT(seen, ElementsAre("self1", "added", "added"));
}

TEST_F(Frames, MouseFollowsTouchZero) {
    h.Step();
    h.TouchDown(0, 10, 20);
    // Queued touches take effect in the next step, and the down and up states last for that one
    // frame only.
    h.Step();
    InputSystem& in = w.input();
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButton(0));
    h.TouchMove(0, 12, 20);
    h.Step();
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButton(0));
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    h.TouchUp(0, 12, 20);
    h.Step();
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    EXPECT_FALSE(in.GetMouseButton(0));
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    // A lifted finger is listed for one frame as Ended and is gone in the next.
    h.Step();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST_F(Frames, WithMultiTouchOffOnlyTheFirstFingerIsReportedUntilAllAreUp) {
    InputSystem& in = w.input();
    in.multiTouchEnabled = false;
    auto ids = [&] {
        std::vector<int> out;
        for (const Touch& t : in.touches()) out.push_back(t.fingerId);
        return out;
    };
    h.TouchDown(0, 10, 10);
    h.Step();
    h.TouchDown(1, 50, 50);
    h.Step();
    EXPECT_THAT(ids(), ElementsAre(0));
    h.TouchUp(0, 10, 10);
    h.Step();
    EXPECT_THAT(ids(), ElementsAre(0));
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    h.TouchMove(1, 60, 60);
    h.Step(2);
    EXPECT_TRUE(ids().empty());  // the second finger is not handed the touch
    EXPECT_FALSE(in.GetMouseButton(0));
    h.TouchDown(0, 20, 20);  // a new finger while one is still down: not reported either
    h.Step();
    EXPECT_TRUE(ids().empty());
    h.TouchUp(0, 20, 20);
    h.TouchUp(1, 60, 60);
    h.Step(2);
    h.TouchDown(1, 30, 30);  // all were up: the next finger down is reported
    h.Step();
    EXPECT_THAT(ids(), ElementsAre(1));
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    // Finger 1 is still down and stays listed when the setting changes; finger 2 joins it.
    in.multiTouchEnabled = true;
    h.TouchDown(2, 40, 40);
    h.Step();
    EXPECT_THAT(ids(), ElementsAre(1, 2));
}

// Both events arrive before a single step, and neither cancels the other: the frame reports the
// press and the release together, and the next one no longer reports the press.
TEST_F(Frames, KeysPressedAndReleasedInOneFrame) {
    h.Key(KeyCode::Escape);
    h.Step();
    EXPECT_TRUE(w.input().GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(w.input().GetKeyUp(KeyCode::Escape));
    h.Step();
    EXPECT_FALSE(w.input().GetKeyDown(KeyCode::Escape));
}

}  // namespace
