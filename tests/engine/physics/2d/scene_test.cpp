// Bodies, colliders, effectors and joints described in scene JSON.
#include "engine/physics2d/edge_collider2d.h"
#include "engine/physics2d/hinge_joint2d.h"
#include "engine/physics2d/point_effector2d.h"
#include "engine/physics2d/polygon_collider2d.h"
#include "physics2d_fixture.h"

using namespace engine;
using namespace p2dtest;

namespace {

// The groups stand far apart in x so that they do not disturb each other: the Hole's trigger
// covers x from -13 to -7, while the ball falls at x = 0. The hinge on object 5 refers to object
// 6, which comes later in the list. Block has no body and so stays static, and it carries the log
// because Ball has none.
const char* kScene = R"({"objects": [
  {"id": 1, "name": "Block", "transform": {"position": [0, 0, 0]},
   "components": [
     {"type": "BoxCollider2D", "fields": {"size": [4, 1], "sharedMaterial": {"friction": 0.2, "bounciness": 0}}},
     {"type": "ContactLog"}]},
  {"id": 2, "name": "Ball", "transform": {"position": [0, 3, 0]},
   "components": [
     {"type": "Rigidbody2D", "fields": {"bodyType": "Dynamic", "mass": 2, "gravityScale": 1.5,
                                         "constraints": "FreezeRotation", "collisionDetectionMode": "Continuous"}},
     {"type": "CircleCollider2D", "fields": {"radius": 0.5, "offset": [0, 0]}}]},
  {"id": 3, "name": "Ledge", "transform": {"position": [10, 0, 0]},
   "components": [
     {"type": "PolygonCollider2D", "fields": {"points": [[0, 0], [2, 0], [2, 1], [1, 1], [1, 2], [0, 2]]}},
     {"type": "EdgeCollider2D", "fields": {"points": [[0, -1], [2, -1]], "isTrigger": true}}]},
  {"id": 4, "name": "Hole", "transform": {"position": [-10, 0, 0]},
   "components": [
     {"type": "CircleCollider2D", "fields": {"radius": 3, "isTrigger": true, "usedByEffector": true}},
     {"type": "PointEffector2D", "fields": {"forceMagnitude": -5, "forceMode": "InverseSquared", "colliderMask": 1}}]},
  {"id": 5, "name": "Lamp", "transform": {"position": [-20, 5, 0]},
   "components": [
     {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic", "useFullKinematicContacts": true}},
     {"type": "HingeJoint2D", "fields": {"connectedBody": {"ref": 6, "component": "Rigidbody2D"},
                                          "useLimits": true, "limits": {"min": -30, "max": 30}}}]},
  {"id": 6, "name": "Shade", "transform": {"position": [-20, 4, 0]},
   "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "fields": {"radius": 0.3}}]}
]})";

using Scene2D = Physics2DTest;

