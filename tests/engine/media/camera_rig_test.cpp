/*
 * Steps a harness world frame by frame and checks where the camera rig leaves the real camera. A
 * brain sits beside a Camera, picks the active virtual camera of highest priority, and takes its
 * position and lens from it. A virtual camera follows a transform, which may belong to a target
 * group that places itself from its members. The order within a frame matters: targets move in
 * LateUpdate, and the brain has to read them afterwards. Most expectations therefore follow a
 * single step, so that a result arriving one frame late fails.
 */
#include <gtest/gtest.h>

#include "engine/camera_rig/camera_brain.h"
#include "engine/camera_rig/install.h"
#include "engine/camera_rig/target_group.h"
#include "engine/camera_rig/virtual_camera.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/testing/harness.h"

using namespace engine;

namespace {

// Moves the follow target in LateUpdate, so the brain must run after it.
class LateMover : public Component {
    PA_TYPE(LateMover, Component)
  public:
    Vector3 to;
    void LateUpdate() override { transform()->set_position(to); }
};
PA_DEFINE_TYPE(LateMover, "MediaLateMover", "mediatest.LateMover") {}

class CameraRigTest : public ::testing::Test {
  protected:
    // The rig is installed before the brain is created. Camera and brain share one object, so the
    // brain's transform read by the tests is also the camera's. Both pointers are only borrowed
    // from the world.
    void SetUp() override {
        InstallCameraRig(h.world());
        RegisterType<LateMover>();
        GameObject* cam = h.world().CreateObject("Main Camera");
        camera = cam->AddComponent<Camera>();
        brain = cam->AddComponent<CameraBrain>();
    }
    // Gives each virtual camera an object of its own, so a test can deactivate or destroy one
    // without touching the others.
    VirtualCamera* Virtual(const std::string& name, int priority, Transform* follow) {
        auto* v = h.world().CreateObject(name)->AddComponent<VirtualCamera>();
        v->priority = priority;
        v->follow = follow;
        return v;
    }
    engine::testing::Harness h;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

TEST_F(CameraRigTest, BrainAppliesTheLiveCameraOfHighestPriorityAfterLateUpdate) {
    GameObject* target = h.world().CreateObject("Target");
    // The target is created at the origin and reaches x = 3 only during LateUpdate. A brain that
    // ran earlier in the frame would leave the camera at x = 0.
    target->AddComponent<LateMover>()->to = {3, 0, 0};
    VirtualCamera* low = Virtual("Low", 5, target->transform());
    VirtualCamera* high = Virtual("High", 20, target->transform());
    // The two cameras get different fields of view, so the value found on the real camera shows
    // which of them was applied.
    high->body.cameraDistance = 70;
    high->lens.fieldOfView = 40;
    low->lens.fieldOfView = 90;

    h.Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), high);
    // Framed at the distance behind the target's position of this frame's LateUpdate.
    Vector3 p = brain->transform()->position();
    EXPECT_NEAR(p.x, 3.0f, 1e-4);
    EXPECT_NEAR(p.z, -70.0f, 1e-4);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);

    // The higher one going inactive hands over to the next.
    high->gameObject()->SetActive(false);
    h.Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), low);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 90.0f);
}

// The rig is left out while no brain or group exists, and keeps what it
// found while the hierarchy stands; one that arrives later, beside another
// or after the last one went, must be run from its first frame.
TEST(CameraRigArrivals, ABrainOrGroupMadeAfterFramesWithoutAnyRunsAtOnce) {
    engine::testing::Harness h;
    InstallCameraRig(h.world());
    GameObject* target = h.world().CreateObject("Target");
    target->transform()->set_position({4, 0, 0});
    // Lets frames pass with no brain or group present, so that the rig has already found nothing
    // to do when the first ones arrive.
    h.Step(3);
    // The second round repeats the arrival after everything from the first was destroyed. The
    // target is made outside the loop and serves both rounds.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        GameObject* cam = h.world().CreateObject("Camera");
        cam->AddComponent<Camera>();
        auto* brain = cam->AddComponent<CameraBrain>();
        auto* v = h.world().CreateObject("Virtual")->AddComponent<VirtualCamera>();
        v->follow = target->transform();
        GameObject* groupObject = h.world().CreateObject("Group");
        auto* group = groupObject->AddComponent<TargetGroup>();
        group->AddMember(target->transform(), 1, 1);
        // One step has to be enough: the brain must find its virtual camera, and both camera and
        // group must reach the target at x = 4.
        h.Step();
        EXPECT_EQ(brain->ActiveVirtualCamera(), v);
        EXPECT_NEAR(brain->transform()->position().x, 4.0f, 1e-4);
        EXPECT_NEAR(groupObject->transform()->position().x, 4.0f, 1e-4);
        // A second brain made while the first runs is run as well.
        GameObject* second = h.world().CreateObject("Second Camera");
        second->AddComponent<Camera>();
        auto* secondBrain = second->AddComponent<CameraBrain>();
        h.Step();
        EXPECT_EQ(secondBrain->ActiveVirtualCamera(), v);
        // So is a virtual camera of higher priority that comes later.
        auto* higher = h.world().CreateObject("Higher")->AddComponent<VirtualCamera>();
        // One more than the running camera's priority, so the switch can only come from the
        // newcomer being noticed and compared.
        higher->priority = v->priority + 1;
        higher->follow = target->transform();
        h.Step();
        EXPECT_EQ(brain->ActiveVirtualCamera(), higher);
        Destroy(higher->gameObject());
        Destroy(second);
        Destroy(cam);
        Destroy(v->gameObject());
        Destroy(groupObject);
        // Runs frames with the whole rig gone, which puts the next round in the same state as the
        // start.
        h.Step(2);
    }
}

