// The orbit camera, the canvas-alpha link and the soft-body prototype.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/all/install_all.h"
#include "engine/core/layer_mask.h"
#include "engine/input/input.h"
#include "engine/physics3d/box_collider.h"
#include "engine/physics3d/physics.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "toolkit/camera_orbit.h"
#include "toolkit/install.h"
#include "toolkit/link_canvas_alpha.h"
#include "toolkit/soft_body_prototype.h"

namespace toolkit {
namespace {

using engine::Vector3;

// Places the target at the origin, so the camera's distance from it is simply the length of its
// position. The target's pitch of 30 and yaw of 100 are the source of the starting angles checked
// below.
class Orbit : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::InstallEngineModules(h.world());
        Install();
        h.AddScene("S", R"({"objects": [
          {"id": 1, "name": "Target", "transform": {"position": [0, 0, 0], "rotation": [30, 100, 0]}},
          {"id": 2, "name": "Cam", "transform": {"position": [0, 10, -10]},
           "components": [{"type": "CameraOrbit", "fields": {"target": {"ref": 1}, "_zoom": 15}}]}]})");
        ASSERT_TRUE(h.LoadScene("S"));
        orbit = h.world().Find("Cam")->GetComponent<CameraOrbit>();
    }
    // The drag factor per pixel of x: speed x zoom x frame time x 3.6.
    float XFactor() const { return orbit->horizontalSpeed * orbit->_zoom * h.dt * 3.6f; }
    engine::testing::Harness h;
    CameraOrbit* orbit = nullptr;
};

TEST_F(Orbit, StartsFromTheTargetsTurnAndFollowsItLookingAtIt) {
    h.Step();
    // The starting yaw is the target's yaw less 45, here 55.
    EXPECT_NEAR(orbit->_horizontalRotationY, 100 - 45, 1e-3);
    EXPECT_NEAR(orbit->_verticalRotationX, 50, 1e-3);  // 30 clamped up to the minimum at the first turn
    // The camera approaches camMask over many frames; 600 steps let it settle before the distance
    // is measured.
    h.Step(600);
    Vector3 desired = orbit->camMask;
    EXPECT_LT((orbit->transform()->position() - desired).magnitude(), 1e-2);
    Vector3 toTarget = (Vector3() - orbit->transform()->position()).normalized();
    EXPECT_GT(Vector3::Dot(orbit->transform()->forward(), toTarget), 0.999f);
    // The resting place is the square root of 3 times the zoom away from the target: about 1.732 x
    // 15 = 25.98.
    EXPECT_NEAR((desired - Vector3()).magnitude(), std::sqrt(3.0f) * orbit->_zoom, 1e-3);
}

TEST_F(Orbit, YawWrapsToZeroAndPitchStaysInItsRange) {
    h.Step();
    // XFactor already contains the current speed, so this gives one degree a pixel for a starting
    // speed of 1.
    orbit->horizontalSpeed = 1 / XFactor();  // one degree a pixel
    orbit->_horizontalRotationY = 359;
    h.TouchDown(0, 100, 100);
    h.Step();
    h.TouchMove(0, 102, 100);
    h.Step();
    // The axis holds the plain movement in pixels, 102 - 100, before any speed is applied.
    EXPECT_NEAR(orbit->HorizontalAxis, 2, 1e-3);
    EXPECT_EQ(orbit->_horizontalRotationY, 0);  // past 360 is 0, not 1
    struct Case {
        float dy;
        float pitch;
    } cases[] = {{-400, 100}, {400, 50}, {-1, 50 + 12 * h.dt * 3.6f}};
    float y = 100;
    // The cases run in order and build on each other: the first drives the pitch to its upper
    // limit of 100, the second to its lower limit of 50, and the third adds a single pixel's worth
    // to that 50. x stays at 102, so the yaw is not turned.
    for (const Case& c : cases) {
        y += c.dy;
        h.TouchMove(0, 102, y);
        h.Step();
        EXPECT_NEAR(orbit->_verticalRotationX, c.pitch, 1e-3) << c.dy;
    }
    // The two ends differ: above 360 the angle drops to 0, while below 0 it gains 360, so -10
    // becomes 350.
    EXPECT_EQ(CameraOrbit::ClampAngle(361), 0);
    EXPECT_EQ(CameraOrbit::ClampAngle(-10), 350);
    EXPECT_EQ(CameraOrbit::ClampAngle(200), 200);
}

