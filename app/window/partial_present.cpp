/*
 * Copies changed boxes of the back buffer to an X11 window through a GLX extension. For tests
 * renderer, video driver, window and extension in turn and returns null at the first that does not
 * fit, so an existing object already has a usable copy function. Present then flushes SDL's
 * pending drawing and issues one copy per visible box.
 */
#include "app/window/partial_present.h"

#include <algorithm>
#include <cstring>

// Last: Xlib's macros (None, Status, ...) would clash with names above.
#include <SDL2/SDL_syswm.h>

namespace app {

namespace {

// Matches whole words in a space-separated list; strstr alone would also accept a longer name that
// merely contains the word. After a partial match the search resumes one character on.
bool HasWord(const char* list, const char* word) {
    if (!list) return false;
    const size_t n = std::strlen(word);
    for (const char* p = std::strstr(list, word); p; p = std::strstr(p + 1, word)) {
        const bool starts = p == list || p[-1] == ' ';
        const bool ends = p[n] == '\0' || p[n] == ' ';
        if (starts && ends) return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<PartialPresent> PartialPresent::For(SDL_Renderer* renderer) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_RendererInfo info;
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || std::strcmp(info.name, "opengl") != 0)
        return nullptr;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return nullptr;
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    SDL_SysWMinfo wm;
    // SDL needs the caller's version filled in before SDL_GetWindowWMInfo.
    SDL_VERSION(&wm.version);
    if (!window || !SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return nullptr;
    using QueryExtensions = const char* (*)(Display*, int);
    auto query = reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    auto copy = reinterpret_cast<CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    Display* display = wm.info.x11.display;
    // A non-null address does not prove support, since GLX may return one for any name, so the
    // extension list is asked as well.
    if (!query || !copy || !HasWord(query(display, DefaultScreen(display)), "GLX_MESA_copy_sub_buffer"))
        return nullptr;
    return std::unique_ptr<PartialPresent>(new PartialPresent(renderer, display, wm.info.x11.window, copy));
#else
    (void)renderer;
    return nullptr;
#endif
}

bool PartialPresent::Present(const std::vector<engine::PixelBox>& boxes, int outputWidth,
                             int outputHeight) {
    // What SDL still holds goes to OpenGL first; the copy flushes OpenGL.
    if (SDL_RenderFlush(renderer_) != 0 || !SDL_GL_GetCurrentContext()) return false;
    const engine::PixelBox output{0, 0, outputWidth, outputHeight};
    for (const engine::PixelBox& box : boxes) {
        // Clipped to the output first. In an output 100 high, rows 10 to 30 become a copy starting
        // at y = 100 - 30 = 70 with height 20.
        const engine::PixelBox b = engine::Intersection(box, output);
        if (b.empty()) continue;
        // OpenGL counts rows from the bottom.
        copy_(display_, window_, b.x0, outputHeight - b.y1, b.x1 - b.x0, b.y1 - b.y0);
    }
    return true;
}

}  // namespace app
