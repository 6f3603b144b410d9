// Kinematic bodies against static and kinematic colliders, which Box2D alone
// never reports.
#include <gmock/gmock.h>

#include "physics2d_fixture.h"

using namespace engine;
using namespace p2dtest;

namespace {

class Kinematic : public Physics2DTest {
  protected:
    // A kinematic 1x1 box at x = -3 and a static 1x1 wall at the origin.
    void Build(bool fullContacts, bool wallIsTrigger) {
        wall = Object("Wall", {0, 0, 0});
        Box(wall, {1, 1})->isTrigger = wallIsTrigger;
        wallLog = Log(wall);
        mover = Object("Mover", {-3, 0, 0});
        rb = Body(mover, RigidbodyType2D::Kinematic);
        rb->useFullKinematicContacts = fullContacts;
        Box(mover, {1, 1});
        moverLog = Log(mover);
    }
    // Moves the mover along x with MovePosition, one step at a time.
    void MoveTo(float x, int steps) {
        float from = rb->position().x;
        for (int i = 1; i <= steps; ++i) {
            rb->MovePosition({from + (x - from) * i / steps, 0});
            Steps(1);
        }
    }
    GameObject* wall = nullptr;
    GameObject* mover = nullptr;
    Rigidbody2D* rb = nullptr;
    ContactLog* wallLog = nullptr;
    ContactLog* moverLog = nullptr;
};

TEST_F(Kinematic, FullKinematicContactsReportEnterAndStayAgainstAStaticCollider) {
    Build(true, false);
    MoveTo(-0.5f, 10);  // overlapping the wall by half
    ASSERT_EQ(wallLog->Count("CollisionEnter"), 1);
    EXPECT_EQ(moverLog->Count("CollisionEnter"), 1);
    wallLog->Clear();
    Steps(4);
    EXPECT_EQ(wallLog->Count("CollisionStay"), 4);
    // The wall's normal points from the mover (on the left) into the wall.
    EXPECT_GT(wallLog->received.front().normal.x, 0.9f);
    MoveTo(-3, 5);
    EXPECT_EQ(wallLog->Count("CollisionExit"), 1);
    // Kinematic bodies go exactly where they are moved.
    EXPECT_FLOAT_EQ(mover->transform()->position().x, -3.0f);
}

TEST_F(Kinematic, WithoutFullContactsAKinematicBodyReportsNothing) {
    Build(false, false);
    MoveTo(-0.5f, 10);
    Steps(3);
    EXPECT_TRUE(wallLog->received.empty());
    EXPECT_TRUE(moverLog->received.empty());
}

TEST_F(Kinematic, AKinematicBodyEntersAndLeavesAStaticTriggerOnceEach) {
    Build(false, true);  // triggers need no flag
    MoveTo(3, 30);
    EXPECT_EQ(wallLog->Count("TriggerEnter"), 1);
    EXPECT_EQ(wallLog->Count("TriggerExit"), 1);
    EXPECT_GT(wallLog->Count("TriggerStay"), 3);
    EXPECT_EQ(moverLog->Kinds(), wallLog->Kinds());
}

TEST_F(Kinematic, TwoKinematicBodiesReportTheirPairOnce) {
    Build(true, false);
    Body(wall, RigidbodyType2D::Kinematic);
    MoveTo(-0.5f, 10);
    ASSERT_EQ(wallLog->Count("CollisionEnter"), 1);
    EXPECT_GT(wallLog->received.front().contacts, 0);
    wallLog->Clear();
    Steps(2);
    EXPECT_EQ(wallLog->Count("CollisionStay"), 2);
}

TEST_F(Kinematic, MovePositionPushesADynamicBody) {
    Build(false, false);
    wall->GetComponent<BoxCollider2D>()->set_enabled(false);
    GameObject* crate = Object("Crate", {0, 0, 0});
    Body(crate)->gravityScale = 0;
    Box(crate, {1, 1});
    MoveTo(0, 20);
    // The crate was shoved ahead of the mover.
    EXPECT_GT(crate->transform()->position().x, 0.9f);
}

}  // namespace
