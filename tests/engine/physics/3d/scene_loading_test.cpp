/*
 * Checks that bodies and colliders described in scene JSON load with their values and then behave
 * in the simulation. The constructor loads one yard scene, and the tests read its fields back, let
 * it run or cast rays at it. The scene holds two faults, which must be logged and passed over
 * while everything around them still loads. The last test builds its mesh collider in code
 * instead.
 */
#include "engine/core/world.h"
#include "engine/physics3d/mesh_collider.h"
#include "tests/engine/physics/3d/physics3d_fixture.h"

namespace engine::test3d {
namespace {

// The faults are "bogus", which the sphere does not know, and the second triangle, which names
// vertex 9 when there are only 0 to 2.
const char* kYard = R"({"objects": [
  {"id": 1, "name": "Ground", "tag": "Ground", "components": [
    {"type": "BoxCollider", "fields": {"size": [10, 1, 10]}}]},
  {"id": 2, "name": "Crate", "layer": 3,
   "transform": {"position": [0, 4, 0], "rotation": [0, 30, 0]},
   "components": [
    {"type": "Rigidbody", "fields": {"mass": 3, "drag": 0.5, "angularDrag": 0.2,
                                      "constraints": "FreezeRotation", "isKinematic": false}},
    {"type": "BoxCollider", "fields": {"center": [0, 0.5, 0], "size": [1, 2, 1]}},
    {"type": "SphereCollider", "fields": {"radius": 0.25, "isTrigger": true, "bogus": 1}},
    {"type": "ContactRecorder3D"}]},
  {"id": 3, "name": "Pole", "transform": {"position": [3, 1, 0]}, "components": [
    {"type": "CapsuleCollider", "fields": {"radius": 0.2, "height": 3, "direction": 2, "center": [0, 0, 1]}}]},
  {"id": 4, "name": "Ramp", "components": [
    {"type": "MeshCollider", "fields": {"vertices": [[-1, 0, 5], [1, 0, 5], [0, 0, 7]],
                                        "triangles": [0, 1, 2, 0, 2, 9]}}]}
]})";

class SceneLoadingTest : public Physics3DTest {
  protected:
    SceneLoadingTest() {
        h.AddScene("Yard", kYard);
        EXPECT_TRUE(h.LoadScene("Yard"));
        crate = h.world().Find("Crate");
    }
    GameObject* crate = nullptr;
};

TEST_F(SceneLoadingTest, BodiesAndCollidersLoadWithTheirFields) {
    ASSERT_NE(crate, nullptr);
    auto* body = crate->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->mass(), 3.0f);
    EXPECT_EQ(body->drag(), 0.5f);
    EXPECT_EQ(body->angularDrag(), 0.2f);
    // The scene does not give useGravity, so this is the default.
    EXPECT_TRUE(body->useGravity());
    EXPECT_EQ(body->constraints(), RigidbodyConstraints::FreezeRotation);
    auto* box = crate->GetComponent<BoxCollider>();
    EXPECT_EQ(box->center(), Vector3(0, 0.5f, 0));
    EXPECT_EQ(box->size(), Vector3(1, 2, 1));
    auto* sphere = crate->GetComponent<SphereCollider>();
    EXPECT_EQ(sphere->radius(), 0.25f);
    EXPECT_TRUE(sphere->isTrigger());
    EXPECT_EQ(sphere->attachedRigidbody(), body);
    EXPECT_TRUE(h.Logged("bogus"));

    auto* pole = h.world().Find("Pole")->GetComponent<CapsuleCollider>();
    EXPECT_EQ(pole->direction(), 2);
    // Direction 2 lays the capsule along z. The height includes the round ends, so it reaches 3 /
    // 2 = 1.5 along z and one radius, 0.2, across. The pole stands at z = 0, so the centre's
    // offset of 1 is also its world z.
    Bounds b = pole->bounds();
    EXPECT_NEAR(b.center.z, 1.0f, 1e-5f);
    EXPECT_NEAR(b.extents.z, 1.5f, 1e-5f);
    EXPECT_NEAR(b.extents.x, 0.2f, 1e-5f);

    // Copies carry the serialised settings.
    auto* copy = Instantiate(body);
    EXPECT_EQ(copy->mass(), 3.0f);
    EXPECT_EQ(copy->constraints(), RigidbodyConstraints::FreezeRotation);
}

TEST_F(SceneLoadingTest, TheLoadedSceneSimulates) {
    // The box's bottom starts at 3.5 and has 3 units to fall; 120 steps are 2.4 s, enough to land
    // and settle.
    h.Step(120);
    // The box's bottom (centre 0.5 up, half height 1) rests on the ground top at 0.5.
    EXPECT_NEAR(crate->transform()->position().y, 1.0f, 0.03f);
    // FreezeRotation must keep the loaded turn of 30 degrees through the landing.
    EXPECT_LT(Quaternion::Angle(crate->transform()->rotation(), Quaternion::Euler(0, 30, 0)), 0.5f);
    auto* log = crate->GetComponent<ContactRecorder>();
    ASSERT_NE(log->First("CollisionEnter"), nullptr);
    EXPECT_EQ(log->First("CollisionEnter")->otherTag, "Ground");
    EXPECT_EQ(log->Count("TriggerEnter"), 0);  // the small trigger sphere stays clear of the ground
}

TEST_F(SceneLoadingTest, ABadMeshTriangleIsSkippedAndTheRestCollides) {
    RaycastHit hit;
    // At z = 5.5 the ray is past the ground's edge at 5 and inside the good triangle, which lies
    // at y = 0, so it travels 3 units.
    ASSERT_TRUE(Physics::Raycast({0, 3, 5.5f}, Vector3::down, hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Ramp");
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
    EXPECT_TRUE(h.Logged("MeshCollider on Ramp: skipped 1 triangle"));
}

TEST_F(SceneLoadingTest, AMeshColliderUnderABodyIsLeftOut) {
    GameObject* g = Object("Wheel", {0, 10, 20});
    g->AddComponent<MeshCollider>()->SetMesh({{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}}, {0, 1, 2});
    // The body comes after the collider, so a check made only while adding the collider would not
    // catch this pair.
    Body(g, false, false);
    h.Step();
    EXPECT_TRUE(h.Logged("cannot belong to a Rigidbody"));
    // The triangle would be 2 units below the ray's start, well within the 5 allowed, so a miss
    // means it is not in the simulation.
    EXPECT_FALSE(Physics::Raycast({0, 12, 20}, Vector3::down, 5));
}

}  // namespace
}  // namespace engine::test3d