TEST_F(Orbit, TheWheelAndAPinchZoomWithinTheLimits) {
    h.Step();
    float before = orbit->_zoom;
    h.world().input().Queue({engine::RawInputEvent::Kind::MouseWheel, 0, {0, 2}});
    h.Step();
    EXPECT_NEAR(orbit->_zoom, before + 2 * 0.1f * orbit->zoomSpeed, 1e-3);
    // Pushes far past the limit; the exact comparison below needs the zoom to be set to maxZoom
    // and not just close to it.
    for (int i = 0; i < 100; ++i) {
        h.world().input().Queue({engine::RawInputEvent::Kind::MouseWheel, 0, {0, 5}});
        h.Step();
    }
    EXPECT_EQ(orbit->_zoom, orbit->maxZoom);
    // Pinching in (fingers closer) moves the camera away; spreading brings it in.
    orbit->_zoom = 30;
    h.TouchDown(0, 100, 300);
    h.TouchDown(1, 300, 300);
    // This step records the starting gap of 200 between the fingers; the pinch is measured against
    // it.
    h.Step();
    h.TouchMove(0, 150, 300);
    h.TouchMove(1, 250, 300);
    h.Step();
    // The gap shrinks from 200 to 100, so the zoom grows by 100 x multitouchZoomSpeed.
    EXPECT_NEAR(orbit->_zoom, 30 + 100 * orbit->multitouchZoomSpeed, 1e-3);
    float yaw = orbit->_horizontalRotationY;
    h.TouchMove(0, 50, 300);
    h.TouchMove(1, 350, 300);
    h.Step();
    // The gap now grows from 100 to 300, hence the 200. The 40 is the zoom left by the pinch, 30 +
    // 100 x 0.1, so this line depends on a multitouchZoomSpeed of 0.1.
    EXPECT_NEAR(orbit->_zoom, 40 - 200 * orbit->multitouchZoomSpeed, 1e-3);
    EXPECT_EQ(orbit->_horizontalRotationY, yaw);  // two fingers do not turn it
}

// The values follow 1 - (1 - alpha) x scale, so the scale acts on the missing part of the alpha.
// For alpha 0.5, scale 2 gives 1 - 0.5 x 2 = 0 and scale 0.5 gives 1 - 0.25 = 0.75; at scale 0 the
// group stays at 1 even for an invisible image.
TEST(LinkCanvasAlpha, TheGroupFollowsTheElementsAlphaScaled) {
    engine::testing::Harness h;
    engine::InstallEngineModules(h.world());
    Install();
    h.AddScene("S", R"({"objects": [
      {"id": 1, "name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasGroup"}], "children": [
        {"id": 2, "name": "Glow", "components": [{"type": "Image"},
          {"type": "LinkCanvasRendererAlphaToCanvasGroupAlpha", "fields": {"canvasFrom": {"ref": 2, "component": "Image"},
            "canvasGroupTo": {"ref": 1, "component": "CanvasGroup"}}}]}]}]})");
    ASSERT_TRUE(h.LoadScene("S"));
    auto* link = h.world().Find("Glow")->GetComponent<LinkCanvasRendererAlphaToCanvasGroupAlpha>();
    auto* image = h.world().Find("Glow")->GetComponent<engine::Image>();
    auto* group = h.world().Find("Canvas")->GetComponent<engine::CanvasGroup>();
    ASSERT_TRUE(link && image && group);
    struct Case {
        float alpha, scale, group;
    } cases[] = {{1, 1, 1}, {0.25f, 1, 0.25f}, {0.5f, 2, 0}, {0.5f, 0.5f, 0.75f}, {0, 0, 1}};
    // The image sits inside the group it controls. The third case leaves the group at 0 and the
    // fourth still gets 0.75, so the alpha read from the image must not include the group's own.
    for (const Case& c : cases) {
        image->CrossFadeAlpha(c.alpha);
        link->scale = c.scale;
        h.Step();
        EXPECT_NEAR(group->alpha, c.group, 1e-5) << c.alpha << " x " << c.scale;
    }
}

