#pragma once
// Draws a frame's list through SDL's own software renderer on a surface (it
// implements SDL_RenderGeometry and needs no display), and compares two
// pictures pixel by pixel.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>

#include "engine/render/frame_draw_list.h"
#include "engine/render/sdl_geometry_renderer.h"
#include "engine/render/texture.h"

namespace engine::render_test {

class SdlSurfaceTarget {
  public:
    SdlSurfaceTarget(int width, int height)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)),
          renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr),
          backEnd_(std::make_unique<SdlGeometryRenderer>(renderer_)) {}
    ~SdlSurfaceTarget() {
        backEnd_.reset();  // its textures belong to the renderer
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    SdlSurfaceTarget(const SdlSurfaceTarget&) = delete;
    SdlSurfaceTarget& operator=(const SdlSurfaceTarget&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    SdlGeometryRenderer& backEnd() { return *backEnd_; }

    // Draws the frame; false when the back end refused it.
    bool Draw(const FrameDrawList& frame) {
        if (!backEnd_->Draw(frame, surface_->w, surface_->h)) return false;
        SDL_RenderPresent(renderer_);
        return true;
    }
    // The surface's pixels as an image, top row first.
    Texture2D Picture() const {
        Texture2D out(surface_->w, surface_->h);
        std::vector<Color32>& px = out.pixels();
        const auto* bytes = static_cast<const unsigned char*>(surface_->pixels);
        for (int y = 0; y < surface_->h; ++y)
            std::memcpy(&px[static_cast<size_t>(y) * surface_->w], bytes + y * surface_->pitch,
                        static_cast<size_t>(surface_->w) * 4);
        return out;
    }

  private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    std::unique_ptr<SdlGeometryRenderer> backEnd_;
};

// A pixel of one picture matches when a pixel of the other within one
// pixel (the 3x3 square around it) has every channel within `tolerance`; the
// check runs both ways. The reach absorbs edges that two rasterisers place a
// pixel apart, the tolerance colour rounding; the sampling of a texture drawn
// at another phase or scale can still differ at sharp edges, in lines one or
// two pixels wide. A fault shows as an area: a pixel whose whole 3x3 square is
// unmatched is a blob pixel (a wrong colour, a missing or extra item, a wrong
// order, a clip off by more than a pixel).
// The same through the accelerated renderer of SDL's offscreen video driver
// (OpenGL where the machine has it), drawing into a target texture.
class SdlOffscreenGlTarget {
  public:
    SdlOffscreenGlTarget(int width, int height) : width_(width), height_(height) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        video_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (!video_) return;
        window_ = SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        if (!window_) return;
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!renderer_) return;
        target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!target_ || SDL_SetRenderTarget(renderer_, target_) != 0) return;
        backEnd_ = std::make_unique<SdlGeometryRenderer>(renderer_);
    }
    ~SdlOffscreenGlTarget() {
        backEnd_.reset();
        if (target_) SDL_DestroyTexture(target_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool ok() const { return backEnd_ != nullptr; }
    SdlGeometryRenderer& backEnd() { return *backEnd_; }
    bool Draw(const FrameDrawList& frame) { return backEnd_->Draw(frame, width_, height_); }
    Texture2D Picture() const {
        Texture2D out(width_, height_);
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels().data(), width_ * 4);
        return out;
    }

  private:
    int width_, height_;
    bool video_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* target_ = nullptr;
    std::unique_ptr<SdlGeometryRenderer> backEnd_;
};

struct PictureDifference {
    int pixels = 0;  // pixels of either picture with no match
    int blob = 0;    // of them, those whose 3x3 square is all unmatched
    int firstX = -1, firstY = -1;  // the first blob pixel, else the first unmatched
    Color32 first, other;          // its colour, and the other picture's there
};

inline bool Near(Color32 p, Color32 q, int tolerance) {
    return std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance &&
           std::abs(p.b - q.b) <= tolerance && std::abs(p.a - q.a) <= tolerance;
}

inline PictureDifference Compare(const Texture2D& a, const Texture2D& b, int tolerance,
                                 Texture2D* mask = nullptr, int reach = 1, int blobReach = 1) {
    PictureDifference d;
    if (a.width() != b.width() || a.height() != b.height()) {
        d.pixels = d.blob = a.width() * a.height();
        return d;
    }
    const int W = a.width(), H = a.height();
    auto unmatched = [&](const Texture2D& x, const Texture2D& y) {
        std::vector<uint8_t> off(static_cast<size_t>(W) * H, 0);
        for (int py = 0; py < H; ++py)
            for (int px = 0; px < W; ++px) {
                const Color32 c = x.GetPixel(px, py);
                bool found = false;
                for (int dy = -reach; dy <= reach && !found; ++dy)
                    for (int dx = -reach; dx <= reach && !found; ++dx) {
                        const int qx = px + dx, qy = py + dy;
                        if (qx >= 0 && qy >= 0 && qx < W && qy < H)
                            found = Near(c, y.GetPixel(qx, qy), tolerance);
                    }
                if (found) continue;
                off[static_cast<size_t>(py) * W + px] = 1;
                if (mask) mask->SetPixel(px, py, Color32(255, 255, 255, 255));
                if (d.pixels++ == 0) {
                    d.firstX = px, d.firstY = py;
                    d.first = c, d.other = y.GetPixel(px, py);
                }
            }
        const int br = blobReach;
        for (int py = br; py + br < H; ++py)
            for (int px = br; px + br < W; ++px) {
                bool all = true;
                for (int dy = -br; dy <= br && all; ++dy)
                    for (int dx = -br; dx <= br && all; ++dx)
                        all = off[static_cast<size_t>(py + dy) * W + px + dx] != 0;
                if (!all) continue;
                if (d.blob++ == 0) {
                    d.firstX = px, d.firstY = py;
                    d.first = x.GetPixel(px, py), d.other = y.GetPixel(px, py);
                }
            }
    };
    unmatched(a, b);
    unmatched(b, a);
    return d;
}

inline std::ostream& operator<<(std::ostream& out, const PictureDifference& d) {
    out << d.pixels << " unmatched pixels, " << d.blob << " in blobs";
    if (d.pixels > 0)
        out << ", the first at " << d.firstX << "," << d.firstY << ": " << int(d.first.r) << " "
            << int(d.first.g) << " " << int(d.first.b) << " " << int(d.first.a) << " against "
            << int(d.other.r) << " " << int(d.other.g) << " " << int(d.other.b) << " "
            << int(d.other.a);
    return out;
}

}  // namespace engine::render_test
