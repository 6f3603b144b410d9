/*
 * Checks how a body answers forces, gravity, constraints, kinematic moves and writes to its
 * transform. The tests build bodies in an otherwise empty world and count steps of 0.02 s, from
 * which the expected speeds and positions follow. Input given between steps, be it a force, a
 * target or a moved transform, shows its effect after the next Step.
 */
#include "tests/engine/physics/3d/physics3d_fixture.h"

namespace engine::test3d {
namespace {

class RigidbodyTest : public Physics3DTest {};

struct ForceCase {
    ForceMode mode;
    float expectedSpeed;  // after one 0.02 s step, mass 2, push of 10
};

TEST_F(RigidbodyTest, AddForceModesApplyInTheNextStepOnly) {
    // Force divides by mass and multiplies by the step: 10 / 2 * 0.02 = 0.1. Acceleration leaves
    // out the mass, giving 0.2; Impulse leaves out the step, giving 5; VelocityChange leaves out
    // both, giving 10.
    const ForceCase cases[] = {
        {ForceMode::Force, 10.0f / 2 * 0.02f},
        {ForceMode::Acceleration, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 2},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        GameObject* g = Object("Crate", {0, 0, 0});
        Box(g, {1, 1, 1});
        // Gravity is off, or the velocity would already differ from zero after the first step.
        Rigidbody* body = Body(g, false, false);
        body->set_mass(2);
        h.Step();
        body->AddForce({10, 0, 0}, c.mode);
        EXPECT_EQ(body->velocity(), Vector3::zero);  // nothing until the step
        h.Step();
        EXPECT_NEAR(body->velocity().x, c.expectedSpeed, 1e-4f);
        h.Step();
        EXPECT_NEAR(body->velocity().x, c.expectedSpeed,
                    1e-4f);  // a one-step push, not a lasting one
        EXPECT_GT(g->transform()->position().x, 0.0f);
        // The next case builds its crate at the origin too; one left nearby could overlap it and
        // spoil its speed.
        DestroyImmediate(g);
    }
}

TEST_F(RigidbodyTest, ForcesOnKinematicBodiesAreIgnored) {
    GameObject* g = Object("Platform", {0, 0, 0});
    Rigidbody* body = Body(g, true);
    // A dynamic body would rise about 6 units in the three steps.
    body->AddForce({0, 100, 0}, ForceMode::VelocityChange);
    h.Step(3);
    EXPECT_EQ(g->transform()->position(), Vector3::zero);
}

TEST_F(RigidbodyTest, GravityFollowsTheWorldSettingAndUseGravity) {
    GameObject* falling = Object("Falling", {0, 10, 0});
    Rigidbody* a = Body(falling);
    GameObject* floating = Object("Floating", {5, 10, 0});
    Body(floating, false, false);
    // Set after the bodies were made, so the change must reach existing ones. Five steps are 0.1
    // s, so the speed becomes 9.81 downwards.
    Physics::set_gravity({0, -98.1f, 0});
    EXPECT_EQ(Physics::gravity(), Vector3(0, -98.1f, 0));
    h.Step(5);
    EXPECT_NEAR(a->velocity().y, -98.1f * 0.02f * 5, 0.01f);
    EXPECT_EQ(floating->transform()->position(), Vector3(5, 10, 0));
}

TEST_F(RigidbodyTest, MovedTransformsTeleportBodiesKeepingTheirVelocity) {
    GameObject* g = Object("Rider", {0, 0, 0});
    Rigidbody* body = Body(g, false, false);
    body->set_velocity({1, 0, 0});
    h.Step();
    // The step starts from the new place and then adds 1 * 0.02 of motion, which gives 10.02.
    g->transform()->set_position({10, 0, 0});
    h.Step();
    EXPECT_NEAR(g->transform()->position().x, 10.02f, 1e-4f);
    EXPECT_NEAR(body->velocity().x, 1.0f, 1e-5f);

    // A body under a moving parent follows it.
    GameObject* block = Object("Block", {0, 0, 0});
    GameObject* rider = Object("OnBlock", {0, 1, 0}, block);
    Body(rider, false, false);
    h.Step();
    block->transform()->set_position({3, 0, 0});
    h.Step();
    // Only the parent was written, yet the rider moves 3 along x and keeps its local height of 1.
    EXPECT_NEAR(rider->transform()->position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(rider->transform()->localPosition().y, 1.0f, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicMovePositionReachesItsTargetAndPushes) {
    GameObject* pusher = Object("Pusher", {0, 0.5f, 0});
    Box(pusher, {1, 1, 1});
    Rigidbody* body = Body(pusher, true);
    // The crate's near face is at 0.7 and the pusher's at 0.5. At 0.05 a step the gap closes after
    // about four steps, and the rest of the ten push the crate.
    GameObject* crate = Object("Crate", {1.2f, 0.5f, 0});
    Box(crate, {1, 1, 1});
    Rigidbody* crateBody = Body(crate, false, false);
    h.Step();
    for (int i = 1; i <= 10; ++i) {
        body->MovePosition({0.05f * static_cast<float>(i), 0.5f, 0});
        body->MoveRotation(Quaternion::identity);
        h.Step();
        EXPECT_NEAR(pusher->transform()->position().x, 0.05f * static_cast<float>(i), 1e-5f);
    }
    EXPECT_GT(crateBody->velocity().x, 0.5f);
    EXPECT_GT(crate->transform()->position().x, 1.2f);
}

TEST_F(RigidbodyTest, ConstraintsFreezeAxes) {
    GameObject* g = Object("Slider", {0, 0, 0});
    Rigidbody* body = Body(g);
    // Gravity stays on for this body, so the freeze alone keeps y at 0. Along x it is free: 3 *
    // 0.1 s = 0.3.
    body->set_constraints(RigidbodyConstraints::FreezePositionY);
    body->AddForce({3, 0, 0}, ForceMode::VelocityChange);
    h.Step(5);
    EXPECT_EQ(g->transform()->position().y, 0.0f);
    EXPECT_NEAR(g->transform()->position().x, 0.3f, 1e-4f);
}

}  // namespace
}  // namespace engine::test3d
