// The window probe: a display found is kept for the window that follows, so
// that the window comes up on the same video driver the probe saw.
#include "app/window/window_front_end.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace app {
namespace {

TEST(WindowProbe, AWindowFoundKeepsItsVideoDriverForTheWindowThatFollows) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    if (!CanOpenWindow()) GTEST_SKIP() << "no offscreen video here: " << SDL_GetError();
    // Still up after the probe, on the driver it found: a window opened now
    // does not start video over (which could land on another driver).
    EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    ASSERT_NE(SDL_GetCurrentVideoDriver(), nullptr);
    EXPECT_EQ(std::string(SDL_GetCurrentVideoDriver()), "offscreen");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

}  // namespace
}  // namespace app
