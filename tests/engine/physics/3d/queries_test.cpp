/*
 * Checks the spatial queries of 3D physics: casts, lines, penetration, bounds and closest points.
 * The tests share one static ground box built by the fixture's constructor, so most expected
 * distances are measured down to its top face. Only one test steps the world; the others query
 * right after setup, so a collider must be found as soon as it has been added and placed.
 */
#include <cmath>

#include "tests/engine/physics/3d/physics3d_fixture.h"

namespace engine::test3d {
namespace {

class QueriesTest : public Physics3DTest {
  protected:
    QueriesTest() {
        ground = Box(Object("Ground", {0, 0, 0}), {10, 1, 10});  // top face at y = 0.5
    }
    BoxCollider* ground;
};

struct BoxCastCase {
    const char* name;
    Vector3 halfExtents;
    Quaternion orientation;
    float expected;
};

TEST_F(QueriesTest, BoxCastDownFindsTheGroundAtTheRightDistance) {
    // The distance is start height minus ground top minus the box's downward reach. The thin probe
    // gives 5 - 0.5 - 0.03 = 4.47. A turn about y leaves the reach at 0.5, so 4.0. A 45 degree
    // roll about z points an edge down, with a reach of about 0.707, so about 3.79.
    const BoxCastCase cases[] = {
        {"thin probe", {0.03f, 0.03f, 0.03f}, Quaternion::identity, 5 - 0.5f - 0.03f},
        {"turned about the vertical", {0.5f, 0.5f, 0.5f}, Quaternion::Euler(0, 45, 0), 4.0f},
        {"standing on an edge",
         {0.5f, 0.5f, 0.5f},
         Quaternion::Euler(0, 0, 45),
         5 - 0.5f - 0.5f * std::sqrt(2.0f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        ASSERT_TRUE(Physics::BoxCast({0, 5, 0}, c.halfExtents, Vector3::down, hit, c.orientation));
        EXPECT_EQ(hit.collider, ground);
        EXPECT_NEAR(hit.distance, c.expected, 0.01f);
        EXPECT_NEAR(hit.point.y, 0.5f, 0.01f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 0.01f);
        EXPECT_EQ(hit.rigidbody, nullptr);
    }
}

TEST_F(QueriesTest, CastsRespectDistanceAndLayerMask) {
    ground->gameObject()->set_layer(8);
    // The probe's lower face starts at 4.9 and needs 4.4 to reach the ground, more than the 4
    // allowed.
    EXPECT_FALSE(
        Physics::BoxCast({0, 5, 0}, {0.1f, 0.1f, 0.1f}, Vector3::down, Quaternion::identity, 4.0f));
    EXPECT_FALSE(Physics::BoxCast({0, 5, 0}, {0.1f, 0.1f, 0.1f}, Vector3::down,
                                  Quaternion::identity, 100, ~(1 << 8)));
    EXPECT_TRUE(Physics::BoxCast({0, 5, 0}, {0.1f, 0.1f, 0.1f}, Vector3::down, Quaternion::identity,
                                 100, 1 << 8));
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::down, 100, ~(1 << 8)));
    // A zero direction gives no line to follow and must count as a miss.
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::zero));
}

TEST_F(QueriesTest, RaycastReportsTheNearestColliderTriggersIncluded) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down, hit));
    EXPECT_EQ(hit.collider, ground);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    EXPECT_EQ(hit.transform(), ground->transform());

    // The gate's top is at 3 + 0.1 = 3.1, so the ray meets it after 1.9, well before the ground at
    // 4.5.
    BoxCollider* gate = Box(Object("Gate", {0, 3, 0}), {1, 0.2f, 1}, true);
    Rigidbody* body = Body(gate->gameObject(), true);
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down, hit));
    EXPECT_EQ(hit.collider, gate);
    EXPECT_EQ(hit.rigidbody, body);
    EXPECT_NEAR(hit.distance, 1.9f, 1e-3f);
}

TEST_F(QueriesTest, QueriesSeeTransformsMovedSinceTheLastStep) {
    h.Step();
    // No step follows this move, so the query itself must pick it up: the top is now at -1.5, 6.5
    // below the ray's start.
    ground->transform()->set_position({0, -2, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down, hit));
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
}

TEST_F(QueriesTest, LinecastStopsAtItsEnd) {
    RaycastHit hit;
    // This line ends half a unit above the ground; the next one goes on through the top face.
    EXPECT_FALSE(Physics::Linecast({0, 5, 0}, {0, 1, 0}));
    ASSERT_TRUE(Physics::Linecast({0, 5, 0}, {0, 0, 0}, hit));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
}

TEST_F(QueriesTest, ComputePenetrationGivesTheSeparatingMove) {
    BoxCollider* a = Box(Object("A", {20, 0, 0}), {1, 1, 1});
    BoxCollider* b = Box(Object("B", {30, 0, 0}), {1, 1, 1});
    Vector3 direction;
    float distance = 0;
    // The poses given, not the transforms', count.
    ASSERT_TRUE(Physics::ComputePenetration(a, {0, 0, 0}, Quaternion::identity, b, {0.8f, 0, 0},
                                            Quaternion::identity, direction, distance));
    // The centres are 0.8 apart and the half widths add up to 1, so the overlap is 0.2. The
    // direction is the way to move the first collider, here away from b.
    EXPECT_NEAR(direction.x, -1.0f, 1e-3f);
    EXPECT_NEAR(distance, 0.2f, 1e-3f);
    EXPECT_FALSE(Physics::ComputePenetration(a, {0, 0, 0}, Quaternion::identity, b, {1.5f, 0, 0},
                                             Quaternion::identity, direction, distance));
    // A null collider is answered with false.
    EXPECT_FALSE(Physics::ComputePenetration(nullptr, {}, Quaternion::identity, b, {},
                                             Quaternion::identity, direction, distance));
}

TEST_F(QueriesTest, BoundsAndClosestPointFollowTheWorldScale) {
    GameObject* g = Object("Ball", {1, 0, 0});
    g->transform()->set_localScale({2, 2, 2});
    SphereCollider* s = Sphere(g, 0.5f);
    Bounds b = s->bounds();
    // Radius 0.5 times scale 2 is a world radius of 1, so the surface point nearest to x = 5 is at
    // 1 + 1 = 2.
    EXPECT_EQ(b.center, Vector3(1, 0, 0));
    EXPECT_EQ(b.extents, Vector3(1, 1, 1));
    Vector3 p = s->ClosestPoint({5, 0, 0});
    EXPECT_NEAR(p.x, 2.0f, 1e-5f);
    EXPECT_EQ(s->ClosestPoint({1.2f, 0, 0}), Vector3(1.2f, 0, 0));  // inside: unchanged

    Bounds gb = ground->bounds();
    EXPECT_TRUE(gb.Contains({4.9f, 0.4f, -4.9f}));
    EXPECT_FALSE(gb.Contains({0, 0.6f, 0}));
}

}  // namespace
}  // namespace engine::test3d
