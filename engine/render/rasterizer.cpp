#include "engine/render/rasterizer.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/render/raster_pool.h"
#include "engine/render/triangle_rows.h"
#include "engine/render/triangle_setup.h"

namespace engine {

namespace {
// Bands per pool thread: many small bands even out rows of unequal cost and
// threads the system holds back (a late thread just takes fewer bands).
constexpr int kBandsPerThread = 8;
constexpr int kMinBandRows = 8;
}  // namespace

Rasterizer::Rasterizer() {
    if (const char* v = std::getenv("PA_RENDER_SAMPLE_CACHE"); v && std::string(v) == "0")
        samples_.set_enabled(false);
}
Rasterizer::~Rasterizer() = default;

void Rasterizer::Begin(Texture2D& target) {
    ops_.clear();
    setups_.clear();
    samples_.BeginFrame();
    digest_ = 0x9e3779b97f4a7c15ull;
    target_ = &target;
    const size_t pixels = static_cast<size_t>(target.width()) * static_cast<size_t>(target.height());
    if (target.width() != width_ || depth_.size() != pixels) depthDirty_ = true;
    width_ = target.width();
    height_ = target.height();
    depth_.resize(pixels);
    mask_.resize(pixels);  // cleared by each camera that masks
    triangles_ = 0;
    depthDirtyAtStart_ = depthDirty_;
    depthWritten_ = false;
    ClearDepth(0, 0, width_, height_);
}

void Rasterizer::ClearColor(Color c, int x0, int y0, int x1, int y1) {
    if (!target_) return;
    x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, width_),
    y1 = std::min(y1, height_);
    if (x1 <= x0 || y1 <= y0) return;
    Op op{Op::Kind::ClearColor, x0, y0, x1, y1, Color32(c), 0, {}};
    Digest(&op, sizeof op);
    op.hideable = op.cover = true;
    PushClear(op);
}

void Rasterizer::ClearDepth(int x0, int y0, int x1, int y1) {
    PushBufferClear(Op::Kind::ClearDepth, x0, y0, x1, y1);
}

void Rasterizer::ClearMask(int x0, int y0, int x1, int y1) {
    PushBufferClear(Op::Kind::ClearMask, x0, y0, x1, y1);
}

void Rasterizer::PushBufferClear(Op::Kind kind, int x0, int y0, int x1, int y1) {
    if (!target_) return;
    x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, width_),
    y1 = std::min(y1, height_);
    if (x1 <= x0 || y1 <= y0) return;
    Op op{kind, x0, y0, x1, y1, Color32(), 0, {}};
    Digest(&op, sizeof op);
    // Nothing wrote depth since the buffer was all "far": the clear changes nothing.
    if (kind == Op::Kind::ClearDepth && !depthDirtyAtStart_ && !depthWritten_) return;
    PushClear(op);
}

void Rasterizer::PushClear(const Op& clear) {
    // A clear hides earlier clears of the same buffer inside it when no
    // triangle came between (clears of the two buffers do not interact).
    size_t end = ops_.size();
    while (end > 0 && ops_[end - 1].kind != Op::Kind::Triangle) --end;
    auto hidden = [&](const Op& op) {
        return op.kind == clear.kind && op.x0 >= clear.x0 && op.y0 >= clear.y0 &&
               op.x1 <= clear.x1 && op.y1 <= clear.y1;
    };
    ops_.erase(std::remove_if(ops_.begin() + static_cast<std::ptrdiff_t>(end), ops_.end(), hidden),
               ops_.end());
    ops_.push_back(clear);
}

void Rasterizer::DrawTriangle(const RasterState& st, const RasterVertex& a, const RasterVertex& b,
                              const RasterVertex& c) {
    if (!target_) return;
    setups_.emplace_back();
    if (!SetupTriangle(st, a, b, c, width_, height_, setups_.back())) {
        setups_.pop_back();
        return;
    }
    ++triangles_;
    const TriangleSetup& s = setups_.back();
    // The setup is value-initialised, so its padding is zero and digests alike.
    Digest(&s, sizeof s);
    const uint64_t version = st.texture ? st.texture->version() : 0;
    if (st.texture) Digest(&version, sizeof version);
    Op op{Op::Kind::Triangle, s.minX, s.minY, s.maxX + 1, s.maxY + 1, Color32(),
          setups_.size() - 1, s.textured ? samples_.Use(s, version) : SampleRows{}};
    op.hideable = !s.depthWrite && s.mask == MaskUse::None;
    // Opaque everywhere it draws: the integer path with a colour of full
    // alpha (and a texture with no texel less than opaque), on a depth
    // buffer that is all "far" or without a depth test.
    const bool depthPasses =
        !s.depthTest || (!depthWritten_ && s.dz == 0.0f && s.z[0] >= 0.0f &&
                         s.z[0] <= 1.0f);
    op.cover = op.hideable && s.fast && depthPasses &&
               (s.textured ? s.ca >= 256 && OpaqueTexture(*st.texture) : s.ca >= 255);
    if (s.depthWrite) depthWritten_ = true;
    ops_.push_back(op);
}

