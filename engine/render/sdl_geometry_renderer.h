#pragma once
// The window's accelerated back end: draws a frame's draw list through an
// SDL renderer with SDL_RenderGeometry, the same list the software
// rasteriser draws. Textures are uploaded once and kept until their content
// changes or they are no longer drawn. A frame holding something this back
// end cannot draw as the software rasteriser does is refused as a whole (see
// docs/render.md), and the caller presents the software picture instead.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/render/clip_polygon.h"
#include "engine/render/frame_draw_list.h"
#include "engine/render/rasterizer.h"

namespace engine {

class SdlGeometryRenderer {
  public:
    explicit SdlGeometryRenderer(SDL_Renderer* renderer);
    ~SdlGeometryRenderer();
    SdlGeometryRenderer(const SdlGeometryRenderer&) = delete;
    SdlGeometryRenderer& operator=(const SdlGeometryRenderer&) = delete;

    // Draws the frame stretched over the renderer's current target of
    // outWidth x outHeight pixels. False, with nothing drawn and the reason
    // in fallbackReason(), when the frame cannot be drawn here or SDL fails.
    bool Draw(const FrameDrawList& frame, int outWidth, int outHeight);
    const std::string& fallbackReason() const { return reason_; }

    // Drops every uploaded texture (the renderer lost them in a device reset).
    void ForgetTextures();
    size_t texturesKept() const { return textures_.size(); }
    // Textures made or refreshed so far.
    uint64_t uploads() const { return uploads_; }

  private:
    struct Command {
        enum class Kind { Fill, Geometry } kind;
        SDL_Rect rect;         // Fill: the area; Geometry: the clip
        SDL_Color color;       // Fill
        SDL_Texture* texture;  // Geometry; none: plain colour
        size_t first, count;   // Geometry: vertices in verts_
        bool blend;            // Geometry; off where every pixel drawn is opaque
    };
    // How an item's texture is drawn.
    struct Sampling {
        SDL_Texture* texture = nullptr;  // none: plain colour
        bool opaque = true;              // every texel is opaque
        Color tint{1, 1, 1, 1};          // a one-colour texture drawn as its colour
    };
    struct Kept {
        std::weak_ptr<Texture2D> owner;
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        int width = 0, height = 0;
        FilterMode filter = FilterMode::Bilinear;
        uint64_t lastUsed = 0;
        bool opaque = false, uniform = false;  // of the uploaded content
        Color colour;                          // the one colour, when uniform
    };
    // The rectangle [x0, x1) x [y0, y1) of frame pixels in output pixels.
    SDL_Rect Scaled(int x0, int y0, int x1, int y1) const;
    bool Refuse(std::string reason);
    // An opaque clear of the whole output: what was added before is hidden.
    void HideAllBefore(SDL_Color clear);
    bool CoversOutput(size_t firstVertex) const;
    bool AddCameraItem(const DrawItem& item, const CameraPass& pass, const FrameLighting& lighting);
    bool AddOverlayItem(const DrawItem& item);
    // Appends the triangles of one polygon of the item; false when one
    // cannot be drawn affinely.
    bool AddPolygon(const RasterVertex* polygon, int count, const DrawItem& item,
                    const Sampling& sampling, const SDL_Rect& clip, bool perspective);
    // How the item's texture is drawn, uploading it when needed; false when
    // it cannot be had.
    bool SamplingOf(const DrawItem& item, Sampling& out);
    bool Submit();
    void Sweep();

    SDL_Renderer* renderer_;
    int maxTextureW_ = 0, maxTextureH_ = 0;  // 0: no limit
    float sx_ = 1, sy_ = 1;                  // output pixels per frame pixel
    int frameW_ = 1, frameH_ = 1;
    SDL_Rect full_{0, 0, 1, 1};   // the whole output
    SDL_Color clear_{0, 0, 0, 255};  // what the output is cleared to first
    std::vector<Command> commands_;
    std::vector<SDL_Vertex> verts_;
    std::vector<ClipVertex> clipVertices_;
    std::unordered_map<const Texture2D*, Kept> textures_;
    uint64_t frames_ = 0, uploads_ = 0;
    std::string reason_;
};

}  // namespace engine
