// At time scale 0 no step happens: nothing moves and no callback arrives.
#include "physics2d_fixture.h"

using namespace engine;
using namespace p2dtest;

namespace {

using TimeScaleZero = Physics2DTest;

TEST_F(TimeScaleZero, NothingMovesAndNoCallbackArrives) {
    BallAndBlock s = MakeBallAndBlock();
    GameObject* mover = Object("Mover", {-3, 3, 0});
    Rigidbody2D* kinematic = Body(mover, RigidbodyType2D::Kinematic);
    kinematic->set_velocity({1, 0});
    Circle(mover, 0.5f);
    Steps(60);  // the ball rests on the block, touching
    ASSERT_GT(s.blockLog->Count("CollisionStay"), 0);
    s.blockLog->Clear();
    s.ballLog->Clear();
    Vector3 ball = s.ball->transform()->position();
    Vector3 moverAt = mover->transform()->position();

    w.SetTimeScale(0);
    s.ball->GetComponent<Rigidbody2D>()->AddForce({0, 500}, ForceMode2D::Impulse);
    s.block->GetComponent<BoxCollider2D>()->set_enabled(false);  // would end the contact
    Steps(10);
    EXPECT_EQ(s.ball->transform()->position(), ball);
    EXPECT_EQ(mover->transform()->position(), moverAt);
    EXPECT_TRUE(s.blockLog->received.empty());
    EXPECT_TRUE(s.ballLog->received.empty());

    w.SetTimeScale(1);
    Steps(1);
    EXPECT_EQ(s.ballLog->Count("CollisionExit"), 1);
    EXPECT_GT(s.ball->transform()->position().y, ball.y);
}

}  // namespace
