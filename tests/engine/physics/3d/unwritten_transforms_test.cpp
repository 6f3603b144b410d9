// The step skips transforms nobody wrote; every kind of write must still
// reach the simulation, however far up the chain it happened.
#include "tests/engine/physics/3d/physics3d_fixture.h"

namespace engine::test3d {
namespace {

class UnwrittenTransformsTest : public Physics3DTest {
  protected:
    // The height of whatever a ray straight down at x meets, or NaN.
    float HitHeightAt(float x) {
        RaycastHit hit;
        if (!Physics::Raycast({x, 50, 0}, Vector3::down, hit)) return std::nanf("");
        return hit.point.y;
    }
};

TEST_F(UnwrittenTransformsTest, AStaticColliderFollowsEveryAncestorThatMoves) {
    GameObject* top = Object("Top", {0, 0, 0});
    GameObject* middle = Object("Middle", {0, 0, 0}, top);
    Box(Object("Floor", {0, 0, 0}, middle), {2, 1, 2});  // top face at y = 0.5
    h.Step(3);  // standing: later steps read nothing
    EXPECT_NEAR(HitHeightAt(0), 0.5f, 1e-3f);

    struct Move {
        const char* name;
        GameObject* object;
        Vector3 position;
        float x;  // where the floor is now
        float height;
    };
    const Move moves[] = {
        {"the grandparent", top, {10, 0, 0}, 10, 0.5f},
        {"the parent", middle, {0, 3, 0}, 10, 3.5f},
        {"the grandparent again, after steps of rest", top, {20, 0, 0}, 20, 3.5f},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.name);
        m.object->transform()->set_localPosition(m.position);
        h.Step(1);
        EXPECT_NEAR(HitHeightAt(m.x), m.height, 1e-3f);
        h.Step(5);
        EXPECT_NEAR(HitHeightAt(m.x), m.height, 1e-3f);
    }
}

TEST_F(UnwrittenTransformsTest, AKinematicBodyAtRestIsTeleportedWhenItsParentMoves) {
    GameObject* carrier = Object("Carrier", {0, 0, 0});
    GameObject* platform = Object("Platform", {0, 0, 0}, carrier);
    Box(platform, {2, 1, 2});
    Body(platform, true);
    h.Step(5);
    EXPECT_NEAR(HitHeightAt(0), 0.5f, 1e-3f);
    carrier->transform()->set_position({0, 4, 0});
    h.Step(1);
    EXPECT_NEAR(HitHeightAt(0), 4.5f, 1e-3f);
    EXPECT_NEAR(platform->transform()->position().y, 4.0f, 1e-4f);
}

TEST_F(UnwrittenTransformsTest, ASleepingBodyWokenByATeleportKeepsFalling) {
    Box(Object("Ground", {0, 0, 0}), {20, 1, 20});
    GameObject* crate = Object("Crate", {0, 1.0f, 0});
    Box(crate, {1, 1, 1});
    Body(crate);
    h.StepSeconds(4);  // settled on the ground, asleep
    const float resting = crate->transform()->position().y;
    EXPECT_NEAR(resting, 1.0f, 0.05f);

    crate->transform()->set_position({0, 6, 0});
    h.Step(1);
    EXPECT_GT(crate->transform()->position().y, 5.0f);
    h.StepSeconds(3);
    EXPECT_NEAR(crate->transform()->position().y, resting, 0.05f);
}

TEST_F(UnwrittenTransformsTest, ACollidersBodyIsFoundAgainWhenTheHierarchyChanges) {
    GameObject* loose = Object("Loose", {0, 0, 0});
    BoxCollider* box = Box(loose, {1, 1, 1});
    GameObject* holder = Object("Holder", {5, 0, 0});
    Rigidbody* body = Body(holder, true);
    h.Step(3);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);

    loose->transform()->SetParent(holder->transform(), false);
    h.Step(1);
    EXPECT_EQ(box->attachedRigidbody(), body);
    holder->transform()->set_position({5, 2, 0});
    h.Step(1);
    EXPECT_NEAR(HitHeightAt(5), 2.5f, 1e-3f);

    // The body goes; the collider is static again where it stands.
    h.world().DestroyImmediate(body);
    h.Step(1);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    EXPECT_NEAR(HitHeightAt(5), 2.5f, 1e-3f);
}

}  // namespace
}  // namespace engine::test3d
