// Joints between bodies, or between a body and the world.
#include <cmath>
#include <functional>

#include "engine/physics2d/distance_joint2d.h"
#include "engine/physics2d/fixed_joint2d.h"
#include "engine/physics2d/hinge_joint2d.h"
#include "engine/physics2d/slider_joint2d.h"
#include "engine/physics2d/spring_joint2d.h"
#include "engine/physics2d/wheel_joint2d.h"
#include "physics2d_fixture.h"

using namespace engine;
using namespace p2dtest;

namespace {

class Joints : public Physics2DTest {
  protected:
    Rigidbody2D* Ball(const std::string& name, Vector3 at) {
        GameObject* g = Object(name, at);
        Rigidbody2D* rb = Body(g);
        Circle(g, 0.25f);
        return rb;
    }
};

struct Kind {
    const char* name;
    std::function<Joint2D*(GameObject*)> add;
};

// The test body runs once for each Kind and works through the Joint2D base alone, so it checks
// what the joint types share rather than how each one moves.
class EveryJointKind : public Joints, public ::testing::WithParamInterface<Kind> {};

TEST_P(EveryJointKind, JoinsTwoBodiesAndLetsGoWhenTheOtherIsDestroyed) {
    Rigidbody2D* a = Ball("A", {0, 0, 0});
    Rigidbody2D* b = Ball("B", {1, 0, 0});
    Joint2D* joint = GetParam().add(a->gameObject());
    joint->connectedBody = b;
    Steps(10);
    EXPECT_TRUE(joint->inSimulation());
    EXPECT_EQ(a->gameObject()->GetComponents<Joint2D>().size(), 1u);
    // The joint component lives on A, so it outlasts B. Losing the connected body must leave it in
    // the simulation, not remove it.
    Destroy(b->gameObject());
    Steps(10);  // now held to the world; no dangling joint
    EXPECT_TRUE(joint->inSimulation());
    joint->set_enabled(false);
    // The step lets the simulation take up the disabled state before it is queried.
    Steps(1);
    EXPECT_FALSE(joint->inSimulation());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EveryJointKind,
    ::testing::Values(
        Kind{"Hinge", [](GameObject* g) -> Joint2D* { return g->AddComponent<HingeJoint2D>(); }},
        Kind{"Distance",
             [](GameObject* g) -> Joint2D* { return g->AddComponent<DistanceJoint2D>(); }},
        Kind{"Spring", [](GameObject* g) -> Joint2D* { return g->AddComponent<SpringJoint2D>(); }},
        Kind{"Fixed", [](GameObject* g) -> Joint2D* { return g->AddComponent<FixedJoint2D>(); }},
        Kind{"Slider", [](GameObject* g) -> Joint2D* { return g->AddComponent<SliderJoint2D>(); }},
        Kind{"Wheel", [](GameObject* g) -> Joint2D* { return g->AddComponent<WheelJoint2D>(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Joints, ADistanceJointToTheWorldHoldsASwingingBallAtItsDistance) {
    Rigidbody2D* ball = Ball("Ball", {0, -2, 0});
    auto* rope = ball->gameObject()->AddComponent<DistanceJoint2D>();
    // Automatic configuration is switched off so that the anchor set on the next line is the one
    // used.
    rope->autoConfigureConnectedAnchor = false;
    rope->connectedAnchor = {0, 0};  // a world point, with no connected body
    // The push is at right angles to the line from the anchor, so the ball starts to swing rather
    // than pull straight along it.
    ball->set_velocity({3, 0});
    Steps(100);
    // The test never sets the distance: 2 comes from the ball's start at (0, -2) and the anchor at
    // (0, 0).
    EXPECT_NEAR(rope->distance, 2.0f, 1e-4f);
    Vector3 p = ball->transform()->position();
    EXPECT_NEAR(std::sqrt(p.x * p.x + p.y * p.y), 2.0f, 0.02f);
}

TEST_F(Joints, AFixedJointKeepsTheRelativePlacement) {
    Rigidbody2D* a = Ball("A", {0, 0, 0});
    Rigidbody2D* b = Ball("B", {1, 0, 0});
    a->gameObject()->AddComponent<FixedJoint2D>()->connectedBody = b;
    // Only A is pushed, off the pair's centre, so B has to be carried along and the pair may turn.
    // That is why the length of the offset is compared with 1 and not its x and y.
    a->set_velocity({0, 5});
    Steps(30);
    Vector3 d = b->transform()->position() - a->transform()->position();
    EXPECT_NEAR(std::sqrt(d.x * d.x + d.y * d.y), 1.0f, 0.01f);
}

TEST_F(Joints, AJointToItsOwnBodyIsRefused) {
    Rigidbody2D* a = Ball("A", {0, 0, 0});
    auto* hinge = a->gameObject()->AddComponent<HingeJoint2D>();
    hinge->connectedBody = a;
    Steps(3);
    EXPECT_FALSE(hinge->inSimulation());
    // Three steps ran but the message is expected once, so the refusal must not be logged again on
    // every step.
    EXPECT_EQ(h.LogCount("a joint cannot connect a body to itself"), 1);
}

}  // namespace
