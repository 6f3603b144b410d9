#pragma once
// Puts parts of an OpenGL window's back buffer on screen without swapping
// buffers (GLX's MESA_copy_sub_buffer: Mesa has it, llvmpipe under Xvfb
// among them). With no swap the back buffer keeps its picture from frame to
// frame, so a frame in which a little changed is drawn, and sent to the
// window system, a little. Only for SDL's opengl renderer on its x11 driver.
#include <SDL2/SDL.h>

#include <memory>
#include <vector>

#include "engine/render/changed_regions.h"

namespace app {

class PartialPresent {
  public:
    // None where the renderer is not OpenGL on X11 or GLX lacks the copy.
    static std::unique_ptr<PartialPresent> For(SDL_Renderer* renderer);

    // Shows the boxes (output pixels, y down) of what was drawn into the
    // back buffer; false when that failed (then swap as usual).
    bool Present(const std::vector<engine::PixelBox>& boxes, int outputWidth, int outputHeight);

  private:
    using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int w, int h);
    PartialPresent(SDL_Renderer* renderer, void* display, unsigned long window, CopySubBuffer copy)
        : renderer_(renderer), display_(display), window_(window), copy_(copy) {}

    SDL_Renderer* renderer_;
    void* display_;
    unsigned long window_;
    CopySubBuffer copy_;
};

}  // namespace app