// Loads a 2 x 1 x 1 box whose centre is at y 0.9, so its bottom is at 0.4, below the floor's top
// at 0.5. The tests mostly call Simulate, Collide and the trigger methods directly, so each effect
// can be seen apart from the others.
class SoftBody : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::InstallEngineModules(h.world());
        Install();
        engine::LayerMask::SetLayerName(9, "Play Area");
        // The layer number is static and would survive from an earlier test; clearing it makes the
        // body look up "Play Area" again, which must give 9.
        SoftBodyPrototype::PlayAreaTriggerLayer = SoftBodyPrototype::INVALID_LAYER;
        // Without gravity, the corners move only by the velocities and forces that a test sets up.
        engine::Physics::set_gravity(Vector3());
        // The box is a child of Level because the log lines give its path, "Level>Jelly". The
        // arena is a 50-unit cube on layer 9, large enough that the box stays inside it
        // throughout.
        h.AddScene("S", R"({"objects": [
          {"id": 1, "name": "Level", "children": [
            {"id": 2, "name": "Jelly", "transform": {"position": [0, 0.9, 0], "scale": [2, 1, 1]},
             "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}}, {"type": "SoftBodyPrototype"}]}]},
          {"id": 3, "name": "Floor", "transform": {"position": [0, 0, 0]},
           "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [10, 1, 10]}}]},
          {"id": 4, "name": "Arena", "layer": 9, "transform": {"position": [0, 0, 0]},
           "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [50, 50, 50]}}]}]})");
        ASSERT_TRUE(h.LoadScene("S"));
        body = h.world().Find("Jelly")->GetComponent<SoftBodyPrototype>();
    }
    // Layer names are shared between tests, so the name given in SetUp is taken back.
    void TearDown() override { engine::LayerMask::ResetLayerNames(); }
    engine::testing::Harness h;
    SoftBodyPrototype* body = nullptr;
};

TEST_F(SoftBody, AtRestWithoutGravityOrContactNothingMoves) {
    auto start = body->PointMassPositions;
    EXPECT_EQ(body->PlayAreaTriggerLayer, 9);
    // Rest values include the object's scale: the volume is 2 x 1 x 1 = 2, and the diagonal below
    // is the root of 4 + 1 + 1.
    EXPECT_FLOAT_EQ(body->HullRestVolume, 2);
    EXPECT_FLOAT_EQ(body->SpringRestLengths[0], 1);  // top face, corners 3 to 2: along z
    EXPECT_FLOAT_EQ(body->SpringRestLengths[1], 2);  // corners 2 to 1: along x
    EXPECT_NEAR(body->SpringRestLengths[24], std::sqrt(6.0f), 1e-5);  // the body diagonal 0 to 6
    // 50 steps of 0.02 s make one simulated second, long enough for a small constant force to show
    // as drift.
    for (int i = 0; i < 50; ++i) body->Simulate(0.02f);
    for (int i = 0; i < SoftBodyPrototype::kCorners; ++i) {
        EXPECT_LT((body->PointMassPositions[i] - start[i]).magnitude(), 1e-5) << i;
        EXPECT_LT(body->PointMassVelocities[i].magnitude(), 1e-5) << i;
    }
    EXPECT_LT((body->transform()->localScale() - Vector3(2, 1, 1)).magnitude(), 1e-5);
}

TEST_F(SoftBody, ASqueezedBoxIsPushedOutwardMostThroughItsSmallestFaces) {
    // Only the scale changes. The face areas used below are those at rest; the squeezed box is a
    // cube whose six faces would all weigh the same.
    body->transform()->set_localScale(Vector3(1, 1, 1));  // half its rest volume
    // The step is tiny so that the corners hardly move and the accelerations show the outward push
    // alone.
    body->Simulate(0.0001f);
    // Faces: top, bottom, +z, -z of area 2, +x and -x of area 1; total 10. The
    // weights are (1 - 2/10)^2 = 0.64 and (1 - 1/10)^2 = 0.81, times
    // (1 - 1/2) x 50.
    Vector3 a0 = body->PointMassAccelerations[0];  // the (+, +, +) corner
    // The corner belongs to one face per axis, and each axis takes that face's push: 0.81 x 25 =
    // 20.25 along x, 0.64 x 25 = 16 along y and z.
    EXPECT_NEAR(a0.x, 0.81f * 25, 1e-3);
    EXPECT_NEAR(a0.y, 0.64f * 25, 1e-3);
    EXPECT_NEAR(a0.z, 0.64f * 25, 1e-3);
    // The opposite corner gets the same push reversed, so the box swells without drifting.
    Vector3 a6 = body->PointMassAccelerations[6];  // the (-, -, -) corner
    EXPECT_NEAR(a6.x, -0.81f * 25, 1e-3);
    EXPECT_NEAR(a6.y, -0.64f * 25, 1e-3);
    EXPECT_NEAR(a6.z, -0.64f * 25, 1e-3);
}

TEST_F(SoftBody, ACornerInTheFloorBouncesBackWeaklyAndKeepsMostOfItsSlide) {
    auto* floor = h.world().Find("Floor")->GetComponent<engine::BoxCollider>();
    // The bottom corners stand at y 0.4, inside the floor's top at 0.5.
    body->PointMassVelocities[4] = Vector3(1, -2, 0);
    body->PointMassVelocities[0] = Vector3(0, -2, 0);  // a top corner, outside the floor
    body->Collide(floor);
    // The slide along the floor keeps 99%, from 1 to 0.99, while the speed into it is reversed and
    // cut to 5%, from -2 to 0.1.
    EXPECT_NEAR(body->PointMassVelocities[4].x, 0.99f, 1e-4);
    EXPECT_NEAR(body->PointMassVelocities[4].y, 0.1f, 1e-4);
    // The corner is also lifted from 0.4 to the floor's top, so it does not stay inside.
    EXPECT_NEAR(body->PointMassPositions[4].y, 0.5f, 1e-3);
    EXPECT_EQ(body->PointMassVelocities[0].y, -2);
    // Moving out of it already: the normal part is kept, the slide damped.
    body->PointMassPositions[5].y = 0.45f;
    // The corner sits 0.05 below the top but its normal speed of 3 already points outward, so
    // reversing it would drive it back in. Only the slide is damped: 2 x 0.99 = 1.98.
    body->PointMassVelocities[5] = Vector3(0, 3, 2);
    body->Collide(floor);
    EXPECT_NEAR(body->PointMassVelocities[5].y, 3, 1e-4);
    EXPECT_NEAR(body->PointMassVelocities[5].z, 1.98f, 1e-4);
}

TEST_F(SoftBody, LandingOnALowerTriggerSchedulesAHopAfterTheWait) {
    auto* floor = h.world().Find("Floor")->GetComponent<engine::BoxCollider>();
    // A LandedTime of 0 stands for no landing, so the clock must be past 0 first. With 5 s gone,
    // setting the landing back by a wait of up to 4 s below still leaves a positive time.
    h.StepSeconds(5);
    body->OnTriggerEnter(floor);
    EXPECT_GT(body->LandedTime, 0);
    EXPECT_GE(body->JumpWait, 3);
    EXPECT_LE(body->JumpWait, 4);
    // Moves the landing back by exactly the wait, so the hop is due in the next Simulate without
    // running the clock.
    body->LandedTime = static_cast<float>(h.world().time().time) - body->JumpWait;
    Vector3 before = body->PointMassVelocities[0];
    body->Simulate(0.02f);
    // Back to 0 once the hop is made, so one landing gives one hop.
    EXPECT_EQ(body->LandedTime, 0);
    EXPECT_LT(body->PointMassVelocities[0].y - before.y, -8);  // the hop's speed, as configured
}

TEST_F(SoftBody, LeavingThePlayAreaOrANaNPutsTheBoxBackAtItsStart) {
    auto* arena = h.world().Find("Arena")->GetComponent<engine::BoxCollider>();
    auto start = body->PointMassPositions;
    // All eight corners get the same velocity, so the box travels without changing shape: 3 x 10 x
    // 0.02 s = 0.6, just over the 0.5 asked for below.
    for (int i = 0; i < 8; ++i) body->PointMassVelocities[i] = Vector3(0, 0, 3);
    for (int i = 0; i < 10; ++i) body->Simulate(0.02f);
    EXPECT_GT(body->transform()->localPosition().z, 0.5f);
    // The exit is reported by hand; the box has moved only about 0.6 and is still well inside the
    // arena.
    body->OnTriggerExit(arena);
    EXPECT_TRUE(h.Logged("Level>Jelly left the play area, and will be respawned"));
    EXPECT_LT((body->transform()->localPosition() - Vector3(0, 0.9f, 0)).magnitude(), 1e-5);
    // The corners must go back with the transform and lose their speed, or the next Simulate would
    // carry the box off again.
    for (int i = 0; i < 8; ++i) {
        EXPECT_LT((body->PointMassPositions[i] - start[i]).magnitude(), 1e-5);
        EXPECT_EQ(body->PointMassVelocities[i].magnitude(), 0);
    }
    // A single bad component in one corner must be enough to trigger the respawn, before it can
    // spread to the transform.
    body->PointMassVelocities[3].x = std::numeric_limits<float>::quiet_NaN();
    body->Simulate(0.02f);
    EXPECT_TRUE(h.Logged("Level>Jelly simulation destabilized, NaN detected, and will be respawned"));
    EXPECT_FALSE(std::isnan(body->transform()->localPosition().x));
    EXPECT_EQ(body->PointMassVelocities[3].magnitude(), 0);
}

}  // namespace
}  // namespace toolkit
