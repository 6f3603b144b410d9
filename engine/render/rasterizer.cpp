#include "engine/render/rasterizer.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "engine/render/blend_span_avx2.h"
#include "engine/render/raster_pool.h"
#include "engine/render/triangle_rows.h"
#include "engine/render/triangle_setup.h"

namespace engine {

namespace {

#if defined(__x86_64__) && defined(__GNUC__)
#define PA_FILL_AVX2 1
// Sixteen values a step where the processor has AVX2.
__attribute__((target("avx2"))) void Fill32Wide(void* to, size_t n, uint32_t bits) {
    auto* dst = static_cast<uint32_t*>(to);
    const __m256i v = _mm256_set1_epi32(static_cast<int32_t>(bits));
    size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), v);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i + 8), v);
    }
    for (; i + 4 <= n; i += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm256_castsi256_si128(v));
    for (; i < n; ++i) dst[i] = bits;
}
const bool kFillWide = avx2::Supported();
#endif

// Fills n 32-bit values (pixels, depths) four at a time (or sixteen): the
// compiler's -O2 leaves std::fill_n of them one store a value.
template <typename T>
void Fill32(T* dst, size_t n, T value) {
    static_assert(sizeof(T) == 4);
#if defined(__SSE2__)
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
#if defined(PA_FILL_AVX2)
    if (kFillWide) {
        Fill32Wide(dst, n, bits);
        return;
    }
#endif
    const __m128i v = _mm_set1_epi32(static_cast<int32_t>(bits));
    size_t i = 0;
    for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), v);
    for (; i < n; ++i) dst[i] = value;
#else
    std::fill_n(dst, n, value);
#endif
}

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
    // At one depth within 0..1, a test against a buffer nothing wrote since
    // it was all "far" passes everywhere (a 2D scene's sprites): left out,
    // it reads no depth.
    if (s.depthTest && !depthWritten_ && s.z[0] == s.z[1] && s.z[1] == s.z[2] &&
        s.z[0] >= 0.0f && s.z[0] <= 1.0f)
        setups_.back().depthTest = false;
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
        OrderOpaqueRuns();
        pool.Run(bands,
                 [&](int band) { DrawBand(band * rows, std::min(height_, (band + 1) * rows)); });
        depthDirty_ = depthWritten_;  // the frame began with a whole clear when it was dirty
        if (!drawOrder_.empty()) keyBase_ += static_cast<uint32_t>(ops_.size()) + 1;
    }
    samples_.FrameDrawn();
    ops_.clear();
    setups_.clear();
    drawOrder_.clear();
}

bool Rasterizer::Orderable(const Op& op) const {
    if (op.kind != Op::Kind::Triangle || op.cached.samples) return false;
    const TriangleSetup& s = setups_[op.triangle];
    return !s.fast && s.depthTest && s.depthWrite && !s.blend && s.mask == MaskUse::None;
}

// Consecutive opaque 3D ops are drawn nearest first, so that what lies
// behind fails its depth test (whole spans of it are left out) instead of
// being shaded and then covered. Depth keys keep ties as the recorded order
// has them, so the picture and the depth buffer are the same.
void Rasterizer::OrderOpaqueRuns() {
    drawOrder_.clear();
    size_t runs = 0;
    for (size_t i = 0; i + 1 < ops_.size(); ++i)
        if (Orderable(ops_[i]) && Orderable(ops_[i + 1])) ++runs;
    if (runs == 0) return;
    const size_t pixels = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    // Keys grow across frames, so those stored earlier are below this
    // frame's; they start again from 0 long before they could overflow.
    constexpr uint32_t kKeyLimit = 1u << 30;
    if (depthKeys_.size() != pixels || keyBase_ + ops_.size() + 1 >= kKeyLimit) {
        depthKeys_.assign(pixels, 0);
        keyBase_ = 0;
    }
    drawOrder_.resize(ops_.size());
    for (size_t i = 0; i < ops_.size(); ++i) drawOrder_[i] = static_cast<uint32_t>(i);
    // By the farthest vertex: a long triangle reaching far back (a road, a
    // wall seen along) draws after what stands before it.
    farthest_.resize(ops_.size());
    for (size_t i = 0; i < ops_.size(); ++i) {
        if (!Orderable(ops_[i])) continue;
        const TriangleSetup& s = setups_[ops_[i].triangle];
        farthest_[i] = std::max({s.z[0], s.z[1], s.z[2]});
    }
    auto farthest = [&](uint32_t i) { return farthest_[i]; };
    for (size_t i = 0; i < ops_.size();) {
        size_t end = i;
        while (end < ops_.size() && Orderable(ops_[end])) ++end;
        if (end - i >= 2) {
            std::stable_sort(drawOrder_.begin() + static_cast<std::ptrdiff_t>(i),
                             drawOrder_.begin() + static_cast<std::ptrdiff_t>(end),
                             [&](uint32_t a, uint32_t b) { return farthest(a) < farthest(b); });
            for (size_t k = i; k < end; ++k) ops_[k].keyed = true;
        }
        i = std::max(end, i + 1);
    }
}

