// Transforms and bodies: moves from code or a parent reach the body before
// the step, the body's pose is written back after it, and a body that is not
// simulated leaves its transform alone.
#include "physics2d_fixture.h"

using namespace engine;
using namespace p2dtest;

namespace {

class TransformSync : public Physics2DTest {
  protected:
    // A 4x1 kinematic block with a dynamic crate resting on it as its child.
    void BuildRider() {
        // The block's top is at y 0.5 and the crate, one unit high and centred at y 1, has its
        // bottom at 0.5 too, so they start out touching and the settling steps have little to
        // correct.
        block = Object("Block", {0, 0, 0});
        blockBody = Body(block, RigidbodyType2D::Kinematic);
        Box(block, {4, 1});
        crate = Object("Crate", {0, 1.0f, 0}, block);
        crateBody = Body(crate);
        Box(crate, {1, 1});
        Steps(30);  // settle
    }
    GameObject* block = nullptr;
    GameObject* crate = nullptr;
    Rigidbody2D* blockBody = nullptr;
    Rigidbody2D* crateBody = nullptr;
};

TEST_F(TransformSync, ABodyParentedToABlockMovedByItsTransformFollowsIt) {
    BuildRider();
    float startX = crate->transform()->position().x;
    // Each small move is followed by one step, so the crate has to keep up move by move. 30 moves
    // of 0.05 add up to 1.5.
    for (int i = 0; i < 30; ++i) {
        block->transform()->Translate({0.05f, 0, 0}, Space::World);
        Steps(1);
    }
    EXPECT_NEAR(block->transform()->position().x, 1.5f, 1e-4f);
    EXPECT_NEAR(crate->transform()->position().x - startX, 1.5f, 0.02f);
    // The crate must still rest on top: carried along, neither sunk into the block nor thrown off
    // it.
    EXPECT_NEAR(crate->transform()->position().y, 1.0f, 0.05f);
}

TEST_F(TransformSync, AChildBodyUnderAPhysicsMovedParentKeepsItsSimulatedPlace) {
    // The parent's write-back carries the child's transform, but the child's
    // own body decides where it is: no double move.
    GameObject* arm = Object("Arm", {0, 0, 0});
    Rigidbody2D* armBody = Body(arm, RigidbodyType2D::Kinematic);
    GameObject* ball = Object("Ball", {0, 3, 0}, arm);
    Rigidbody2D* ballBody = Body(ball);
    // Without gravity nothing acts on the ball, so a change in its position can only come from the
    // arm's motion leaking into it.
    ballBody->gravityScale = 0;
    Circle(ball, 0.25f);
    // One unit per second for 50 steps of 0.02 s moves the arm by 1.
    armBody->set_velocity({1, 0});
    Steps(50);
    EXPECT_NEAR(arm->transform()->position().x, 1.0f, 1e-3f);
    // If the arm's write-back dragged the child along and nothing put it back, x would read 1 here
    // instead of 0.
    EXPECT_NEAR(ball->transform()->position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(ball->transform()->position().y, 3.0f, 1e-4f);
}

// The same, with the child's body made before its parent's: the write-back
// still goes parents first.
TEST_F(TransformSync, AChildBodyMadeBeforeItsParentsStillKeepsItsSimulatedPlace) {
    GameObject* arm = Object("Arm", {0, 0, 0});
    GameObject* ball = Object("Ball", {0, 3, 0}, arm);
    // The ball's body is made first on purpose. A write-back in creation order would set the ball
    // and then move it again with the arm, and x would end near 1.
    Rigidbody2D* ballBody = Body(ball);
    ballBody->gravityScale = 0;
    Circle(ball, 0.25f);
    Rigidbody2D* armBody = Body(arm, RigidbodyType2D::Kinematic);
    armBody->set_velocity({1, 0});
    Steps(50);
    EXPECT_NEAR(arm->transform()->position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(ball->transform()->position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(ball->transform()->position().y, 3.0f, 1e-4f);
}

TEST_F(TransformSync, TeleportKeepsTheVelocity) {
    GameObject* ball = Object("Ball", {0, 0, 0});
    Rigidbody2D* rb = Body(ball);
    rb->gravityScale = 0;
    Circle(ball, 0.5f);
    rb->set_velocity({2, 0});
    // This step runs before the teleport, so the body is already moving in the world when its
    // transform is set from code.
    Steps(1);
    ball->transform()->set_position({10, 5, 0});
    Steps(1);
    // The step starts from the new place and still applies the old velocity: 10 + 2 * 0.02 =
    // 10.04. A teleport that reset the velocity would leave x at 10.
    EXPECT_NEAR(ball->transform()->position().x, 10.0f + 2.0f * 0.02f, 1e-4f);
    EXPECT_NEAR(ball->transform()->position().y, 5.0f, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-4f);
}

TEST_F(TransformSync, WriteBackSetsXYAndRotationButLeavesZAndScale) {
    GameObject* ball = Object("Ball", {0, 0, 7});
    ball->transform()->set_localScale({2, 2, 3});
    Rigidbody2D* rb = Body(ball);
    rb->gravityScale = 0;
    // With drag left on, the spin would slow down and the angle after one second would fall short
    // of 90 degrees.
    rb->angularDrag = 0;
    Circle(ball, 0.5f);
    rb->set_velocity({1, 1});
    rb->set_angularVelocity(90);
    Steps(50);  // one second
    Vector3 p = ball->transform()->position();
    EXPECT_NEAR(p.x, 1.0f, 1e-3f);
    EXPECT_NEAR(p.y, 1.0f, 1e-3f);
    // The 2D body knows nothing of z, so the depth set at creation has to come through 50
    // write-backs unchanged.
    EXPECT_FLOAT_EQ(p.z, 7.0f);
    EXPECT_NEAR(ball->transform()->eulerAngles().z, 90.0f, 0.1f);
    EXPECT_FLOAT_EQ(ball->transform()->localScale().z, 3.0f);
    EXPECT_NEAR(rb->rotation(), 90.0f, 0.1f);
}

TEST_F(TransformSync, AnUnsimulatedBodyLeavesTheTransformFreeAndResumesFromIt) {
    GameObject* ball = Object("Ball", {0, 10, 0});
    Rigidbody2D* rb = Body(ball);
    Circle(ball, 0.5f);
    Steps(10);
    float fallen = ball->transform()->position().y;
    // Shows that the body really was falling, so that standing still later is the effect of the
    // switch.
    EXPECT_LT(fallen, 10.0f);
    rb->simulated = false;
    ball->transform()->set_position({3, 20, 0});
    // Ten steps with the body switched off must neither pull the ball down nor write the old pose
    // over the one set by code.
    Steps(10);
    EXPECT_FALSE(rb->inSimulation());
    EXPECT_FLOAT_EQ(ball->transform()->position().y, 20.0f);
    EXPECT_FALSE(Physics2D::OverlapPoint({3, 20}));  // out of the world, too
    rb->simulated = true;
    Steps(1);
    EXPECT_NEAR(ball->transform()->position().x, 3.0f, 1e-4f);
    // The window allows for the small drop of one step from y 20. A body that resumed from its old
    // pose would be below 10.
    EXPECT_LT(ball->transform()->position().y, 20.0f);
    EXPECT_GT(ball->transform()->position().y, 19.0f);
}

TEST_F(TransformSync, AStaticColliderMovedByCodeIsWhereItsTransformIs) {
    GameObject* post = Object("Post", {0, 0, 0});
    Box(post, {1, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), post->GetComponent<BoxCollider2D>());
    // No step runs between the move and the queries, so the query itself has to see the new
    // position. The old place must be empty as well, not just the new one filled.
    post->transform()->set_position({5, 0, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), post->GetComponent<BoxCollider2D>());
}

TEST_F(TransformSync, ScaleAndShapeChangesRebuildTheCollider) {
    GameObject* post = Object("Post", {0, 0, 0});
    BoxCollider2D* box = Box(post, {1, 1});
    // The probe at x 0.9 lies outside a half width of 0.5. Scaling x by 2 makes the half width 1
    // and takes it in; a size of 0.5 under the same scale brings it back to 0.5 and leaves it out.
    EXPECT_FALSE(box->OverlapPoint({0.9f, 0}));
    post->transform()->set_localScale({2, 1, 1});
    EXPECT_TRUE(box->OverlapPoint({0.9f, 0}));
    box->size = {0.5f, 1};
    EXPECT_FALSE(box->OverlapPoint({0.9f, 0}));
    Bounds b = box->bounds();
    // Size times scale: 0.5 * 2 = 1 wide and 1 * 1 = 1 high.
    EXPECT_NEAR(b.size().x, 1.0f, 1e-4f);
    EXPECT_NEAR(b.size().y, 1.0f, 1e-4f);
}

TEST_F(TransformSync, AChildColliderMovesWithItsParentsBody) {
    GameObject* cart = Object("Cart", {0, 0, 0});
    Rigidbody2D* rb = Body(cart);
    rb->gravityScale = 0;
    // The wheel has a collider but no body of its own, so it belongs to the cart's body and keeps
    // its offset of 2: after one second at speed 1 it is at 3.
    GameObject* wheel = Object("Wheel", {2, 0, 0}, cart);
    CircleCollider2D* c = Circle(wheel, 0.5f);
    EXPECT_EQ(c->attachedRigidbody(), rb);
    rb->set_velocity({1, 0});
    Steps(50);
    EXPECT_NEAR(wheel->transform()->position().x, 3.0f, 1e-3f);
    EXPECT_TRUE(c->OverlapPoint({3, 0}));
}

}  // namespace
