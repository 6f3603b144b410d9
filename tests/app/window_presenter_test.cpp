// The window's presenter: frames go through the accelerated back end, a
// frame it refuses is the software picture, and a frame with nothing changed
// presents nothing new. Runs on SDL's offscreen driver with OpenGL where the
// machine has it.
#include "app/window/window_presenter.h"

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/install.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_assets.h"
#include "engine/render/sprite_renderer.h"
#include "engine/testing/harness.h"

namespace app {
namespace {

// A hidden window with an accelerated renderer on SDL's offscreen driver. Any step may fail on a
// machine without it; renderer() is then null and the test skips itself.
class OffscreenWindow {
  public:
    OffscreenWindow() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        video_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        // The hint matters only while video starts, so it is cleared at once and does not reach
        // later tests.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (!video_) return;
        window_ = SDL_CreateWindow("test", 0, 0, 80, 60, SDL_WINDOW_HIDDEN);
        if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    }
    ~OffscreenWindow() {
        // Taken down in the reverse order of creation: the renderer belongs to the window, and the
        // window needs video. Only what was really created is released.
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_Renderer* renderer() const { return renderer_; }

  private:
    bool video_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

class WindowPresenterTest : public ::testing::Test {
  protected:
    // Sets up the smallest scene with something to draw: one camera and one sprite in front of it.
    // The render parts are installed in the world before any object uses them.
    WindowPresenterTest() {
        engine::InstallRender(h.world());
        engine::GameObject* cam = h.world().CreateObject("Camera");
        cam->transform()->set_position({0, 0, -10});
        cam->AddComponent<engine::Camera>()->orthographic = true;
        sprite = h.world().CreateObject("dot")->AddComponent<engine::SpriteRenderer>();
        sprite->sprite = engine::LoadSprite("shapes/circle");
    }
    engine::testing::Harness h;
    engine::SpriteRenderer* sprite = nullptr;
};

TEST_F(WindowPresenterTest, DrawsChangedFramesOnlyAndLeavesRefusedOnesToTheSoftwarePicture) {
    // Declared before the presenter, so that even when an assertion ends the test early the
    // presenter is destroyed while its renderer still exists.
    OffscreenWindow window;
    if (!window.renderer()) GTEST_SKIP() << "no accelerated renderer on SDL's offscreen driver here";
    auto presenter = std::make_unique<WindowPresenter>(window.renderer(), true);
    ASSERT_TRUE(presenter->accelerated());

    // The first frame is drawn; the second finds the same scene and size and is only counted as
    // unchanged.
    presenter->Present(h.world(), 80, 60, false);
    presenter->Present(h.world(), 80, 60, false);
    EXPECT_EQ(presenter->acceleratedFrames(), 1);
    EXPECT_EQ(presenter->unchangedFrames(), 1);
    presenter->Present(h.world(), 80, 60, true);  // the window system lost the picture
    EXPECT_EQ(presenter->acceleratedFrames(), 2);
    sprite->color = engine::Color::red;
    // The new colour is enough to make the frame differ; no flag is passed.
    presenter->Present(h.world(), 80, 60, false);
    EXPECT_EQ(presenter->acceleratedFrames(), 3);

    // A cube needs the depth buffer: the software picture goes up instead.
    engine::GameObject* cube = h.world().CreateObject("cube");
    cube->AddComponent<engine::MeshFilter>()->sharedMesh = engine::Mesh::CreateCube();
    cube->AddComponent<engine::MeshRenderer>();
    // The refused frame is drawn once in software. The second call finds that picture still valid,
    // so the unchanged count goes from 1 to 2 and the software count stays at 1.
    presenter->Present(h.world(), 80, 60, false);
    presenter->Present(h.world(), 80, 60, false);
    EXPECT_EQ(presenter->softwareFrames(), 1);
    EXPECT_EQ(presenter->unchangedFrames(), 2);
    h.world().Destroy(cube);
    h.Step();
    // The scene looks as it did before the cube, but the picture on screen is now the software
    // one, so this frame has to be drawn and not taken as unchanged.
    presenter->Present(h.world(), 80, 60, false);
    EXPECT_EQ(presenter->acceleratedFrames(), 4) << "back on the accelerated path";

    // Nothing in the scene changes here. Without this call the next frame would count as
    // unchanged.
    presenter->DeviceReset();
    presenter->Present(h.world(), 80, 60, false);
    EXPECT_EQ(presenter->acceleratedFrames(), 5) << "after a reset the frame is drawn again";
    presenter.reset();  // before the renderer goes
}

TEST_F(WindowPresenterTest, TheSoftwarePathAskedForDrawsEveryFrameWithTheRasteriser) {
    OffscreenWindow window;
    if (!window.renderer()) GTEST_SKIP() << "no accelerated renderer on SDL's offscreen driver here";
    auto presenter = std::make_unique<WindowPresenter>(window.renderer(), false);
    EXPECT_FALSE(presenter->accelerated());
    presenter->Present(h.world(), 80, 60, false);
    presenter->Present(h.world(), 80, 60, false);
    // Unchanged frames are skipped on this path too: two calls give one drawn frame and one
    // unchanged one.
    EXPECT_EQ(presenter->softwareFrames(), 1);
    EXPECT_EQ(presenter->unchangedFrames(), 1);
    EXPECT_EQ(presenter->acceleratedFrames(), 0);
    presenter.reset();
}

}  // namespace
}  // namespace app
