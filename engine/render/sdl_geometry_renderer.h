#pragma once
// The window's accelerated back end: draws a frame's draw list through an
// SDL renderer with SDL_RenderGeometry, the same list the software
// rasteriser draws. Textures are uploaded once and kept until their content
// changes or they are no longer drawn. A frame holding something this back
// end cannot draw as the software rasteriser does is refused as a whole (see
// docs/render.md), and the caller presents the software picture instead.
// Where the target keeps its pixels from frame to frame (a window's back
// buffer put on screen without a swap), it can draw again only where this
// frame's triangles differ from the last frame's: a card dragged over a
// still table costs the card's area, not the window's.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/render/changed_regions.h"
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

    // On: the target still holds the last frame this drew (nothing else drew
    // into it since), so only where the new frame differs is drawn again.
    // Off: every frame is drawn whole.
    void set_redrawChangesOnly(bool on);
    bool redrawChangesOnly() const { return changesOnly_; }
    // The target lost the last picture (something else drew, a swap): the
    // next frame is drawn whole.
    void PictureLost() { pictureShown_ = false; }
    // Where the last frame drew, in output pixels (y down): the whole output
    // when it was drawn whole, nothing when nothing changed.
    const std::vector<PixelBox>& redrawn() const { return redrawn_; }
    int64_t redrawnArea() const;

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
        uint64_t content;      // Geometry: the texture's content stamp (0: none)
    };
    // How an item's texture is drawn.
    struct Sampling {
        SDL_Texture* texture = nullptr;  // none: plain colour
        bool opaque = true;              // every texel is opaque
        Color tint{1, 1, 1, 1};          // a one-colour texture drawn as its colour
        uint64_t content = 0;            // of the texture as uploaded and filtered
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
        uint64_t content = 0;  // a stamp new for each upload and filter change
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
    // Draws the commands, all of them or only what falls in `region`.
    bool Submit(const SDL_Rect* region);
    // Draws where the frame differs from the picture in the target.
    bool SubmitChanges();
    // Where the frame's commands can draw differently from the shown ones.
    void FindChanges();
    bool SameShape(size_t shownShape, size_t shape) const;
    PixelBox ShapeBox(const std::vector<Command>& commands, const std::vector<SDL_Vertex>& verts,
                      uint32_t command, uint32_t vertex) const;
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
    uint64_t frames_ = 0, uploads_ = 0, stamps_ = 0;

    // The commands of the picture in the target, to draw only what changed.
    struct Shape {
        uint32_t command, vertex;  // a fill, or the triangle from this vertex on
    };
    bool changesOnly_ = false;
    bool pictureShown_ = false;  // the target holds the shown commands' picture
    std::vector<Command> shownCommands_;
    std::vector<SDL_Vertex> shownVerts_;
    std::vector<Shape> shownShapes_, shapes_;
    SDL_Color shownClear_{0, 0, 0, 255};
    SDL_Rect shownFull_{0, 0, 0, 0};
    RegionList changes_;
    std::vector<SDL_Vertex> inRegion_;  // the triangles of one command that meet a region
    std::vector<PixelBox> redrawn_;
    std::string reason_;
};

}  // namespace engine