TEST_F(CameraRigTest, TargetGroupCentresOnItsWeightedMembersAndRecordsFraming) {
    GameObject* groupObject = h.world().CreateObject("Group");
    auto* group = groupObject->AddComponent<TargetGroup>();
    GameObject* a = h.world().CreateObject("A");
    GameObject* b = h.world().CreateObject("B");
    GameObject* ignored = h.world().CreateObject("Ignored");
    a->transform()->set_position({0, 0, 0});
    b->transform()->set_position({10, 4, 0});
    ignored->transform()->set_position({100, 0, 0});
    // With radius 1 around x = 0 and x = 10, the box spans -1 to 11. Counting the weightless
    // member would stretch it to 101, and taking the repeated add's radius of 2 would move the
    // minimum to -2.
    group->AddMember(a->transform(), 1, 1);
    group->AddMember(b->transform(), 3, 1);
    group->AddMember(ignored->transform(), 0, 1);  // weight 0 does not count
    group->AddMember(a->transform(), 2, 2);        // already a member

    Bounds box = group->BoundingBox();
    EXPECT_EQ(box.min(), (Vector3{-1, -1, -1}));
    EXPECT_EQ(box.max(), (Vector3{11, 5, 1}));
    VirtualCamera* v = Virtual("Rig", 10, groupObject->transform());
    v->SetGroupFramingSize(0.6f);
    v->SetGroupFramingSize(0.4f);
    EXPECT_EQ(v->groupFramingCalls(), (std::vector<float>{0.6f, 0.4f}));

    h.Step();
    // The group settles on the centre of its box, (-1 + 11) / 2 = 5 and (-1 + 5) / 2 = 2. A mean
    // by weights 1 and 3 would give x = 7.5 instead.
    EXPECT_EQ(groupObject->transform()->position(), (Vector3{5, 2, 0}));
    // Reached in the same step, so the group has to be placed before the brain reads it; otherwise
    // the camera would still be at x = 0.
    EXPECT_NEAR(brain->transform()->position().x, 5.0f, 1e-4);

    // A destroyed member must drop out of the box, which leaves only the one at the origin.
    h.world().Destroy(b);
    h.Step();
    EXPECT_EQ(groupObject->transform()->position(), Vector3::zero);
}

TEST_F(CameraRigTest, AVirtualCameraLoadsFromASceneWithItsBodyAndLens) {
    RegisterType<Camera>();
    h.AddScene("Rig", R"({"objects": [
        {"id": 1, "name": "Ball"},
        {"id": 3, "name": "Main Camera", "components": [{"type": "Camera"}, {"type": "CameraBrain"}]},
        {"id": 2, "name": "Virtual", "components": [{"type": "VirtualCamera", "fields": {
            "priority": 30, "follow": {"ref": 1}, "body": {"cameraDistance": 35},
            "lens": {"orthographicSize": 12}}}]}]})");
    ASSERT_TRUE(h.LoadScene("Rig"));
    auto* v = h.world().Find("Virtual")->GetComponent<VirtualCamera>();
    ASSERT_NE(v, nullptr);
    // The scene names its target by id, so this checks that the reference was resolved to the
    // loaded object's transform.
    EXPECT_EQ(v->follow.Get(), h.world().Find("Ball")->transform());
    EXPECT_FLOAT_EQ(v->body.cameraDistance, 35.0f);
    h.Step();
    // Looked up by name after the load, since the fixture's camera and brain pointers refer to the
    // object made in SetUp, not to the one in the scene.
    GameObject* real = h.world().Find("Main Camera");
    EXPECT_FLOAT_EQ(real->GetComponent<Camera>()->orthographicSize, 12.0f);
    EXPECT_NEAR(real->transform()->position().z, -35.0f, 1e-4);
}

}  // namespace
