#pragma once
// Puts each frame of the world into the window. Where SDL's renderer is
// accelerated (and the software path is not asked for), the frame's draw list
// goes to the graphics card through SDL_RenderGeometry; a frame that back end
// refuses, or any frame without one, is drawn by the software rasteriser and
// its picture presented. A frame in which nothing visible changed presents
// nothing new: the last picture stays up. Where the window can be shown in
// parts (partial_present.h), the accelerated path draws and shows only what
// changed.
#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/window/partial_present.h"
#include "engine/render/sdl_geometry_renderer.h"

namespace engine {
class World;
class Texture2D;
}  // namespace engine

namespace app {

class WindowPresenter {
  public:
    // accelerated: draw through SDL's renderer where it is accelerated.
    WindowPresenter(SDL_Renderer* renderer, bool accelerated);
    ~WindowPresenter();
    WindowPresenter(const WindowPresenter&) = delete;
    WindowPresenter& operator=(const WindowPresenter&) = delete;

    // Draws the world's frame at frameW x frameH, stretched over the window.
    // mustPresent: the window system may have lost what was shown.
    void Present(engine::World& world, int frameW, int frameH, bool mustPresent);
    // The renderer lost its textures (a device reset): upload them again.
    void DeviceReset();

    bool accelerated() const { return geometry_ != nullptr; }
    // Frames are drawn and shown only where they changed.
    bool partial() const { return partial_ != nullptr; }
    // Frames put on screen by each path, and frames that showed nothing new.
    int64_t acceleratedFrames() const { return acceleratedFrames_; }
    int64_t softwareFrames() const { return softwareFrames_; }
    int64_t unchangedFrames() const { return unchangedFrames_; }

  private:
    enum class Shown { Nothing, Accelerated, Software };
    void PresentPicture(const engine::Texture2D& picture, bool unchanged, bool mustPresent);
    // Puts what the accelerated back end drew on screen.
    void ShowDrawn(int outW, int outH, bool mustPresent);

    SDL_Renderer* renderer_;
    std::unique_ptr<engine::SdlGeometryRenderer> geometry_;
    std::unique_ptr<PartialPresent> partial_;
    int partialW_ = 0, partialH_ = 0;  // the output size OpenGL's buffers have
    SDL_Texture* picture_ = nullptr;  // the software picture, streamed
    int pictureW_ = 0, pictureH_ = 0;
    Shown shown_ = Shown::Nothing;
    uint64_t shownDigest_ = 0;
    std::string lastReason_;
    int64_t acceleratedFrames_ = 0, softwareFrames_ = 0, unchangedFrames_ = 0;
};

}  // namespace app