// Checks the loaded fields first and runs the simulation afterwards, so a field that was read
// wrongly shows up before its effect on the motion does.
TEST_F(Scene2D, LoadsBodiesCollidersEffectorsAndJointsAndRunsThem) {
    h.AddScene("Physics", kScene);
    ASSERT_TRUE(h.LoadScene("Physics"));
    GameObject* ball = w.Find("Ball");
    auto* rb = ball->GetComponent<Rigidbody2D>();
    EXPECT_EQ(rb->mass, 2.0f);
    EXPECT_EQ(rb->gravityScale, 1.5f);
    // The constraint is written as a name in the JSON and read back here through the body's own
    // query.
    EXPECT_TRUE(rb->freezeRotation());
    EXPECT_EQ(rb->collisionDetectionMode, CollisionDetectionMode2D::Continuous);
    auto* block = w.Find("Block")->GetComponent<BoxCollider2D>();
    EXPECT_EQ(block->size, Vector2(4, 1));
    EXPECT_EQ(block->sharedMaterial.friction, 0.2f);
    auto* effector = w.Find("Hole")->GetComponent<PointEffector2D>();
    EXPECT_EQ(effector->forceMode, EffectorForceMode2D::InverseSquared);
    EXPECT_EQ(effector->colliderMask, 1);
    auto* hinge = w.Find("Lamp")->GetComponent<HingeJoint2D>();
    // The reference has to end up at the very component on Shade, although Lamp is described
    // before it.
    EXPECT_EQ(hinge->connectedBody.Get(), w.Find("Shade")->GetComponent<Rigidbody2D>());
    EXPECT_EQ(hinge->limits.min, -30.0f);
    EXPECT_TRUE(w.Find("Lamp")->GetComponent<Rigidbody2D>()->useFullKinematicContacts);

    // The concave ledge is one collider made of convex pieces.
    auto* ledge = w.Find("Ledge")->GetComponent<PolygonCollider2D>();
    // The ledge stands at x = 10, so these points are (0.5, 1.5), (1.5, 0.5) and (1.5, 1.5) in its
    // own coordinates. The first lies in the upright part and the second in the foot. A convex
    // hull around all the points would wrongly take in the corner at (1.5, 1.25).
    EXPECT_EQ(Physics2D::OverlapPoint({10.5f, 1.5f}), ledge);
    EXPECT_EQ(Physics2D::OverlapPoint({11.5f, 0.5f}), ledge);
    EXPECT_EQ(Physics2D::OverlapPoint({11.5f, 1.5f}), nullptr);  // the notch
    EXPECT_TRUE(w.Find("Ledge")->GetComponent<EdgeCollider2D>()->inSimulation());

    auto* log = w.Find("Block")->GetComponent<ContactLog>();
    // The ball falls from y = 3 and comes to rest at 1.0, which is the block's top at 0.5 plus the
    // radius of 0.5. A single CollisionEnter means that it did not leave the block and land again.
    h.StepSeconds(1.5f);
    EXPECT_EQ(log->Count("CollisionEnter"), 1);
    EXPECT_NEAR(ball->transform()->position().y, 1.0f, 0.05f);
    EXPECT_TRUE(hinge->inSimulation());
}

TEST_F(Scene2D, ClonesOfABodyAreSimulatedOnTheirOwn) {
    h.AddScene("Physics", kScene);
    ASSERT_TRUE(h.LoadScene("Physics"));
    GameObject* ball = w.Find("Ball");
    GameObject* copy = Instantiate(ball);
    // At x = 1.5 the copy still lands on the block, which ends at x = 2. It also keeps clear of
    // the original, since the centres are 1.5 apart and the radii add up to 1. Both therefore
    // settle at the same height.
    copy->transform()->set_position({1.5f, 6, 0});
    h.StepSeconds(2);
    EXPECT_NEAR(ball->transform()->position().y, 1.0f, 0.05f);
    EXPECT_NEAR(copy->transform()->position().y, 1.0f, 0.05f);
    // The value 2 comes from the scene and differs from the default of 1, so the clone must have
    // copied it.
    EXPECT_EQ(copy->GetComponent<Rigidbody2D>()->mass, 2.0f);
}

TEST_F(Scene2D, DamagedFieldsAreLoggedAndLeftAtTheirDefaults) {
    // Each component is damaged in its own way: an unknown enum name and text in place of a
    // number, three points on one line, and a box without size. The load must still succeed.
    h.AddScene("Bad", R"({"objects": [
      {"id": 1, "name": "Thing", "components": [
        {"type": "Rigidbody2D", "fields": {"bodyType": "Flying", "mass": "heavy"}},
        {"type": "PolygonCollider2D", "fields": {"points": [[0, 0], [1, 1], [2, 2]]}},
        {"type": "BoxCollider2D", "fields": {"size": [0, 0]}}]}]})");
    ASSERT_TRUE(h.LoadScene("Bad"));
    auto* rb = w.Find("Thing")->GetComponent<Rigidbody2D>();
    EXPECT_EQ(rb->bodyType, RigidbodyType2D::Dynamic);
    EXPECT_EQ(rb->mass, 1.0f);
    // Several steps give a warning that is repeated on each step the chance to be counted more
    // than once.
    h.Step(5);
    EXPECT_TRUE(h.Logged("Unknown enum value"));
    EXPECT_TRUE(h.Logged("the polygon has no area"));
    EXPECT_TRUE(h.Logged("a polygon is too small, flat or not a number"));
    EXPECT_EQ(h.LogCount("the polygon has no area"), 1);  // once, not every step
    // A collider that yields no shape stays out of the simulation.
    EXPECT_FALSE(w.Find("Thing")->GetComponent<PolygonCollider2D>()->inSimulation());
}

}  // namespace
