/*
 * Checks what lets physics advance: a time scale of zero stops motion and callbacks, and with
 * automatic simulation off only direct Simulate calls step it. A ball falls through a trigger gate
 * towards the ground while its recorder logs the contacts.
 */
#include "tests/engine/physics/3d/physics3d_fixture.h"

namespace engine::test3d {
namespace {

class TimeScaleTest : public Physics3DTest {
  protected:
    TimeScaleTest() {
        Box(Object("Ground", {0, 0, 0}), {10, 1, 10});
        Box(Object("Gate", {0, 1.5f, 0}), {2, 0.5f, 2}, true);
        ball = Object("Ball", {0, 3, 0});
        Sphere(ball, 0.25f);
        body = Body(ball);
        log = Recorder(ball);
    }
    GameObject* ball;
    Rigidbody* body;
    ContactRecorder* log;
};

TEST_F(TimeScaleTest, NothingMovesAndNoCallbackArrivesAtTimeScaleZero) {
    // Stops at the step that enters the gate, so the overlap is still going on and the first step
    // after the pause has something to report. The limit of 200 ends the loop if no Enter comes.
    for (int i = 0; i < 200 && log->Count("TriggerEnter") == 0; ++i) h.Step();
    ASSERT_EQ(log->Count("TriggerEnter"), 1);
    body->AddForce({0, 0, 50}, ForceMode::VelocityChange);
    Vector3 held = ball->transform()->position();
    size_t entries = log->entries.size();

    h.world().SetTimeScale(0);
    h.Step(10);
    EXPECT_EQ(ball->transform()->position(), held);
    EXPECT_EQ(log->entries.size(), entries);

    h.world().SetTimeScale(1);
    h.Step();
    EXPECT_GT(log->entries.size(), entries);
    EXPECT_GT(ball->transform()->position().z, held.z);  // the held push applies with the next step
}

TEST_F(TimeScaleTest, WithoutAutomaticSimulationOnlySimulateSteps) {
    Physics::set_autoSimulation(false);
    h.Step(50);
    EXPECT_EQ(ball->transform()->position(), Vector3(0, 3, 0));
    EXPECT_TRUE(log->entries.empty());
    for (int i = 0; i < 200 && log->Count("CollisionEnter") == 0; ++i) Physics::Simulate(0.02f);
    EXPECT_EQ(log->Count("TriggerEnter"), 1);
    EXPECT_EQ(log->Count("CollisionEnter"), 1);
    // Each call is one step, so the 30 calls after the landing bring 30 Stays.
    for (int i = 0; i < 30; ++i) Physics::Simulate(0.02f);
    EXPECT_NEAR(ball->transform()->position().y, 0.75f, 0.03f);  // at rest on the ground
    EXPECT_EQ(log->Count("CollisionStay"), 30);
    Physics::set_autoSimulation(true);
}

}  // namespace
}  // namespace engine::test3d
