// Worker threads, the queue onto the main thread and the clocks published to
// workers. No sleeps: workers are released by latches and frames are stepped.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/world.h"
#include "engine/core/world_threads.h"
#include "engine/testing/harness.h"

using namespace engine;

namespace {

// A one-way gate that jobs wait at until the test opens it.
class Gate {
public:
    void Open() {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex, so the change cannot fall between a waiter's test of the flag and
        // its going to sleep, which would lose the wake-up. Nothing closes the gate again.
        open_ = true;
        cv_.notify_all();
    }
    void Wait() {
        std::unique_lock<std::mutex> lock(mutex_);
        // The predicate lets a late caller straight through an open gate and sends a spurious
        // wake-up back to sleep.
        cv_.wait(lock, [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool open_ = false;
};

// Steps frames until `done` holds; workers need real time, so give them up to
// a generous number of frames (each yields the main thread).
template <typename Pred>
bool StepUntil(engine::testing::Harness& h, Pred done, int frames = 20000) {
    // Tests before each step, so no frame runs once the condition holds. The last test after the
    // loop lets the final frame count as well.
    for (int i = 0; i < frames && !done(); ++i) {
        h.Step();
        std::this_thread::yield();
    }
    return done();
}

TEST(WorkerThreads, ResultsArriveOnTheMainThreadInPostingOrderWithTheWorkDoneOffIt) {
    engine::testing::Harness h;
    const std::thread::id main = std::this_thread::get_id();
    std::vector<int> delivered;
    std::atomic<int> offMain{0};
    bool allOnMain = true;
    // One worker posts a numbered series; the queue keeps its order.
    h.world().threads().workers().Submit([&, queue = h.world().threads().sharedMainThread()] {
        // Counted once per job: one for this series and one for each of the eight below, which
        // makes the 9 expected later.
        if (std::this_thread::get_id() != main) ++offMain;
        for (int i = 0; i < 50; ++i)
            queue->Post([&, i] {
                // These variables need no lock as long as the actions run on the main thread, the
                // same one that tests them in StepUntil.
                allOnMain = allOnMain && std::this_thread::get_id() == main;
                delivered.push_back(i);
            });
    });
    // Results of background work reach the main thread too.
    std::vector<int> results;
    for (int i = 0; i < 8; ++i)
        h.world().threads().RunInBackground(
            [&, i] {
                if (std::this_thread::get_id() != main) ++offMain;
                return i * i;
            },
            [&](int r) {
                allOnMain = allOnMain && std::this_thread::get_id() == main;
                results.push_back(r);
            });
    // Has to be an ASSERT, because the loop below indexes 50 entries.
    ASSERT_TRUE(StepUntil(h, [&] { return delivered.size() == 50 && results.size() == 8; }));
    EXPECT_EQ(offMain.load(), 9);
    EXPECT_TRUE(allOnMain);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(delivered[static_cast<size_t>(i)], i);
    // The background jobs may finish in any order, so only the set of squares is compared; the
    // single poster's series is compared in order.
    std::sort(results.begin(), results.end());
    EXPECT_EQ(results, (std::vector<int>{0, 1, 4, 9, 16, 25, 36, 49}));
}

TEST(WorkerThreads, TheQueueIsDrainedAtTheFramesPlatformStepAndRepostsWaitForTheNextFrame) {
    engine::testing::Harness h;
    std::vector<FramePhase> ranIn;
    MainThreadQueue& queue = h.world().threads().mainThread();
    queue.Post([&] {
        ranIn.push_back(h.world().phase());
        // Posted while the queue is being drained. If it ran in the same drain, an action that
        // reposts itself would never let the frame end.
        queue.Post([&] { ranIn.push_back(h.world().phase()); });  // a repost waits a frame
    });
    EXPECT_TRUE(ranIn.empty());  // nothing runs outside a frame
    h.Step();
    ASSERT_EQ(ranIn.size(), 1u);
    EXPECT_EQ(ranIn[0], FramePhase::Platform);
    // The repost is still waiting after the first step, and the second step runs it.
    EXPECT_EQ(queue.pending(), 1u);
    h.Step();
    EXPECT_EQ(ranIn.size(), 2u);
    EXPECT_EQ(queue.pending(), 0u);
}

TEST(WorkerThreads, AnActionThatThrowsIsLoggedAndTheRestStillRun) {
    engine::testing::Harness h;
    int ran = 0;
    h.world().threads().mainThread().Post([] { throw std::runtime_error("broken result"); });
    h.world().threads().mainThread().Post([&] { ++ran; });
    // A job that throws has no result to deliver, so its callback must not run: ran ends at 1, not
    // 11.
    h.world().threads().RunInBackground([]() -> int { throw std::runtime_error("no data"); }, [&](int) { ran += 10; });
    ASSERT_TRUE(StepUntil(h, [&] { return h.Logged("background work: no data"); }));
    EXPECT_TRUE(h.Logged("broken result"));
    EXPECT_EQ(ran, 1);
}

TEST(WorkerThreads, ShutdownWithWorkPendingDropsItAndLeavesNothingRunning) {
    WorkerPool pool(2);
    Gate gate;
    std::atomic<int> started{0}, finished{0};
    // The queued jobs hold copies, so the weak pointer expires only when their closures are
    // destroyed, not merely skipped.
    auto dropped = std::make_shared<int>(0);  // destroyed unrun when its job is dropped
    std::weak_ptr<int> droppedWatch = dropped;
    for (int i = 0; i < 2; ++i)
        pool.Submit([&] {
            ++started;
            gate.Wait();
            ++finished;
        });
    // Both workers are held at the gate, so these five stay queued.
    for (int i = 0; i < 5; ++i) pool.Submit([&, dropped] { ++finished; });
    // Gives up the test's own reference, leaving the queued jobs as the only owners.
    dropped.reset();
    while (started.load() < 2) std::this_thread::yield();  // both workers busy
    // Exact only because of the wait above: before both jobs have started, some of the first two
    // could still be in the queue.
    EXPECT_EQ(pool.running(), 2);
    EXPECT_EQ(pool.pending(), 5u);
    // Shutdown blocks this thread until the running jobs end, so another thread must open the
    // gate. It waits for isShutDown first, so that no freed worker can take one of the five queued
    // jobs.
    std::thread opener([&] {
        while (!pool.isShutDown()) std::this_thread::yield();
        gate.Open();
    });
    pool.Shutdown();  // returns once the two running jobs have finished
    opener.join();
    // Only the two jobs that were running count; had the queue been worked off, this would be 7.
    EXPECT_EQ(finished.load(), 2);
    EXPECT_EQ(pool.running(), 0);
    EXPECT_EQ(pool.pending(), 0u);
    EXPECT_TRUE(droppedWatch.expired());
    EXPECT_FALSE(pool.Submit([&] { ++finished; }));
    EXPECT_EQ(finished.load(), 2);
}

TEST(WorkerThreads, AWorldGoingAwayWaitsForItsRunningJobsAndDeliversNothingMore) {
    std::atomic<bool> finished{false};
    bool delivered = false;
    Gate gate;
    std::atomic<bool> started{false};
    // Declared outside the block because it has to be joined after the harness is gone.
    std::thread opener;
    {
        engine::testing::Harness h;
        h.world().threads().RunInBackground(
            [&] {
                started = true;
                gate.Wait();
                finished = true;
                return 1;
            },
            [&](int) { delivered = true; });
        while (!started) std::this_thread::yield();
        // Holds the pool through a shared pointer, so it can keep asking isShutDown while the
        // world is being torn down.
        opener = std::thread([&, pool = h.world().threads().sharedWorkers()] {
            while (!pool->isShutDown()) std::this_thread::yield();
            gate.Open();
        });
    }
    opener.join();
    EXPECT_TRUE(finished);  // the job ended before the world did
    // No frame is stepped after the job ends, and the teardown must not run the callback in its
    // place.
    EXPECT_FALSE(delivered);
}

TEST(WorkerThreads, AWorkerReadsTheClocksPublishedAtTheFramesStart) {
    engine::testing::Harness h;
    h.world().SetTimeScale(0.5f);
    h.Step(3);
    const TimeState& main = h.world().time();
    TimeSnapshot seen;
    std::atomic<bool> done{false};
    h.world().threads().workers().Submit([&, clock = h.world().threads().sharedClock()] {
        seen = clock->Read();
        // Set after the plain write to seen. The atomic store and the load in the wait loop make
        // that write visible to the main thread.
        done = true;
    });
    while (!done) std::this_thread::yield();
    // No frame runs between the third step and the read, so the snapshot must match the main
    // thread's clock exactly.
    EXPECT_EQ(seen.frameCount, 3);
    EXPECT_DOUBLE_EQ(seen.time, main.time);
    EXPECT_DOUBLE_EQ(seen.unscaledTime, main.unscaledTime);
    EXPECT_FLOAT_EQ(seen.timeScale, 0.5f);
    // Delta time is scaled: half of the harness's step.
    EXPECT_FLOAT_EQ(seen.deltaTime, h.dt * 0.5f);
}

TEST(WorkerThreads, WorkersReadingWhileFramesRunNeverSeeAMixOfTwoFrames) {
    engine::testing::Harness h;
    std::atomic<bool> stop{false};
    std::atomic<int> torn{0}, reads{0};
    const float dt = h.dt;
    for (int w = 0; w < 2; ++w)
        h.world().threads().workers().Submit([&, clock = h.world().threads().sharedClock()] {
            while (!stop) {
                TimeSnapshot s = clock->Read();
                // At a fixed dt the frame number and the clock agree.
                double expected = static_cast<double>(s.frameCount) * static_cast<double>(dt);
                // The tolerance grows with the frame number to allow for summed rounding: about
                // 0.0003 at frame 300. A frame number paired with a neighbouring frame's clock
                // would be off by a whole dt.
                if (std::abs(s.unscaledTime - expected) > 1e-6 * static_cast<double>(s.frameCount + 1)) ++torn;
                ++reads;
            }
        });
    h.Step(300);
    while (reads.load() < 100) std::this_thread::yield();
    // Must come before Shutdown, which waits for running jobs: the readers loop until they see
    // stop.
    stop = true;
    // Once this returns no reader is running, so the count of torn reads is final.
    h.world().threads().workers().Shutdown();
    EXPECT_EQ(torn.load(), 0);
}

}  // namespace
