// Bézier curves, the CSV reader and the main-thread queue.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/testing/harness.h"
#include "toolkit/bezier_curves.h"
#include "toolkit/csv_reader.h"
#include "toolkit/install.h"
#include "toolkit/loom.h"

namespace toolkit {
namespace {

TEST(Bezier, PointsTangentsAndTheClosestParameter) {
    QuadraticBezierCurve q({{0, 0, 0}, {1, 2, 0}, {2, 0, 0}});
    // At the middle the weights are 1/4, 1/2 and 1/4, so y is 0.5 x 2 = 1.
    EXPECT_FLOAT_EQ(q.GetPoint(0.5f).y, 1);
    EXPECT_FLOAT_EQ(q.GetPointEase(1, true).x, 2);
    // Halfway through, easeOut gives 10 x (1 - 0.5 x 0.5 x 0.5) = 8.75 and easeInCubic gives 10 x
    // 0.5 x 0.5 = 2.5.
    EXPECT_FLOAT_EQ(QuadraticBezierCurve::easeOut(0, 10, 0.5f), 8.75f);
    EXPECT_FLOAT_EQ(QuadraticBezierCurve::easeInCubic(0, 10, 0.5f), 2.5f);
    // Evenly spaced points on a line make x equal to 3t, so the expected values can be read off
    // directly.
    CubicBezierCurve c({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    EXPECT_NEAR(c.GetPoint(0.5f).x, 1.5f, 1e-5f);
    EXPECT_NEAR(c.GetTangent(0.3f).x, 1, 1e-5f);  // a third of the derivative 3
    // The point lies 1 above the line; the nearest place on it is x 2.25, which is t = 2.25 / 3 =
    // 0.75.
    EXPECT_NEAR(c.GetClosestParam({2.25f, 1, 0}, 0.001f), 0.75f, 0.01f);
    // A cubic needs four points. With only one given, the curve evaluates to the origin and the
    // point (1, 1, 1) is not used.
    CubicBezierCurve shortList({{1, 1, 1}});
    EXPECT_NEAR(shortList.GetPoint(1).magnitude(), 0, 1e-6f);
}

TEST(CSVReader, TheHeaderIsSkippedAndEndStops) {
    std::vector<std::vector<std::string>> rows;
    std::vector<int> indices;
    // By default the first line is skipped, and a line "end" stops the reading, so "c,d" is not
    // delivered. The index counts the header too, which is why the first row has 1.
    CSVReader::Read("h1,h2\na,b\nend\nc,d", [&](const std::vector<std::string>& f, int i) {
        rows.push_back(f);
        indices.push_back(i);
    });
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(indices[0], 1);
    rows.clear();
    // A start of 0 delivers the first line as data. The empty field in the middle is kept, so the
    // columns do not shift.
    CSVReader::Read("x,,y", [&](const std::vector<std::string>& f, int) { rows.push_back(f); }, CSVReader::ReadLines, 0);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].size(), 3u);
    EXPECT_EQ(rows[0][1], "");
    // Lines are split at the newline only; a carriage return stays at the end of the last field.
    EXPECT_EQ(CSVReader::ReadLines("a\r\nb")[0], "a\r");
}

TEST(CSVReader, AFailingLineIsLoggedAndTheNextRead) {
    engine::testing::Harness h;
    int calls = 0;
    // The throw comes from the second line, which is index 1 when reading starts at 0, and the
    // third line is still delivered.
    CSVReader::Read("1\n2\n3", [&](const std::vector<std::string>& f, int) {
        ++calls;
        if (f[0] == "2") throw std::runtime_error("bad");
    }, CSVReader::ReadLines, 0);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(h.Logged("CSVReader: line 1"));
}

class LoomTest : public ::testing::Test {
  protected:
    // The scene holds no Loom object, so an instance exists only in tests that ask for one through
    // Loom::Current().
    LoomTest() {
        Install();
        h.AddScene("Empty", R"({"objects": [{"id": 1, "name": "Nothing"}]})");
        EXPECT_TRUE(h.LoadScene("Empty"));
    }
    engine::testing::Harness h;
};

TEST_F(LoomTest, WithoutAnInstanceNothingRuns) {
    bool ran = false;
    // Nothing has called Loom::Current() yet, so the action is dropped with a log line, not kept
    // for a later instance.
    Loom::QueueOnMainThread([&] { ran = true; });
    h.Step(2);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(h.Logged("Missing Loom GO"));
}

TEST_F(LoomTest, ActionsFromOtherThreadsRunOnTheMainThreadAndDelaysWaitForScaledTime) {
    // This call creates the instance and must come before the first QueueOnMainThread.
    ASSERT_NE(Loom::Current(), nullptr);
    std::thread::id main = std::this_thread::get_id();
    std::atomic<bool> onMain{false};
    std::thread worker([&] { Loom::QueueOnMainThread([&] { onMain = std::this_thread::get_id() == main; }); });
    // Joining before the step makes sure the action is already queued, so a single frame is enough
    // to run it.
    worker.join();
    bool late = false;
    Loom::QueueOnMainThread([&] { late = true; }, 0.5f);
    h.Step();
    EXPECT_TRUE(onMain);
    // 1 s at scale 0 adds nothing to the 0.5 s delay; the 0.6 s at scale 1 then passes it.
    h.world().SetTimeScale(0);
    h.StepSeconds(1);
    EXPECT_FALSE(late);
    h.world().SetTimeScale(1);
    h.StepSeconds(0.6f);
    EXPECT_TRUE(late);
}

TEST_F(LoomTest, BackgroundActionsAreBoundedAndFailuresStayWithThem) {
    std::atomic<int> done{0};
    std::atomic<bool> release{false};
    // The actions spin until release is set, so all the slots are in use when the count is read.
    for (int i = 0; i < Loom::MAX_THREADS; ++i)
        Loom::RunAsync([&] {
            while (!release) std::this_thread::yield();
            ++done;
        });
    EXPECT_EQ(Loom::RunningThreads(), Loom::MAX_THREADS);
    // Made from a thread of its own: if the call waits for a free slot, this thread can still set
    // release and free one. The action counts itself before it throws.
    std::thread extra([&] { Loom::RunAsync([&] { ++done; throw std::runtime_error("swallowed"); }); });
    release = true;
    extra.join();
    // Waits for at most 2000 rounds of about 1 ms, so an action that never ends fails the test
    // instead of hanging it.
    for (int i = 0; i < 2000 && Loom::RunningThreads() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(Loom::RunningThreads(), 0);
    EXPECT_EQ(done.load(), Loom::MAX_THREADS + 1);
}

TEST_F(LoomTest, BackgroundActionsRunOnTheEngineWorkersAndHandResultsBackToTheMainThread) {
    const std::thread::id main = std::this_thread::get_id();
    std::atomic<bool> offMain{false};
    bool resultOnMain = false;
    int result = 0;
    // offMain is atomic because a worker writes it. The two result variables are plain because the
    // queued action writes them on the main thread, where they are also read.
    Loom::RunAsync([&] {
        offMain = std::this_thread::get_id() != main;
        Loom::QueueOnMainThread([&] {
            resultOnMain = std::this_thread::get_id() == main;
            result = 42;
        });
    });
    // Queued actions run only while frames run, so the loop has to step; its limit turns a lost
    // result into a failure.
    for (int i = 0; i < 20000 && result == 0; ++i) {
        h.Step();
        std::this_thread::yield();
    }
    EXPECT_EQ(result, 42);
    EXPECT_TRUE(offMain);
    EXPECT_TRUE(resultOnMain);
}

TEST(LoomWorld, AWorldGoingAwayLeavesNoBackgroundActionRunningOrCounted) {
    // Declared outside the block so that it outlives the harness, since actions may still write to
    // it while the world is going away.
    std::atomic<int> ran{0};
    {
        engine::testing::Harness h;
        Install();
        h.AddScene("Empty", R"({"objects": [{"id": 1, "name": "Nothing"}]})");
        ASSERT_TRUE(h.LoadScene("Empty"));
        for (int i = 0; i < Loom::MAX_THREADS; ++i) Loom::RunAsync([&] { ++ran; });
        Loom::QueueOnMainThread([&] { ran += 100; });  // never delivered: no frame runs
    }
    // There is no waiting loop here: by the time the harness is destroyed, the count must already
    // be back at 0.
    EXPECT_EQ(Loom::RunningThreads(), 0);  // run or dropped, none still counted
    EXPECT_LT(ran.load(), 100);
}

}  // namespace
}  // namespace toolkit
