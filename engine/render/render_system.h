#pragma once
// The render step of a world's frame. It draws only when someone wants the
// picture: a presenting window, a one-off request, or a pending screenshot.
// Headless runs skip drawing; cameras, bounds and conversions work anyway.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/frame_phase.h"
#include "engine/render/software_renderer.h"

namespace engine {

class World;

class RenderSystem : public FrameSystem {
  public:
    explicit RenderSystem(World& world);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The render system installed in a world, or none.
    static RenderSystem* Of(const World& world);

    // A window sets this to have every frame drawn.
    bool presenting = false;
    // Called with each drawn frame (a window presents it here).
    std::function<void(const Texture2D&)> onFrame;
    // Draws the next frame once.
    void RequestFrame() { frameRequested_ = true; }
    // Writes the next drawn frame to a PNG file (and makes sure it is drawn).
    void SaveScreenshot(const std::string& path);

    // Draws now at the given size, outside the frame loop.
    const Texture2D& Render(int width, int height);
    // For a back end that draws frames itself (the window's accelerated
    // renderer): the frame collected at the given size, and the software
    // picture of that same list for a frame the back end cannot draw.
    const FrameDrawList& CollectFrame(int width, int height);
    const Texture2D& DrawCollected();
    // Frames collected for drawing, by any back end.
    int framesDrawn() const { return framesDrawn_; }
    const SoftwareRenderer& renderer() const { return renderer_; }
    // The next frame is drawn even if nothing changed (benchmarks of drawing).
    void ForgetLastFrame() { renderer_.ForgetLastFrame(); }

    void OnLayoutAndRender() override;

  private:
    World& world_;
    SoftwareRenderer renderer_;
    FrameDrawList collected_;
    bool frameRequested_ = false;
    std::vector<std::string> screenshots_;
    int framesDrawn_ = 0;
};

// Draws the world at the given size and gives the image, which stays valid
// until the next frame is drawn in this world.
const Texture2D& RenderFrame(World& world, int width, int height);
// Queues a screenshot of the current world's next frame; false (logged)
// when the world has no render system.
bool SaveScreenshot(const std::string& path);

}  // namespace engine