void Rasterizer::FindHiddenRows() {
    rowFirstOp_.assign(static_cast<size_t>(height_), 0);
    if (std::none_of(ops_.begin(), ops_.end(), [](const Op& op) { return op.cover; })) return;
    // From the last op back, the row's covered pixels [c0, c1] (only one
    // run is kept); once a row is covered whole, what came before is hidden.
    std::vector<int> c0(static_cast<size_t>(height_), 1), c1(static_cast<size_t>(height_), 0);
    std::vector<char> whole(static_cast<size_t>(height_), 0);
    for (size_t i = ops_.size(); i-- > 0;) {
        const Op& op = ops_[i];
        if (!op.cover) continue;
        for (int y = op.y0; y < op.y1; ++y) {
            const auto r = static_cast<size_t>(y);
            if (whole[r]) continue;
            int xs = op.x0, xe = op.x1 - 1;
            if (op.kind == Op::Kind::Triangle && !TriangleRowSpan(setups_[op.triangle], y, xs, xe))
                continue;
            if (c0[r] > c1[r] || (xs <= c1[r] + 1 && xe >= c0[r] - 1)) {
                c0[r] = c0[r] > c1[r] ? xs : std::min(c0[r], xs);
                c1[r] = c0[r] > c1[r] ? xe : std::max(c1[r], xe);
            } else if (xe - xs > c1[r] - c0[r]) {
                c0[r] = xs, c1[r] = xe;
            }
            if (c0[r] <= 0 && c1[r] >= width_ - 1) {
                whole[r] = 1;
                rowFirstOp_[r] = static_cast<int>(i);
            }
        }
    }
}

void Rasterizer::Flush() {
    if (ops_.empty()) return;
    depthDirty_ = depthDirtyAtStart_ || depthWritten_;
    if (target_ && height_ > 0) {
        RasterPool& pool = RasterPool::Shared();
        const int wanted = pool.threads() * kBandsPerThread;
        const int rows = std::max(kMinBandRows, (height_ + wanted - 1) / wanted);
        const int bands = (height_ + rows - 1) / rows;
        FindHiddenRows();
        pool.Run(bands,
                 [&](int band) { DrawBand(band * rows, std::min(height_, (band + 1) * rows)); });
        depthDirty_ = depthWritten_;  // the frame began with a whole clear when it was dirty
    }
    samples_.FrameDrawn();
    ops_.clear();
    setups_.clear();
}

void Rasterizer::Discard() {
    samples_.FrameDropped();
    depthDirty_ = depthDirtyAtStart_ || depthWritten_;
    ops_.clear();
    setups_.clear();
}

// A word-at-a-time mix: cheap beside drawing, and any changed byte changes it.
void Rasterizer::Digest(const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    uint64_t h = digest_;
    auto mix = [&h](uint64_t w) {
        h ^= w + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        h *= 0xff51afd7ed558ccdull;
    };
    size_t i = 0;
    for (; i + 8 <= bytes; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        mix(w);
    }
    uint64_t tail = 0;
    std::memcpy(&tail, p + i, bytes - i);
    mix(tail ^ (static_cast<uint64_t>(bytes) << 56));
    digest_ = h;
}

void Rasterizer::DrawBand(int y0, int y1) {
    const RasterTarget target{target_->pixels().data(), depth_.data(), mask_.data(), width_,
                              height_};
    for (size_t i = 0; i < ops_.size(); ++i) {
        const Op& op = ops_[i];
        if (op.y1 <= y0 || op.y0 >= y1) continue;
        // Rows a sample cache entry is filled in are all drawn.
        const bool hides = op.hideable && !op.cached.fill;
        if (op.kind == Op::Kind::Triangle) {
            DrawTriangleRows(setups_[op.triangle], target, y0, y1, op.cached,
                             hides ? rowFirstOp_.data() : nullptr, static_cast<int>(i));
            continue;
        }
        const int r0 = std::max(op.y0, y0), r1 = std::min(op.y1, y1);
        for (int y = r0; y < r1; ++y) {
            if (hides && static_cast<int>(i) < rowFirstOp_[static_cast<size_t>(y)]) continue;
            const size_t row = static_cast<size_t>(y) * static_cast<size_t>(width_);
            if (op.kind == Op::Kind::ClearColor)
                std::fill_n(target.pixels + row + op.x0, op.x1 - op.x0, op.color);
            else if (op.kind == Op::Kind::ClearDepth)
                std::fill_n(target.depth + row + op.x0, op.x1 - op.x0, 1.0f);
            else
                std::fill_n(target.mask + row + op.x0, op.x1 - op.x0, uint8_t{0});
        }
    }
}

}  // namespace engine
