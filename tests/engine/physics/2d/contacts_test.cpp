// Contacts and triggers: the normal convention, Stay every step, Exit on
// separation or when a side goes away, and who receives the callbacks.
#include <gmock/gmock.h>

#include "physics2d_fixture.h"

using namespace engine;
using namespace p2dtest;
using ::testing::ElementsAre;

namespace {

class Contacts : public Physics2DTest {
  protected:
    // Steps until the block has been hit; fails the test if it never is.
    void StepUntilLanded(const BallAndBlock& s) {
        for (int i = 0; i < 120 && s.blockLog->Count("CollisionEnter") == 0; ++i) Steps(1);
        ASSERT_EQ(s.blockLog->Count("CollisionEnter"), 1);
    }
};

TEST_F(Contacts, NormalPointsFromTheOtherColliderTowardsTheReceiver) {
    BallAndBlock s = MakeBallAndBlock();
    StepUntilLanded(s);
    ASSERT_EQ(s.ballLog->Count("CollisionEnter"), 1);
    const Received& onBlock = s.blockLog->received.front();
    const Received& onBall = s.ballLog->received.front();
    EXPECT_EQ(onBlock.other, "Ball");
    EXPECT_EQ(onBall.other, "Block");
    EXPECT_GT(onBlock.contacts, 0);
    // From the ball (above) towards the block: down. The ball gets the reverse.
    EXPECT_NEAR(onBlock.normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(onBall.normal.y, 1.0f, 1e-3f);
    // The other side's velocity minus the receiver's, before the hit was solved.
    EXPECT_LT(onBlock.relativeVelocity.y, -0.5f);
    EXPECT_GT(onBall.relativeVelocity.y, 0.5f);
}

TEST_F(Contacts, StayComesEveryStepWhileTouching) {
    BallAndBlock s = MakeBallAndBlock();
    StepUntilLanded(s);
    s.blockLog->Clear();
    s.ballLog->Clear();
    Steps(25);
    EXPECT_EQ(s.blockLog->Count("CollisionStay"), 25);
    EXPECT_EQ(s.ballLog->Count("CollisionStay"), 25);
    EXPECT_EQ(s.blockLog->Count("CollisionExit"), 0);
}

struct GoneCase {
    const char* name;
    void (*remove)(GameObject* ball);
    bool ballHearsExit;
    const char* otherOnBlock;
};

class ContactEnds : public Contacts, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(ContactEnds, ExitGoesToTheLiveSidesOnce) {
    const GoneCase& c = GetParam();
    BallAndBlock s = MakeBallAndBlock();
    StepUntilLanded(s);
    Steps(2);
    s.blockLog->Clear();
    s.ballLog->Clear();
    Handle<ContactLog> ballLog(s.ballLog);  // freed with a destroyed ball
    c.remove(s.ball);
    Steps(5);
    EXPECT_THAT(s.blockLog->Kinds(), ElementsAre("CollisionExit"));
    EXPECT_EQ(s.blockLog->received.front().other, c.otherOnBlock);
    EXPECT_EQ(s.blockLog->received.front().contacts, 0);
    if (c.ballHearsExit) {
        EXPECT_THAT(ballLog->Kinds(), ElementsAre("CollisionExit"));
    } else if (ballLog) {
        EXPECT_TRUE(ballLog->received.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Removal, ContactEnds,
    ::testing::Values(
        // A disabled collider's object is still active: its components hear the Exit.
        GoneCase{"ColliderDisabled",
                 [](GameObject* b) { b->GetComponent<CircleCollider2D>()->set_enabled(false); },
                 true, "Ball"},
        GoneCase{"BodyNotSimulated",
                 [](GameObject* b) { b->GetComponent<Rigidbody2D>()->simulated = false; }, true,
                 "Ball"},
        GoneCase{"ObjectDeactivated", [](GameObject* b) { b->SetActive(false); }, false, "Ball"},
        GoneCase{"ObjectDestroyed", [](GameObject* b) { Destroy(b); }, false, "<none>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Contacts, SeparationEndsTheContact) {
    BallAndBlock s = MakeBallAndBlock();
    StepUntilLanded(s);
    s.blockLog->Clear();
    s.ball->GetComponent<Rigidbody2D>()->set_velocity({0, 8});
    Steps(10);
    EXPECT_EQ(s.blockLog->Count("CollisionExit"), 1);
    EXPECT_EQ(s.blockLog->received.back().kind, "CollisionExit");
}

TEST_F(Contacts, TriggerReportsEnterStayEveryStepAndExit) {
    GameObject* area = Object("Area", {0, 0, 0});
    Box(area, {2, 2})->isTrigger = true;
    ContactLog* areaLog = Log(area);
    GameObject* ball = Object("Ball", {-3, 0, 0});
    Rigidbody2D* rb = Body(ball);
    rb->gravityScale = 0;
    rb->set_velocity({5, 0});
    Circle(ball, 0.25f);
    ContactLog* ballLog = Log(ball);
    Steps(80);  // 1.6 s at 5 units/s: well through the area

    std::vector<std::string> kinds = areaLog->Kinds();
    ASSERT_GE(kinds.size(), 3u);
    EXPECT_EQ(kinds.front(), "TriggerEnter");
    EXPECT_EQ(kinds.back(), "TriggerExit");
    // Inside for (2 + 0.5) / 5 s = 0.5 s = 25 steps, give or take one at each edge.
    int stays = areaLog->Count("TriggerStay");
    EXPECT_GE(stays, 23);
    EXPECT_LE(stays, 26);
    EXPECT_EQ(static_cast<int>(kinds.size()), stays + 2);
    EXPECT_EQ(ballLog->Kinds(), kinds);
    EXPECT_EQ(ballLog->received.front().other, "Area");
    EXPECT_EQ(areaLog->received.front().other, "Ball");
}

TEST_F(Contacts, ColliderObjectAndBodyObjectEachReceiveOnceEvenWhenDisabled) {
    GameObject* block = Object("Block", {0, 0, 0});
    Box(block, {4, 1});
    GameObject* ball = Object("Ball", {0, 1.2f, 0});
    Body(ball);
    ContactLog* bodyLog = Log(ball);
    bodyLog->set_enabled(false);  // physics callbacks reach disabled components
    GameObject* shell = Object("Shell", {0, 1.2f, 0}, ball);
    Circle(shell, 0.5f);
    ContactLog* shellLog = Log(shell);
    Steps(60);
    EXPECT_EQ(bodyLog->Count("CollisionEnter"), 1);
    EXPECT_EQ(shellLog->Count("CollisionEnter"), 1);
    EXPECT_EQ(bodyLog->Count("CollisionStay"), shellLog->Count("CollisionStay"));
    EXPECT_EQ(shellLog->received.front().other, "Block");
}

TEST_F(Contacts, TwoStaticCollidersNeverReport) {
    GameObject* a = Object("A", {0, 0, 0});
    Box(a, {2, 2});
    ContactLog* la = Log(a);
    GameObject* b = Object("B", {0.5f, 0, 0});
    Box(b, {2, 2})->isTrigger = true;
    Steps(5);
    EXPECT_TRUE(la->received.empty());
}

}  // namespace
