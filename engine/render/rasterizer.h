#pragma once
// The software rasteriser: triangles in target pixels (y down), with
// colour, texture coordinates and a fog factor, perspective-correct when
// asked; a float depth buffer; straight-alpha blending; point or bilinear
// sampling; a clip rectangle. Pixel centres sit at +0.5 and shared edges are
// filled once (top-left rule), so two triangles of a quad never blend twice.
//
// Clears and triangles are recorded, then drawn by Flush: the target is cut
// into bands of rows, each band drawn by one thread of the raster pool with
// every recorded operation in order, so the picture is the same as drawing
// them one after another on one thread. Textures of recorded triangles must
// stay alive and unchanged until Flush.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/texture.h"

namespace engine {

struct RasterVertex {
    float x = 0, y = 0;  // target pixels, y down
    float z = 0;         // depth 0 (near) .. 1 (far)
    float invW = 1;      // 1 / clip w, for perspective-correct attributes
    Color color{1, 1, 1, 1};
    float u = 0, v = 0;  // v = 0 is the texture's bottom row
    float fog = 1;       // 1: no fog, 0: all fog colour
};

// How a triangle uses the mask buffer (one byte a pixel, set where masks drew).
enum class MaskUse : uint8_t {
    None,
    Write,           // draws no colour: marks the pixels where its alpha is over maskCutoff
    VisibleInside,   // draws only where the mask buffer is marked
    VisibleOutside,  // draws only where it is not
};

struct RasterState {
    const Texture2D* texture = nullptr;
    MaskUse mask = MaskUse::None;
    float maskCutoff = 0;
    bool depthTest = false;
    bool depthWrite = false;
    bool blend = true;
    bool perspective = false;
    bool cullBack = false;  // drops triangles wound counter-clockwise on screen
    bool fog = false;
    Color fogColor;
    // Clip in target pixels, [x0, x1) x [y0, y1), y down.
    int clipX0 = 0, clipY0 = 0, clipX1 = 1 << 30, clipY1 = 1 << 30;
};

struct TriangleSetup;

class Rasterizer {
  public:
    Rasterizer();
    ~Rasterizer();
    Rasterizer(const Rasterizer&) = delete;
    Rasterizer& operator=(const Rasterizer&) = delete;

    // Binds the target; the depth buffer is sized to it and cleared to far.
    // What was recorded and not flushed for the previous target is dropped.
    void Begin(Texture2D& target);
    void ClearColor(Color c, int x0, int y0, int x1, int y1);
    void ClearDepth(int x0, int y0, int x1, int y1);
    void ClearMask(int x0, int y0, int x1, int y1);
    void DrawTriangle(const RasterState& state, const RasterVertex& a, const RasterVertex& b,
                      const RasterVertex& c);
    // Draws everything recorded since the last Flush into the target.
    void Flush();
    // Drops what was recorded without drawing it.
    void Discard();
    // A digest of everything recorded since Begin (clears, triangles and the
    // content versions of their textures): two frames with equal digests
    // draw the same picture.
    uint64_t recordedDigest() const { return digest_; }

    int width() const { return width_; }
    int height() const { return height_; }
    long long trianglesDrawn() const { return triangles_; }

  private:
    struct Op {
        enum class Kind { ClearColor, ClearDepth, ClearMask, Triangle } kind;
        int x0, y0, x1, y1;  // the pixels it may touch, [x0, x1) x [y0, y1)
        Color32 color;
        size_t triangle;  // index into setups_
    };
    void PushClear(const Op& clear);
    void PushBufferClear(Op::Kind kind, int x0, int y0, int x1, int y1);
    void DrawBand(int y0, int y1);
    void Digest(const void* data, size_t bytes);

    Texture2D* target_ = nullptr;
    std::vector<float> depth_;
    std::vector<uint8_t> mask_;
    int width_ = 0, height_ = 0;
    long long triangles_ = 0;
    std::vector<Op> ops_;
    std::vector<TriangleSetup> setups_;
    uint64_t digest_ = 0;
};

}  // namespace engine
