// The layer matrix and per-pair ignores, changed while contacts exist.
#include <gmock/gmock.h>

#include "physics2d_fixture.h"

using namespace engine;
using namespace p2dtest;
using ::testing::ElementsAre;

namespace {

class Layers : public Physics2DTest {
  protected:
    // Gives a scene with the ball already resting on the block and both logs emptied, so that a
    // test sees only the callbacks its own change causes. The check inside is an EXPECT because
    // googletest's ASSERT macros cannot be used in a function that returns a value.
    BallAndBlock Landed() {
        BallAndBlock s = MakeBallAndBlock();
        Steps(60);
        EXPECT_EQ(s.blockLog->Count("CollisionEnter"), 1);
        s.blockLog->Clear();
        s.ballLog->Clear();
        return s;
    }
};

TEST_F(Layers, SwitchingLayerZeroOffEndsTheContactAtTheNextStepAndBackRestoresIt) {
    BallAndBlock s = Landed();
    float resting = s.ball->transform()->position().y;
    Physics2D::IgnoreLayerCollision(0, 0, true);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(0, 0));
    EXPECT_TRUE(s.blockLog->received.empty());  // nothing before the step
    Steps(1);
    EXPECT_THAT(s.blockLog->Kinds(), ElementsAre("CollisionExit"));
    EXPECT_THAT(s.ballLog->Kinds(), ElementsAre("CollisionExit"));
    // The ball now falls through the block.
    Steps(5);
    EXPECT_LT(s.ball->transform()->position().y, resting - 0.03f);
    // The Exit is still the only entry: while the pair is ignored, overlapping brings neither
    // Enter nor Stay.
    EXPECT_EQ(s.blockLog->received.size(), 1u);

    // Back on while overlapping: the pair touches again.
    Physics2D::IgnoreLayerCollision(0, 0, false);
    Steps(3);
    EXPECT_EQ(s.blockLog->Count("CollisionEnter"), 1);
}

TEST_F(Layers, TheMatrixIsSymmetricAndRejectsBadLayers) {
    Physics2D::IgnoreLayerCollision(3, 9, true);
    // Set as (3, 9) and read as (9, 3): the order of the layers must not matter. Layer 3 against
    // itself stays unaffected.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 3));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(3, 3));
    Physics2D::IgnoreLayerCollision(-1, 40, true);
    EXPECT_TRUE(h.Logged("IgnoreLayerCollision: layers must be between 0 and 31"));
    // A query with layers out of range answers false, so the rejected call left nothing behind.
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(-1, 40));
}

TEST_F(Layers, OnlyTheIgnoredLayerPairStopsColliding) {
    GameObject* floor = Object("Floor", {0, 0, 0});
    Box(floor, {10, 1});
    floor->set_layer(8);
    GameObject* ghost = Object("Ghost", {-2, 1.2f, 0});
    ghost->set_layer(9);
    Body(ghost);
    Circle(ghost, 0.5f);
    GameObject* rock = Object("Rock", {2, 1.2f, 0});
    Body(rock);
    Circle(rock, 0.5f);
    // The floor's top is at 0.5. The rock, on the default layer, comes to rest with its centre at
    // 0.5 + 0.5 = 1.0, while the ghost on layer 9 drops past the floor's centre at 0.
    Physics2D::IgnoreLayerCollision(8, 9, true);
    Steps(40);
    EXPECT_LT(ghost->transform()->position().y, 0.0f);
    EXPECT_NEAR(rock->transform()->position().y, 1.0f, 0.05f);
}

TEST_F(Layers, ChangingAnObjectsLayerRefiltersItsContacts) {
    BallAndBlock s = Landed();
    // The ball is still on layer 0 here, so this rule does not touch the pair yet. Moving the ball
    // to layer 5 is what must end the existing contact.
    Physics2D::IgnoreLayerCollision(0, 5, true);
    s.ball->set_layer(5);
    Steps(1);
    EXPECT_THAT(s.blockLog->Kinds(), ElementsAre("CollisionExit"));
}

TEST_F(Layers, IgnoreCollisionEndsOnePairUntilUndone) {
    BallAndBlock s = Landed();
    auto* ballCollider = s.ball->GetComponent<CircleCollider2D>();
    auto* blockCollider = s.block->GetComponent<BoxCollider2D>();
    Physics2D::IgnoreCollision(ballCollider, blockCollider, true);
    // Asked with the colliders swapped, since the ignore belongs to the pair and not to an order.
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(blockCollider, ballCollider));
    Steps(1);
    EXPECT_THAT(s.blockLog->Kinds(), ElementsAre("CollisionExit"));
    Physics2D::IgnoreCollision(ballCollider, blockCollider, false);
    Steps(3);
    EXPECT_EQ(s.blockLog->Count("CollisionEnter"), 1);
}

TEST_F(Layers, IgnoreCollisionEndsWhenAColliderIsDestroyed) {
    GameObject* a = Object("A", {0, 0, 0});
    auto* ca = Box(a, {1, 1});
    GameObject* b = Object("B", {5, 0, 0});
    auto* cb = Box(b, {1, 1});
    Physics2D::IgnoreCollision(ca, cb, true);
    // Disabling keeps the ignore; destroying drops it.
    cb->set_enabled(false);
    cb->set_enabled(true);
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(ca, cb));
    Destroy(b);
    Steps(1);
    // The new box has the same place and size as the destroyed one, but it must not inherit the
    // ignore, even if it happens to be given the old collider's address.
    GameObject* c = Object("C", {5, 0, 0});
    auto* cc = Box(c, {1, 1});
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(ca, cc));
    Physics2D::IgnoreCollision(ca, nullptr, true);
    EXPECT_TRUE(h.Logged("IgnoreCollision needs two live colliders"));
}

TEST_F(Layers, MasksComeFromTheLayerNameTable) {
    LayerMask::SetLayerNames({"ignored", "Player", "", "Ground"});
    // Layer 0 keeps the name Default although the table passed in gives another one for it.
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Player"), 1);
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), 3);
    EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::GetMask("Player", "Ground"), (1 << 1) | (1 << 3));
    // Default is bit 0, which gives 1. The unknown name adds no bit, so its -1 never reaches a
    // shift.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Nowhere"}), 1);
    LayerMask::SetLayerName(0, "Renamed");
    EXPECT_TRUE(h.Logged("cannot be named"));
    // The names are set through static calls, not on an object of this test, so they are put back
    // before it ends.
    LayerMask::ResetLayerNames();
    EXPECT_EQ(LayerMask::NameToLayer("Player"), -1);
}

}  // namespace
