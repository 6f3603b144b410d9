/*
 * Drops a ball onto a static ground box and checks what both sides are told about the contact. The
 * fixture builds the scene with a recorder on each object, and most tests first step until the
 * ball's first enter. They then change something, such as disabling, destroying or re-layering the
 * ball, step again and compare the two logs.
 */
#include "tests/engine/physics/3d/physics3d_fixture.h"

namespace engine::test3d {
namespace {

using Kinds = std::vector<std::string>;

class ContactsTest : public Physics3DTest {
  protected:
    ContactsTest() {
        GameObject* g = Object("Ground", {0, 0, 0});
        g->set_tag("Ground");
        ground = Box(g, {10, 1, 10});
        groundLog = Recorder(g);
        // The ball's lowest point starts at y 1.5 and the ground's top is at 0.5, so it falls one
        // unit before it touches.
        ballObject = Object("Ball", {0, 2, 0});
        ball = Sphere(ballObject, 0.5f);
        ballBody = Body(ballObject);
        ballLog = Recorder(ballObject);
    }
    void StepUntilEnter() {
        // The limit keeps a missing contact from looping for ever. A failed ASSERT leaves only
        // this helper, not the test that called it.
        for (int i = 0; i < 200 && ballLog->Count("CollisionEnter") == 0; ++i) h.Step();
        ASSERT_EQ(ballLog->Count("CollisionEnter"), 1);
    }

    BoxCollider* ground;
    ContactRecorder* groundLog;
    GameObject* ballObject;
    SphereCollider* ball;
    Rigidbody* ballBody;
    ContactRecorder* ballLog;
};

TEST_F(ContactsTest, EnterCarriesTheOtherSideAndNormalsPointTowardsTheReceiver) {
    StepUntilEnter();
    const auto* atBall = ballLog->First("CollisionEnter");
    EXPECT_EQ(atBall->otherTag, "Ground");
    EXPECT_EQ(atBall->collision.collider, ground);
    EXPECT_EQ(atBall->collision.thisCollider, ball);
    // The ground has no body, so the ball sees a collider but no rigidbody; the ground's entry
    // below does name the ball's body.
    EXPECT_EQ(atBall->collision.rigidbody, nullptr);
    ASSERT_GE(atBall->collision.contactCount(), 1);
    EXPECT_NEAR(atBall->collision.GetContact(0).normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(atBall->collision.GetContact(0).point.y, 0.5f, 0.05f);
    // The other side's velocity minus ours, before the contact was solved.
    EXPECT_GT(atBall->collision.relativeVelocity.y, 1.0f);

    ASSERT_EQ(groundLog->Count("CollisionEnter"), 1);
    const auto* atGround = groundLog->First("CollisionEnter");
    EXPECT_EQ(atGround->other, "Ball");
    EXPECT_EQ(atGround->collision.rigidbody, ballBody);
    EXPECT_NEAR(atGround->collision.GetContact(0).normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(atGround->collision.relativeVelocity.y, -atBall->collision.relativeVelocity.y,
                1e-4f);
}

TEST_F(ContactsTest, StayEveryStepThenExitToTheLiveSideWhenDisabled) {
    StepUntilEnter();
    h.Step(10);
    EXPECT_EQ(ballLog->Count("CollisionStay"), 10);
    EXPECT_EQ(groundLog->Count("CollisionStay"), 10);
    EXPECT_NEAR(ballObject->transform()->position().y, 1.0f, 0.03f);  // resting on the ground

    // A disabled object gets no more callbacks, so only the ground hears the exit. It can still
    // read the ball's name, because the ball exists.
    ballObject->SetActive(false);
    h.Step();
    EXPECT_EQ(groundLog->Kinds(), (Kinds{"CollisionEnter", "CollisionStay", "CollisionExit"}));
    EXPECT_EQ(groundLog->entries.back().other, "Ball");
    EXPECT_EQ(groundLog->entries.back().collision.contactCount(), 0);
    EXPECT_EQ(ballLog->Count("CollisionExit"), 0);
}

TEST_F(ContactsTest, DestroyedPartnerReadsAsNoneOnExit) {
    StepUntilEnter();
    Destroy(ballObject);
    // The second step shows that the exit is sent once and not repeated.
    h.Step(2);
    ASSERT_EQ(groundLog->Count("CollisionExit"), 1);
    EXPECT_EQ(groundLog->entries.back().other, "");
    EXPECT_EQ(groundLog->entries.back().collision.collider, nullptr);
    EXPECT_EQ(groundLog->Count("CollisionStay"), 0);
}

TEST_F(ContactsTest, IgnoringTheLayersAtRunTimeEndsTheContactAtTheNextStep) {
    // Set before the fall, so the contact begins with the ball already on layer 8.
    ballObject->set_layer(8);
    StepUntilEnter();
    h.Step(3);
    Physics::IgnoreLayerCollision(8, 0);
    // Asked with the layers swapped: the setting holds for the pair, whatever the order.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, 8));
    h.Step();
    EXPECT_EQ(ballLog->entries.back().what, "CollisionExit");
    EXPECT_EQ(groundLog->entries.back().what, "CollisionExit");
    h.Step(30);
    EXPECT_LT(ballObject->transform()->position().y, 0.5f);  // fell through
    EXPECT_EQ(ballLog->Count("CollisionEnter"), 1);
}

TEST_F(ContactsTest, CollidersBelowABodyReportToBothObjectsOnce) {
    // The ball's shape lives on a child; its body's object hears too.
    ball->set_enabled(false);
    GameObject* shell = Object("Shell", {0, 2, 0}, ballObject);
    Sphere(shell, 0.5f);
    ContactRecorder* shellLog = Recorder(shell);
    StepUntilEnter();
    // The shell has the collider and the ball has the body. Each gets one enter, and the ground
    // sees the shell as the other object but the ball's body as the rigidbody.
    EXPECT_EQ(shellLog->Count("CollisionEnter"), 1);
    EXPECT_EQ(groundLog->First("CollisionEnter")->other, "Shell");
    EXPECT_EQ(groundLog->First("CollisionEnter")->collision.rigidbody, ballBody);
}

TEST_F(ContactsTest, KinematicAgainstStaticMakesNoContact) {
    ballBody->set_isKinematic(true);
    // The path leads right through the ground: from y 1 downwards the shapes overlap.
    for (float y = 2; y > -2; y -= 0.1f) {
        ballObject->transform()->set_position({0, y, 0});
        h.Step();
    }
    EXPECT_TRUE(ballLog->entries.empty());
    EXPECT_TRUE(groundLog->entries.empty());
}

}  // namespace
}  // namespace engine::test3d
