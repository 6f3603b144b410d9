/*
 * Keeps track of what the window shows and which path drew it, so that a repeated frame costs no
 * presenting. Present collects the draw list, compares its digest with the last one shown and
 * offers a new frame to the geometry renderer; a refused frame goes on to the rasteriser and
 * PresentPicture. Either path skips a frame only when shown_ says that the picture on screen is
 * its own, and DeviceReset clears that claim so that the next frame is drawn.
 */
#include "app/window/window_presenter.h"

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/frame_draw_list.h"
#include "engine/render/render_system.h"
#include "engine/render/texture.h"

namespace app {

WindowPresenter::WindowPresenter(SDL_Renderer* renderer, bool accelerated) : renderer_(renderer) {
    SDL_RendererInfo info;
    const bool hasInfo = SDL_GetRendererInfo(renderer_, &info) == 0;
    if (accelerated && hasInfo && (info.flags & SDL_RENDERER_ACCELERATED) != 0) {
        geometry_ = std::make_unique<engine::SdlGeometryRenderer>(renderer_);
        // Shown without a swap, the back buffer keeps the last picture, and
        // only what changed in it needs drawing again.
        partial_ = PartialPresent::For(renderer_);
        geometry_->set_redrawChangesOnly(partial_ != nullptr);
        SDL_GetRendererOutputSize(renderer_, &partialW_, &partialH_);
    }
    // info.name is read only with geometry_ set, which requires hasInfo, so info has been filled
    // in by then.
    engine::Log::Info(geometry_ ? std::string("Window: drawing through SDL's ") + info.name + " renderer" +
                                      (partial_ ? ", redrawing what changed" : "")
                                : std::string("Window: drawing with the software rasteriser"));
}

// The SDL_Renderer is borrowed and has to outlive this object, because the textures freed here
// belong to it.
WindowPresenter::~WindowPresenter() {
    geometry_.reset();  // its textures belong to the renderer
    if (picture_) SDL_DestroyTexture(picture_);
}

void WindowPresenter::DeviceReset() {
    if (geometry_) geometry_->ForgetTextures();
    if (picture_) SDL_DestroyTexture(picture_);
    picture_ = nullptr;
    shown_ = Shown::Nothing;
}

void WindowPresenter::Present(engine::World& world, int frameW, int frameH, bool mustPresent) {
    engine::RenderSystem* rs = engine::RenderSystem::Of(world);
    if (!geometry_ || !rs) {
        // Without a render system the unchanged flag is false, so the picture is presented every
        // time.
        const engine::Texture2D& picture = engine::RenderFrame(world, frameW, frameH);
        PresentPicture(picture, rs && rs->renderer().lastFrameUnchanged(), mustPresent);
        return;
    }
    const engine::FrameDrawList& frame = rs->CollectFrame(frameW, frameH);
    const uint64_t digest = engine::FrameDigest(frame);
    if (shown_ == Shown::Accelerated && digest == shownDigest_ && !mustPresent) {
        ++unchangedFrames_;
        return;
    }
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    if (partial_ && (outW != partialW_ || outH != partialH_)) {
        // OpenGL's buffers take a new window size only at a swap; the
        // picture is then drawn whole into the new ones.
        SDL_RenderPresent(renderer_);
        geometry_->PictureLost();
        partialW_ = outW, partialH_ = outH;
    }
    if (geometry_->Draw(frame, outW, outH)) {
        ShowDrawn(outW, outH, mustPresent);
        shown_ = Shown::Accelerated;
        shownDigest_ = digest;
        ++acceleratedFrames_;
        // A reason still held here means the frames before this one were refused; clearing it lets
        // a later refusal for the same reason be logged again.
        if (!lastReason_.empty()) {
            engine::Log::Info("Window: drawing through the graphics card again");
            lastReason_.clear();
        }
        return;
    }
    // Said once for each run of frames refused for one reason.
    if (geometry_->fallbackReason() != lastReason_) {
        lastReason_ = geometry_->fallbackReason();
        engine::Log::Info("Window: frames drawn by the software rasteriser (" + lastReason_ + ")");
    }
    // Draws the frame CollectFrame gathered above, so the two calls must stay in this order.
    const engine::Texture2D& picture = rs->DrawCollected();
    PresentPicture(picture, rs->renderer().lastFrameUnchanged(), mustPresent);
}

void WindowPresenter::ShowDrawn(int outW, int outH, bool mustPresent) {
    if (partial_) {
        // The window system may have lost what it showed: all of it again.
            const std::vector<engine::PixelBox> whole{{0, 0, outW, outH}};
        // When this fails, the back buffer still holds the whole picture, so the swap below can
        // show this same frame. A swap may discard that buffer, which is why later frames are
        // drawn in full.
        if (partial_->Present(mustPresent ? whole : geometry_->redrawn(), outW, outH)) return;
        engine::Log::Warning("Window: cannot show part of the window; swapping whole frames");
        partial_.reset();
        geometry_->set_redrawChangesOnly(false);
    }
    SDL_RenderPresent(renderer_);
}

void WindowPresenter::PresentPicture(const engine::Texture2D& picture, bool unchanged,
                                     bool mustPresent) {
    // unchanged speaks for the rasteriser's picture, not for the window: after an accelerated
    // frame the same software picture still has to be presented.
    if (shown_ == Shown::Software && unchanged && !mustPresent && picture_) {
        ++unchangedFrames_;
        return;
    }
    if (!picture_ || pictureW_ != picture.width() || pictureH_ != picture.height()) {
        if (picture_) SDL_DestroyTexture(picture_);
        picture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                     picture.width(), picture.height());
        pictureW_ = picture.width();
        pictureH_ = picture.height();
        // The picture's colours as they are, as the accelerated path shows them.
        if (picture_) SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
    }
    // shown_ stays as it was, and the missing texture makes the next call try to create it again.
    if (!picture_) return;
    // The pitch is four bytes a pixel: a picture 540 wide has rows of 2160 bytes.
    SDL_UpdateTexture(picture_, nullptr, picture.pixels().data(), picture.width() * 4);
    // A clip rectangle left by earlier drawing would cut off the copy, which is meant to fill the
    // window.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, picture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    if (geometry_) geometry_->PictureLost();  // drawn over, and swapped
    shown_ = Shown::Software;
    ++softwareFrames_;
}

}  // namespace app
