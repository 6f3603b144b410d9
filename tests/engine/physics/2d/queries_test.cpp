// Overlap and ray queries: distances, normals, ordering and masks.
#include <gmock/gmock.h>

#include "physics2d_fixture.h"

using namespace engine;
using namespace p2dtest;
using ::testing::ElementsAre;

namespace {

class Queries : public Physics2DTest {
  protected:
    Collider2D* BoxAt(const std::string& name, Vector3 at, Vector2 size = {1, 1}, int layer = 0) {
        GameObject* g = Object(name, at);
        g->set_layer(layer);
        return Box(g, size);
    }
};

// The box is 1 high, so its top is at y = 0.5 and a ray from y = 5 travels 4.5. The fraction is
// that distance over the maximum, 4.5 / 10 = 0.45. A maximum of 4 ends at y = 1, short of the box.
TEST_F(Queries, RaycastFindsTheGroundAtTheRightDistance) {
    Collider2D* ground = BoxAt("Ground", {0, 0, 0});
    RaycastHit2D hit = Physics2D::Raycast({0, 5}, {0, -1}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, ground);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.fraction, 0.45f, 1e-5f);
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
    EXPECT_EQ(hit.transform, ground->transform());
    EXPECT_FALSE(Physics2D::Raycast({0, 5}, {0, -1}, 4.0f));  // too short
}

// Low is created before the others but is hit at 7.5 instead of 4.5, so distance counts before
// creation order. First and Second coincide, which leaves creation order to decide.
TEST_F(Queries, RaycastTakesTheNearestThenTheFirstCreated) {
    BoxAt("Low", {0, -3, 0});
    Collider2D* first = BoxAt("First", {0, 0, 0});
    BoxAt("Second", {0, 0, 0});
    EXPECT_EQ(Physics2D::Raycast({0, 5}, {0, -1}).collider, first);
}

TEST_F(Queries, RaycastStartingInsideReportsThatColliderAtDistanceZero) {
    Collider2D* around = BoxAt("Around", {0, 0, 0}, {4, 4});
    BoxAt("Beyond", {5, 0, 0});
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 10);
    EXPECT_EQ(hit.collider, around);
    EXPECT_EQ(hit.distance, 0.0f);
    // With no surface crossed, the normal is the reverse of the ray's direction.
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-6f);
}

TEST_F(Queries, MasksAndBadArgumentsFilterHits) {
    BoxAt("Near", {0, 2, 0}, {1, 1}, 3);
    Collider2D* far = BoxAt("Far", {0, -2, 0}, {1, 1}, 4);
    // The mask has one bit per layer. Near, on layer 3, is in the way but passed over, and the ray
    // goes on to Far on layer 4.
    EXPECT_EQ(Physics2D::Raycast({0, 5}, {0, -1}, 20, 1 << 4).collider, far);
    // A zero direction, a negative distance and a NaN origin each give an empty hit.
    EXPECT_FALSE(Physics2D::Raycast({0, 5}, {0, 0}, 20));
    EXPECT_FALSE(Physics2D::Raycast({0, 5}, {0, -1}, -1));
    EXPECT_FALSE(Physics2D::Raycast({NAN, 5}, {0, -1}, 20));
    EXPECT_EQ(Physics2D::OverlapPoint({0, 2}, 1 << 4), nullptr);
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, NAN).empty());
}

TEST_F(Queries, OverlapCircleAllIsOrderedByDistanceAndIncludesTriggers) {
    // Created in the order C, A, B, Under, so creation order could not produce the expected list.
    GameObject* c = Object("C", {3, 0, 0});
    Circle(c, 0.25f);
    GameObject* a = Object("A", {1, 0, 0});
    Circle(a, 0.25f)->isTrigger = true;
    GameObject* b = Object("B", {2, 0, 0});
    Circle(b, 0.25f);
    GameObject* under = Object("Under", {0, 0, 0});
    Circle(under, 0.1f);
    std::vector<std::string> names;
    for (Collider2D* hit : Physics2D::OverlapCircleAll({0, 0}, 5))
        names.push_back(hit->gameObject()->name());
    EXPECT_THAT(names, ElementsAre("Under", "A", "B", "C"));
    // The circle reaches down to y = 0.2 and B's top is at 0.25, so a slight overlap is enough.
    EXPECT_EQ(Physics2D::OverlapCircle({2, 0.5f}, 0.3f)->gameObject(), b);
    EXPECT_EQ(Physics2D::OverlapCircle({10, 10}, 1), nullptr);
}

// Front covers x from -0.2 to 0.8, so the ray at x = 0 passes through it at z = 2, 12 units from z
// = -10. Back would be met at 15.
TEST_F(Queries, GetRayIntersectionMeetsEachColliderInItsZPlane) {
    Collider2D* back = BoxAt("Back", {0, 0, 5});
    Collider2D* front = BoxAt("Front", {0.3f, 0, 2});
    RaycastHit2D hit = Physics2D::GetRayIntersection(Ray({0, 0, -10}, {0, 0, 1}));
    EXPECT_EQ(hit.collider, front);
    EXPECT_NEAR(hit.distance, 12.0f, 1e-4f);
    // Behind the origin or beyond the distance: not hit.
    EXPECT_EQ(Physics2D::GetRayIntersection(Ray({0, 0, 3}, {0, 0, 1})).collider, back);
    // Five units take the ray only to z = -5.
    EXPECT_FALSE(Physics2D::GetRayIntersection(Ray({0, 0, -10}, {0, 0, 1}), 5));
    // This ray stays at z = -10 and never reaches either box's plane.
    EXPECT_FALSE(Physics2D::GetRayIntersection(Ray({0, 0, -10}, {1, 0, 0})));
}

}  // namespace
