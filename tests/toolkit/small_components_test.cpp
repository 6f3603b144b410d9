// The fader, the progress bar, the camera shake and the pixel-art camera.
#include <gtest/gtest.h>

#include "engine/all/install_all.h"
#include "engine/core/transform.h"
#include "engine/testing/harness.h"
#include "toolkit/install.h"
#include "toolkit/small_components.h"

namespace toolkit {
namespace {

// Installs the engine modules and the toolkit types before loading, since the scene text refers to
// them by name. The scene holds a canvas with the fader and the bar, and a camera with both camera
// components.
class SmallComponents : public ::testing::Test {
  protected:
    SmallComponents() {
        engine::InstallEngineModules(h.world());
        Install();
        h.AddScene("S", R"({"objects": [
            {"id": 1, "name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
              {"id": 2, "name": "Fader", "components": [{"type": "RectTransform"}, {"type": "Image"},
                 {"type": "ScreenFader", "fields": {"FadeSpeed": 10, "target": {"ref": 2, "component": "Image"}}}]},
              {"id": 4, "name": "Bar", "components": [{"type": "RectTransform"},
                 {"type": "USlicedImageProgress", "fields": {"progressTransform": {"ref": 4, "component": "RectTransform"}}}]}]},
            {"id": 5, "name": "Cam", "components": [{"type": "Camera"}, {"type": "CameraShake"}, {"type": "PixelArtCamera"}]}]})");
        EXPECT_TRUE(h.LoadScene("S"));
    }
    engine::testing::Harness h;
};

TEST_F(SmallComponents, TheFaderClearsAndAFaderWithoutSpeedNeverDoes) {
    auto* fader = ScreenFader::GetInstance();
    // At speed 0 the alpha stays at its full 1 however much time passes. Setting the speed to 10
    // on the same fader then lets it clear within 1.2 s.
    fader->FadeSpeed = 0;
    h.StepSeconds(1);
    EXPECT_EQ(fader->currentAlpha, 1);  // no speed: it never clears
    fader->FadeSpeed = 10;
    h.StepSeconds(1.2f);
    EXPECT_EQ(h.world().Find("Fader"), nullptr);  // cleared and switched off
}

TEST_F(SmallComponents, TheBarFillsByWidth) {
    auto* bar = h.world().Find("Bar")->GetComponent<USlicedImageProgress>();
    bar->SetFillAmount(0.5f);
    // The fill works by resizing the rectangle: a fill of 0.5 gives a width of 250.
    EXPECT_FLOAT_EQ(bar->progressTransform->sizeDelta().x, 250);
}

TEST_F(SmallComponents, BigShakesWinOverSmallOnesAndTheCameraComesBackToRest) {
    h.Step();
    auto* shake = h.world().Find("Cam")->GetComponent<CameraShake>();
    // Taken before any shake starts, as the position the camera must return to.
    engine::Vector3 rest = shake->transform()->localPosition();
    shake->PlayDragonShakeBig();
    // The big shake is still running, so the small one is ignored and the power stays at 1. The
    // fail shake below is let through and lowers it to 0.5.
    shake->PlaySmallShake();
    EXPECT_FLOAT_EQ(shake->shakePower, 1);
    shake->PlayFailShake();
    EXPECT_FLOAT_EQ(shake->shakePower, 0.5f);
    h.StepSeconds(0.6f);
    // Once this flag is down, the next shake no longer competes with a big one.
    EXPECT_FALSE(shake->isDoingBigShake);
    shake->PlayPerfectShake();
    h.StepSeconds(0.8f);
    // The remaining time must stop at exactly 0 and not run below it.
    EXPECT_EQ(shake->shakeTime, 0);
    // The end of the shake and the return to rest are separate, so the camera gets another half
    // second, and the position is compared with a small tolerance.
    h.StepSeconds(0.5f);
    EXPECT_NEAR((shake->transform()->localPosition() - rest).magnitude(), 0, 1e-3f);
}

TEST_F(SmallComponents, ThePixelArtCameraKeepsItsScale) {
    // 1920 / (64 * 2) = 15. The camera in the scene follows the same rule with a height of 960,
    // giving 960 / 128 = 7.5.
    EXPECT_FLOAT_EQ(PixelArtCamera::SizeFor(1920, 64, 2), 15);
    h.Step();
    auto* cam = h.world().Find("Cam")->GetComponent<engine::Camera>();
    EXPECT_TRUE(cam->orthographic);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 960.0f / 128.0f);
}

}  // namespace
}  // namespace toolkit