void Rasterizer::Discard() {
    samples_.FrameDropped();
    depthDirty_ = depthDirtyAtStart_ || depthWritten_;
    ops_.clear();
    setups_.clear();
    drawOrder_.clear();
}

// Four words at a time in four lanes, each step a bijection of the lane and
// of the word (so any one changed word changes the digest), then the lanes
// mixed into the digest: cheap beside drawing a triangle's set-up.
void Rasterizer::Digest(const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    constexpr uint64_t kOdd = 0x9e3779b97f4a7c15ull;
    auto step = [](uint64_t lane, uint64_t w) {
        const uint64_t x = (lane ^ w) * kOdd;
        return (x << 31) | (x >> 33);
    };
    auto word = [p](size_t at) {
        uint64_t w;
        std::memcpy(&w, p + at, 8);
        return w;
    };
    uint64_t a = digest_, b = digest_ + 1, c = digest_ + 2, d = digest_ + 3;
    size_t i = 0;
    for (; i + 32 <= bytes; i += 32) {
        a = step(a, word(i)), b = step(b, word(i + 8));
        c = step(c, word(i + 16)), d = step(d, word(i + 24));
    }
    if (i + 8 <= bytes) a = step(a, word(i)), i += 8;
    if (i + 8 <= bytes) b = step(b, word(i)), i += 8;
    if (i + 8 <= bytes) c = step(c, word(i)), i += 8;
    uint64_t tail = 0;
    std::memcpy(&tail, p + i, bytes - i);
    d = step(d, tail ^ (static_cast<uint64_t>(bytes) << 56));
    uint64_t h = digest_;
    for (uint64_t lane : {a, b, c, d}) {
        h ^= lane + kOdd + (h << 6) + (h >> 2);
        h *= 0xff51afd7ed558ccdull;
    }
    digest_ = h;
}

void Rasterizer::DrawBand(int y0, int y1) {
    const RasterTarget target{target_->pixels().data(), depth_.data(), mask_.data(),
                              drawOrder_.empty() ? nullptr : depthKeys_.data(), width_, height_};
    for (size_t k = 0; k < ops_.size(); ++k) {
        const size_t i = drawOrder_.empty() ? k : drawOrder_[k];
        const Op& op = ops_[i];
        if (op.y1 <= y0 || op.y0 >= y1) continue;
        // Rows a sample cache entry is filled in are all drawn.
        const bool hides = op.hideable && !op.cached.fill;
        if (op.kind == Op::Kind::Triangle) {
            DrawTriangleRows(setups_[op.triangle], target, y0, y1, op.cached,
                             hides ? rowFirstOp_.data() : nullptr, static_cast<int>(i),
                             op.keyed ? keyBase_ + static_cast<uint32_t>(i) + 1 : 0);
            continue;
        }
        const int r0 = std::max(op.y0, y0), r1 = std::min(op.y1, y1);
        for (int y = r0; y < r1; ++y) {
            if (hides && static_cast<int>(i) < rowFirstOp_[static_cast<size_t>(y)]) continue;
            const size_t row = static_cast<size_t>(y) * static_cast<size_t>(width_);
            const auto n = static_cast<size_t>(op.x1 - op.x0);
            if (op.kind == Op::Kind::ClearColor)
                Fill32(target.pixels + row + op.x0, n, op.color);
            else if (op.kind == Op::Kind::ClearDepth)
                Fill32(target.depth + row + op.x0, n, 1.0f);
            else
                std::fill_n(target.mask + row + op.x0, op.x1 - op.x0, uint8_t{0});
        }
    }
}

}  // namespace engine
