#include "engine/physics3d/ragdoll.h"

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/physics3d/character_joint.h"
#include "tests/engine/physics/3d/physics3d_fixture.h"

namespace engine::test3d {

// Stands in for the character's animator: the ragdoll only switches it.
class StandInAnimator : public Component {
    PA_TYPE(StandInAnimator, Component)
};
PA_DEFINE_TYPE(StandInAnimator, "StandInAnimator", "test3d.StandInAnimator") {}

namespace {

// Each ref is the id of an object in this scene, and "component" says which of its components is
// meant. The spine is a child of the pelvis, so its world height is 5 + 0.5 = 5.5. The joint's
// anchor is 0.3 below the spine's origin, which is 0.2 above the pelvis's.
const char* kHero = R"({"objects": [
  {"id": 1, "name": "Hero", "components": [
    {"type": "StandInAnimator"},
    {"type": "Ragdoll", "fields": {
      "pelvis": {"ref": 2},
      "bones": [{"ref": 3}],
      "colliders": [{"ref": 2, "component": "BoxCollider"}, {"ref": 3, "component": "CapsuleCollider"}],
      "joints": [{"ref": 3}],
      "animators": [{"ref": 1, "component": "StandInAnimator"}]}}],
   "children": [
    {"id": 2, "name": "Pelvis", "transform": {"position": [0, 5, 0]}, "components": [
      {"type": "Rigidbody"},
      {"type": "BoxCollider", "fields": {"size": [0.4, 0.3, 0.3]}}],
     "children": [
      {"id": 3, "name": "Spine", "transform": {"position": [0, 0.5, 0]}, "components": [
        {"type": "Rigidbody"},
        {"type": "CapsuleCollider", "fields": {"radius": 0.1, "height": 0.4}},
        {"type": "CharacterJoint", "fields": {
          "connectedBody": {"ref": 2}, "anchor": [0, -0.3, 0], "axis": [0, 1, 0], "swingAxis": [1, 0, 0],
          "lowTwistLimit": {"limit": -10}, "highTwistLimit": {"limit": 10},
          "swing1Limit": {"limit": 20}, "swing2Limit": {"limit": 20}}}]}]}]}
]})";

class RagdollTest : public Physics3DTest {
  protected:
    RagdollTest() {
        RegisterType<StandInAnimator>();
        h.AddScene("Hero", kHero);
        // An ASSERT returns from its function, which a constructor does not allow, so this is an
        // EXPECT.
        EXPECT_TRUE(h.LoadScene("Hero"));
        GameObject* hero = h.world().Find("Hero");
        ragdoll = hero->GetComponent<Ragdoll>();
        animator = hero->GetComponent<StandInAnimator>();
        pelvis = hero->transform()->Find("Pelvis")->gameObject();
        spine = hero->transform()->Find("Pelvis/Spine")->gameObject();
    }
    // Shared by the start state and the state after SetRagdoll(false), so both are held to the
    // same rules.
    void ExpectAnimated() {
        EXPECT_FALSE(ragdoll->isRagdoll());
        EXPECT_TRUE(animator->enabled());
        EXPECT_TRUE(pelvis->GetComponent<Rigidbody>()->isKinematic());
        EXPECT_TRUE(spine->GetComponent<Rigidbody>()->isKinematic());
        EXPECT_FALSE(pelvis->GetComponent<BoxCollider>()->enabled());
        EXPECT_FALSE(spine->GetComponent<CapsuleCollider>()->enabled());
    }

    Ragdoll* ragdoll;
    StandInAnimator* animator;
    GameObject* pelvis;
    GameObject* spine;
};

TEST_F(RagdollTest, StartsAnimatedAndHeldByItsTransforms) {
    ASSERT_NE(ragdoll, nullptr);
    ASSERT_EQ(ragdoll->bones.size(), 1u);
    ExpectAnimated();
    // Twenty steps are 0.4 s, in which a free body would drop about 0.8, so exact equality shows
    // that gravity does not reach the bones.
    h.Step(20);
    EXPECT_EQ(pelvis->transform()->position(), Vector3(0, 5, 0));
    EXPECT_EQ(spine->transform()->position(), Vector3(0, 5.5f, 0));
}

TEST_F(RagdollTest, RagdollOnFallsFromRestWithThePelvisPushAndTheJointHolding) {
    h.Step(5);
    ragdoll->SetRagdoll(true);
    EXPECT_TRUE(ragdoll->isRagdoll());
    EXPECT_FALSE(animator->enabled());
    EXPECT_FALSE(pelvis->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_TRUE(pelvis->GetComponent<BoxCollider>()->enabled());
    EXPECT_TRUE(spine->GetComponent<CapsuleCollider>()->enabled());
    // Switching must not bring any speed of its own; the push below is the only one.
    EXPECT_EQ(pelvis->GetComponent<Rigidbody>()->velocity(), Vector3::zero);

    // VelocityChange leaves mass out, so the pelvis starts at 5 along z. The two masses are equal,
    // so the pair's centre moves at about 2.5 and gets about 1.25 far in 0.5 s.
    pelvis->GetComponent<Rigidbody>()->AddForce({0, 0, 5}, ForceMode::VelocityChange);
    h.Step(25);
    Vector3 p = pelvis->transform()->position();
    Vector3 s = spine->transform()->position();
    // The pair's centre falls freely: 5.25 - g t^2 / 2 after 0.5 s.
    EXPECT_NEAR((p.y + s.y) * 0.5f, 5.25f - 0.5f * 9.81f * 0.25f, 0.1f);
    EXPECT_GT(p.z, 0.5f);
    // Only the pelvis was pushed; the joint drags the spine along.
    EXPECT_GT(s.z, 0.3f);
    // The anchor is 0.2 from the pelvis and 0.3 from the spine: 0.5 in a straight line, and only a
    // little less when bent within the swing limits.
    EXPECT_NEAR(Vector3::Distance(p, s), 0.5f, 0.1f);
}

TEST_F(RagdollTest, RagdollOffRestoresTheAnimatedState) {
    ragdoll->SetRagdoll(true);
    h.Step(10);
    ragdoll->SetRagdoll(false);
    ExpectAnimated();
    h.Step();
    // The ragdoll has fallen by now, so the pose to hold is the one after the switch, not the one
    // it started with.
    Vector3 held = pelvis->transform()->position();
    h.Step(10);
    EXPECT_EQ(pelvis->transform()->position(), held);
    EXPECT_EQ(pelvis->GetComponent<Rigidbody>()->velocity(), Vector3::zero);
}

}  // namespace
}  // namespace engine::test3d
