/*
 * Checks the camera's conversions between screen, viewport and world, and the rules that choose
 * and order cameras. The screen is 200 x 100 with pixel (0, 0) at the lower left, and a screen
 * point's z is its distance in front of the camera. The conversion tests change fields on a
 * finished camera, so the results must follow the current values. The selection tests switch
 * cameras on and off or destroy them, asking for Camera::main() along the way.
 */
#include <gtest/gtest.h>

#include "render_fixture.h"

namespace engine::render_test {
namespace {

// Compares each axis on its own, so eps limits the error per axis and not the distance between the
// points.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

using CameraTest = RenderTest;

TEST_F(CameraTest, OrthographicFollowsTheScreenFormula) {
    Camera* cam = OrthoCamera({1, 2, -10}, 5);
    // 200x100 screen: 2 * size / h = 0.1 world units per pixel.
    ExpectNear(cam->ScreenToWorldPoint({100, 50, 10}), {1, 2, 0});
    // The corner is 100 pixels left of the centre and 50 below it, which at 0.1 units each is 10
    // and 5.
    ExpectNear(cam->ScreenToWorldPoint({0, 0, 10}), {1 - 10, 2 - 5, 0});
    // Here the offsets are 50 and 25 pixels, so 5 and 2.5 units, and a depth of 4 from z = -10
    // ends at -6.
    ExpectNear(cam->ScreenToWorldPoint({150, 75, 4}), {1 + 5, 2 + 2.5f, -6});
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
}

TEST_F(CameraTest, ScreenWorldRoundTrips) {
    struct Case {
        bool orthographic;
        Vector3 position;
        Vector3 euler;
        Rect rect;
    };
    // Both projections run with a full and a partial viewport. Some of the screen points, such as
    // (0, 0), lie outside the partial ones and must convert both ways all the same.
    const Case cases[] = {
        {true, {0, 0, -10}, {0, 0, 0}, {0, 0, 1, 1}},
        {true, {3, -2, -5}, {0, 0, 30}, {0.25f, 0, 0.5f, 1}},
        {false, {0, 0, -10}, {0, 0, 0}, {0, 0, 1, 1}},
        {false, {4, 5, -6}, {20, -35, 10}, {0, 0.5f, 1, 0.5f}},
    };
    // Each depth is above zero: at zero a perspective view shrinks to one point, and the way back
    // would be lost.
    const Vector3 screens[] = {{0, 0, 1}, {37, 81, 12.5f}, {199, 99, 3}, {100, 50, 0.5f}};
    for (const Case& c : cases) {
        Camera* cam = OrthoCamera(c.position);
        cam->orthographic = c.orthographic;
        cam->transform()->set_eulerAngles(c.euler);
        cam->rect = c.rect;
        for (Vector3 s : screens) {
            SCOPED_TRACE(::testing::Message()
                         << "ortho " << c.orthographic << " screen " << s.x << "," << s.y);
            Vector3 world = cam->ScreenToWorldPoint(s);
            ExpectNear(cam->WorldToScreenPoint(world), s, 2e-3f);
            // z is the distance in front of the camera along its forward axis.
            EXPECT_NEAR(
                Vector3::Dot(world - cam->transform()->position(), cam->transform()->forward()),
                s.z, 1e-3f);
            // The viewport trip starts from the world point and must return to it, without going
            // through pixels.
            Vector3 vp = cam->WorldToViewportPoint(world);
            ExpectNear(cam->ViewportToWorldPoint(vp), world, 2e-3f);
        }
        h.world().DestroyImmediate(cam->gameObject());
    }
}

TEST_F(CameraTest, PerspectiveRayPassesThroughTheScreenPoint) {
    Camera* cam = OrthoCamera({0, 1, -10});
    cam->orthographic = false;
    cam->fieldOfView = 60;
    Ray ray = cam->ScreenPointToRay({150, 20, 0});
    Vector3 far = cam->ScreenToWorldPoint({150, 20, 50});
    // The same pixel is converted to a point at depth 50; seen from the ray's origin, it must lie
    // in the ray's direction.
    Vector3 toFar = (far - ray.origin).normalized();
    ExpectNear(toFar, ray.direction, 1e-4f);
    // The centre of the screen looks straight ahead; the top edge is fov/2 up.
    ExpectNear(cam->ScreenToWorldPoint({100, 50, 10}), {0, 1, 0});
    // Pixel row 100 is the top edge. At depth 10 it is 10 * tan(30 degrees), about 5.77, above the
    // camera's height of 1.
    ExpectNear(cam->ScreenToWorldPoint({100, 100, 10}),
               {0, 1 + 10 * std::tan(30 * Mathf::Deg2Rad), 0});
    // Orthographic rays run along the forward axis.
    cam->orthographic = true;
    ExpectNear(cam->ScreenPointToRay({10, 10, 0}).direction, Vector3::forward);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject* untagged = Object("Other");
    untagged->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr) << "an untagged camera is never main";
    Camera* first = OrthoCamera();
    Camera* second = OrthoCamera();
    // Both cameras qualify here, so the one created first is chosen.
    EXPECT_EQ(Camera::main(), first);
    first->set_enabled(false);
    EXPECT_EQ(Camera::main(), second);
    first->set_enabled(true);
    // An inactive object takes its camera out of the choice just as a disabled component does.
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), first);
    h.world().Destroy(first->gameObject());
    // The second camera is still inactive, so with the first one gone none is left.
    EXPECT_EQ(Camera::main(), nullptr) << "a destroyed camera is gone at once";
    second->gameObject()->SetActive(true);
    EXPECT_EQ(Camera::main(), second);
}

TEST_F(CameraTest, AllCamerasByDepthThenCreation) {
    Camera* a = OrthoCamera();
    Camera* b = OrthoCamera();
    Camera* c = OrthoCamera();
    a->depth = 2;
    b->depth = -1;
    c->depth = 2;
    // The lowest depth comes first, so b leads; a and c share depth 2 and keep their order of
    // creation.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b, a, c}));
}

TEST_F(CameraTest, PixelRectIsClampedToTheScreen) {
    Camera* cam = OrthoCamera();
    cam->rect = Rect(0.5f, -0.5f, 1.0f, 1.0f);
    Rect r = cam->pixelRect();
    // The rect spans 0.5 to 1.5 across and -0.5 to 0.5 up. What remains on the screen is the right
    // half and the lower half: 100 pixels wide from x = 100, and 50 high from y = 0.
    EXPECT_EQ(r, Rect(100, 0, 100, 50));
    // A degenerate viewport still converts to finite values.
    cam->rect = Rect(0, 0, 0, 0);
    // Plain division by a width or height of zero would give infinity or NaN here.
    Vector3 w = cam->ScreenToWorldPoint({10, 10, 1});
    EXPECT_TRUE(std::isfinite(w.x) && std::isfinite(w.y));
}

TEST_F(CameraTest, LoadsFromSceneJson) {
    h.AddScene("Cam",
               R"({"objects": [{"id": 1, "name": "Main Camera", "tag": "MainCamera", "components": [
        {"type": "Camera", "fields": {"orthographic": true, "orthographicSize": 3, "clearFlags": "Depth",
         "backgroundColor": "#102030", "depth": 4}}]}]})");
    ASSERT_TRUE(h.LoadScene("Cam"));
    // The loaded tag is what lets main() find this camera, so the lookup tests the tag as well.
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_TRUE(cam->orthographic);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 3);
    EXPECT_EQ(cam->clearFlags, CameraClearFlags::Depth);
    EXPECT_FLOAT_EQ(cam->depth, 4);
}

}  // namespace
}  // namespace engine::render_test
