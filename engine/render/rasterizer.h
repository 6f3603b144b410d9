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
#include "engine/render/raster_state.h"
#include "engine/render/sample_cache.h"
#include "engine/render/texture.h"

namespace engine {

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
    // Samples kept between frames (on unless PA_RENDER_SAMPLE_CACHE=0).
    SampleCache& sampleCache() { return samples_; }
    const SampleCache& sampleCache() const { return samples_; }

  private:
    struct Op {
        enum class Kind { ClearColor, ClearDepth, ClearMask, Triangle } kind;
        int x0, y0, x1, y1;  // the pixels it may touch, [x0, x1) x [y0, y1)
        Color32 color;
        size_t triangle;  // index into setups_
        SampleRows cached;
        // Hideable: draws colour only, so rows an opaque later op covers can
        // be left out. Cover: replaces every pixel it touches with an opaque one.
        bool hideable = false, cover = false;
        bool keyed = false;  // drawn out of recorded order, with a depth key
    };
    bool Orderable(const Op& op) const;
    void OrderOpaqueRuns();
    // rowFirstOp_[y]: the ops before it that are hideable are hidden on row y.
    void FindHiddenRows();
    void PushClear(const Op& clear);
    void PushBufferClear(Op::Kind kind, int x0, int y0, int x1, int y1);
    void DrawBand(int y0, int y1);
    void Digest(const void* data, size_t bytes);

    Texture2D* target_ = nullptr;
    std::vector<float> depth_;
    std::vector<uint8_t> mask_;
    std::vector<int> rowFirstOp_;
    // The order ops are drawn in (empty: as recorded), and per pixel the key
    // of the keyed op that wrote its depth (triangle_rows.h).
    std::vector<uint32_t> drawOrder_;
    std::vector<uint32_t> depthKeys_;
    std::vector<float> farthest_;  // per op, the sort key of the orderable ones
    uint32_t keyBase_ = 0;
    // The depth buffer holds only "far": its clears can be left out.
    bool depthDirty_ = true, depthDirtyAtStart_ = true, depthWritten_ = false;
    int width_ = 0, height_ = 0;
    long long triangles_ = 0;
    std::vector<Op> ops_;
    std::vector<TriangleSetup> setups_;
    uint64_t digest_ = 0;
    SampleCache samples_;
};

}  // namespace engine
