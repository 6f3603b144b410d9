// Background scene loads: progress, held activation and a task that waits.
#include <gtest/gtest.h>

#include "engine/core/async_operation.h"
#include "engine/core/type_builder.h"
#include "engine/testing/harness.h"

using namespace engine;

namespace {

// Kept across loads; waits on the operation in a task.
class Boot : public Component {
    PA_TYPE(Boot, Component)
public:
    // Shared with the loader's caller so that the test can watch and release the load from
    // outside.
    std::shared_ptr<AsyncOperation> op;
    // Stays -1 until the task gets past its wait, so the test can tell a finished load from a
    // resumed task.
    int resumedAtFrame = -1;
    void Start() override {
        // Without this the object would go with the "Start" scene, as Logo does, and the waiting
        // task could not be seen to resume.
        World::Current().KeepAcrossScenes(gameObject());
        op = LoadSceneAsync("Game");
        // Set in the same call as the request, before the load can become ready and activate by
        // itself.
        op->allowSceneActivation = false;
        StartTask(this, WaitForIt());
    }
    Task WaitForIt() {
        co_await *op;
        resumedAtFrame = static_cast<int>(World::Current().time().frameCount);
    }
};
PA_DEFINE_TYPE(Boot, "AsyncBoot", "enginetest.AsyncBoot") {}

class AsyncSceneLoad : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterType<Boot>();
        h.AddScene("Start", R"({"objects": [{"name": "Boot", "components": [{"type": "AsyncBoot"}]}, {"name": "Logo"}]})");
        h.AddScene("Game", R"({"objects": [{"name": "Board"}]})");
        ASSERT_TRUE(h.LoadScene("Start"));
    }
    engine::testing::Harness h;
};

TEST_F(AsyncSceneLoad, HeldActivationWaitsAtNinetyPercentThenLoadsAndWakesTheTask) {
    h.Step();  // Start asks for the load; ready at this frame's end
    // This pointer is used again after the scene change, which works because Boot's object is
    // kept.
    auto* boot = h.world().Find("Boot")->GetComponent<Boot>();
    ASSERT_TRUE(boot->op);
    EXPECT_FLOAT_EQ(boot->op->progress(), 0.9f);
    // Further frames change nothing while activation is held: the old scene stays active and the
    // operation is not done.
    h.Step(5);
    EXPECT_EQ(h.world().activeScene().name, "Start");
    EXPECT_FALSE(boot->op->isDone());
    int completed = 0;
    boot->op->completed.Add([&] { ++completed; });
    boot->op->allowSceneActivation = true;
    h.Step();
    EXPECT_EQ(h.world().activeScene().name, "Game");
    EXPECT_NE(h.world().Find("Board"), nullptr);
    EXPECT_EQ(h.world().Find("Logo"), nullptr);
    EXPECT_TRUE(boot->op->isDone());
    EXPECT_FLOAT_EQ(boot->op->progress(), 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(boot->resumedAtFrame, -1);  // the task resumes at the next task phase
    h.Step();
    EXPECT_EQ(boot->resumedAtFrame, static_cast<int>(h.world().time().frameCount));
}

// Activation is left allowed here, so one frame brings progress from 0 to 0.9 and the next makes
// the scene active.
TEST_F(AsyncSceneLoad, AllowedLoadsTakeOneFrameAndUnknownScenesAreRefused) {
    auto op = LoadSceneAsync("Game");
    ASSERT_TRUE(op);
    EXPECT_FLOAT_EQ(op->progress(), 0);
    h.Step();
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_EQ(h.world().activeScene().name, "Start");
    h.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(h.world().activeScene().name, "Game");
    EXPECT_EQ(LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(h.Logged("Scene 'Nowhere' couldn't be loaded"));
    // A scene asked for by an index that does not exist gives null too, just like an unknown name.
    EXPECT_EQ(LoadSceneAsync(99), nullptr);
}

}  // namespace
