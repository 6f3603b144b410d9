// Point effectors push or pull the dynamic bodies inside their area.
#include "engine/physics2d/point_effector2d.h"
#include "physics2d_fixture.h"

using namespace engine;
using namespace p2dtest;

namespace {

class Effector : public Physics2DTest {
  protected:
    // With no gravity, a change in a ball's velocity comes from the effector, so untouched balls
    // can be compared with exactly zero.
    void SetUp() override { Physics2D::set_gravity({0, 0}); }
    PointEffector2D* Hole(float magnitude) {
        GameObject* hole = Object("Hole", {0, 0, 0});
        // The area has radius 5 about the origin. A ball of radius 0.25 centred at (0, 8) reaches
        // down only to 7.75 and stays outside it.
        CircleCollider2D* area = Circle(hole, 5);
        area->isTrigger = true;
        area->usedByEffector = true;
        auto* e = hole->AddComponent<PointEffector2D>();
        e->forceMagnitude = magnitude;
        e->forceMode = EffectorForceMode2D::Constant;
        return e;
    }
    Rigidbody2D* Ball(Vector3 at) {
        GameObject* ball = Object("Ball", at);
        Rigidbody2D* rb = Body(ball);
        Circle(ball, 0.25f);
        return rb;
    }
};

TEST_F(Effector, ANegativeMagnitudePullsABodyTowardsTheCentre) {
    Hole(-10);
    Rigidbody2D* inside = Ball({3, 0, 0});
    Rigidbody2D* outside = Ball({0, 8, 0});
    Steps(10);
    EXPECT_LT(inside->velocity().x, -0.5f);
    EXPECT_NEAR(inside->velocity().y, 0.0f, 1e-4f);
    EXPECT_LT(inside->position().x, 3.0f);
    EXPECT_EQ(outside->velocity(), Vector2(0, 0));
}

TEST_F(Effector, APositiveMagnitudePushesAndADisabledEffectorDoesNothing) {
    PointEffector2D* e = Hole(10);
    Rigidbody2D* ball = Ball({0, 2, 0});
    Steps(5);
    EXPECT_GT(ball->velocity().y, 0.5f);
    e->set_enabled(false);
    // The ball keeps the speed it already gained. An effector still at work would go on adding to
    // it over the next five steps.
    Vector2 v = ball->velocity();
    Steps(5);
    EXPECT_NEAR(ball->velocity().y, v.y, 1e-4f);
}

TEST_F(Effector, InverseSquaredWeakensWithDistanceAndTheCentreIsSafe) {
    PointEffector2D* e = Hole(-10);
    e->forceMode = EffectorForceMode2D::InverseSquared;
    Rigidbody2D* near = Ball({1, 0, 0});
    Rigidbody2D* far = Ball({0, 4, 0});
    Rigidbody2D* centre = Ball({0, 0, 0});
    // One step only, so the pulls are measured at the starting distances 1 and 4: 1/1 against 1/16
    // gives the ratio 16. Each ball sits on its own axis, so a single velocity component holds its
    // whole pull.
    Steps(1);
    float nearPull = -near->velocity().x;
    float farPull = -far->velocity().y;
    EXPECT_GT(nearPull, 0);
    EXPECT_NEAR(nearPull / farPull, 16.0f, 0.5f);
    EXPECT_EQ(centre->velocity(), Vector2(0, 0));  // no direction, no force, no NaN
}

TEST_F(Effector, TheMaskChoosesWhichLayersAreAffected) {
    PointEffector2D* e = Hole(-10);
    // Bit 4 alone is set. The first ball keeps its default layer and is passed over, though both
    // are equally far from the centre.
    e->colliderMask = 1 << 4;
    Rigidbody2D* ignored = Ball({3, 0, 0});
    Rigidbody2D* chosen = Ball({-3, 0, 0});
    chosen->gameObject()->set_layer(4);
    Steps(5);
    EXPECT_EQ(ignored->velocity(), Vector2(0, 0));
    EXPECT_GT(chosen->velocity().x, 0.5f);
}

}  // namespace
