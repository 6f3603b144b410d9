/*
 * Instantiates a template at a given pose and checks that the pose is in place before the copy's
 * callbacks run. A probe component stores what it reads from its transform in Awake and OnEnable,
 * so the assertions see the pose at that moment and not just the final one. The template has a
 * probe on its root and on a child, which shows that the root's pose also reaches the objects
 * below it.
 */
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/testing/harness.h"

using namespace engine;

namespace {

// Notes the world pose its object has when it wakes and when it is enabled.
class PoseProbe : public Component {
    PA_TYPE(PoseProbe, Component)
public:
    Vector3 awakePosition, enablePosition;
    Quaternion awakeRotation;
    Vector3 awakeLocal;
    void Awake() override {
        awakePosition = transform()->position();
        awakeRotation = transform()->rotation();
        awakeLocal = transform()->localPosition();
    }
    void OnEnable() override { enablePosition = transform()->position(); }
};
PA_DEFINE_TYPE(PoseProbe, "PoseProbe", "enginetest.PoseProbe") {}

// Compares with a tolerance, since turning and scaling in floats does not give exact coordinates.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class InstantiatePose : public ::testing::Test {
protected:
    engine::testing::Harness h;
    World& w = h.world();
    // A template with a probe on the root and on a child one unit above it.
    GameObject* Template() {
        GameObject* root = w.CreateAssetRoot("Spawn");
        root->transform()->set_localPosition({9, 9, 9});  // the template's own pose is replaced
        root->AddComponent<PoseProbe>();
        GameObject* child = w.CreateObject("Child", root);
        child->transform()->set_localPosition({0, 1, 0});
        child->AddComponent<PoseProbe>();
        return root;
    }
};

TEST_F(InstantiatePose, AwakeAndOnEnableSeeTheGivenWorldPose) {
    GameObject* original = Template();
    // A quarter turn about z takes the child's offset (0, 1, 0) to (-1, 0, 0), so the child wakes
    // at (3 - 1, 4, 0) = (2, 4, 0).
    Quaternion turn = Quaternion::Euler({0, 0, 90});
    GameObject* clone = Instantiate(original, Vector3{3, 4, 0}, turn);
    auto* root = clone->GetComponent<PoseProbe>();
    auto* child = clone->transform()->GetChild(0)->GetComponent<PoseProbe>();
    ExpectNear(root->awakePosition, {3, 4, 0});
    ExpectNear(root->enablePosition, {3, 4, 0});
    EXPECT_NEAR(Quaternion::Angle(root->awakeRotation, turn), 0, 1e-3f);
    // The child keeps its local offset, turned with the root: up becomes left.
    ExpectNear(child->awakePosition, {2, 4, 0});
    // The original is untouched.
    ExpectNear(original->transform()->localPosition(), {9, 9, 9});
}

TEST_F(InstantiatePose, UnderAParentThePoseIsInWorldSpace) {
    GameObject* parent = w.CreateObject("Parent");
    parent->transform()->set_position({10, 0, 0});
    parent->transform()->set_localScale({2, 2, 2});
    // The local position is worked out from the world one: ((12 - 10) / 2, (2 - 0) / 2, 0) = (1,
    // 1, 0), with the parent at x = 10 and its scale of 2.
    GameObject* clone = Instantiate(Template(), Vector3{12, 2, 0}, Quaternion::identity, parent);
    EXPECT_EQ(clone->parent(), parent);
    auto* probe = clone->GetComponent<PoseProbe>();
    ExpectNear(probe->awakePosition, {12, 2, 0});
    ExpectNear(probe->awakeLocal, {1, 1, 0});
}

TEST_F(InstantiatePose, TheTypedFormReturnsTheCopiedComponent) {
    GameObject* original = Template();
    auto* probe = original->GetComponent<PoseProbe>();
    PoseProbe* copy = Instantiate(probe, Vector3{1, 2, 3}, Quaternion::identity);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, probe);
    EXPECT_TRUE(copy->awoken());
    ExpectNear(copy->awakePosition, {1, 2, 3});
    // A null original gives null back. The cast is needed because a bare nullptr has no component
    // type from which the template could deduce its own.
    EXPECT_EQ(Instantiate(static_cast<const PoseProbe*>(nullptr), Vector3{}, Quaternion::identity), nullptr);
}

}  // namespace
