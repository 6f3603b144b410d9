#include "engine/render/triangle_rows.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "engine/render/blend_span_avx2.h"
#include "engine/render/blend_span_simd.h"
#include "engine/render/shaded_span_simd.h"

namespace engine {

namespace {

inline uint8_t ToByte(float v) {
    v = v < 0 ? 0 : (v > 1 ? 1 : v);
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

inline int Div255(int x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

inline int ToFixed(float v) {
    v = std::clamp(v, -1e7f, 1e7f);
    return static_cast<int>(v * 256.0f);
}

inline bool DepthFails(float z, float stored) { return z > stored || z < 0.0f || z > 1.0f; }

// The depth test of an op drawn out of its recorded order: at an equal depth
// the op recorded later wins, as it would drawn in order (keys[x] is the
// recording position of the op that wrote depth[x]). Without keys, the plain test.
struct DepthOrder {
    uint32_t* keys = nullptr;  // the row's
    uint32_t key = 0;
    bool Fails(float z, const float* depth, int x) const {
        if (!keys) return DepthFails(z, depth[x]);
        return z > depth[x] || z < 0.0f || z > 1.0f || (z == depth[x] && key < keys[x]);
    }
    void Wrote(int x) const {
        if (keys) keys[x] = key;
    }
};

// A bilinear texture drawn at its own size, axis-aligned, with texel centres
// on pixel centres: every sample's weights are 0, so each sample is the
// nearest texel exactly, and point sampling gives the same for less. (Steps
// of exactly one texel keep the fraction while u and v stay small.)
inline TexelSampler NearestWhenExact(TexelSampler t, float du, float dv, float u, float v) {
    constexpr float kExact = 16384.0f;
    if (!t.point && (du == 1.0f || du == -1.0f) && dv == 0.0f && std::fabs(u) < kExact &&
        std::fabs(v) < kExact && ((ToFixed(u) - 128) & 255) == 0 &&
        ((ToFixed(v) - 128) & 255) == 0)
        t.point = true;
    return t;
}

// The integer path, specialised on the state that changes its inner loop.
template <bool kDepthTest, bool kBlend, bool kTextured>
void FastSpan(const TriangleSetup& s, Color32* out, float* depth, int xs, int xe, float u, float v,
              float z) {
    const int cr = s.cr, cg = s.cg, cb = s.cb, ca = s.ca;
    const float du = s.du, dv = s.dv, dz = s.dz;
    const bool depthWrite = s.depthWrite;
    const TexelSampler sampler = kTextured ? NearestWhenExact(s.sampler, du, dv, u, v) : s.sampler;
    if constexpr (kBlend && kTextured) {
        if (!sampler.point && BlendBilinearGroupsApply(s))
            xs = BlendBilinearGroups(s, out, depth, xs, xe, u, v, z);
        else if (sampler.point)
            xs = BlendPointGroups(s, out, depth, xs, xe, u, v, z);
    }
    if constexpr (kBlend && !kTextured) {
        if (!depthWrite) {
            const Color32 c(static_cast<uint8_t>(std::min(cr, 255)), static_cast<uint8_t>(std::min(cg, 255)),
                            static_cast<uint8_t>(std::min(cb, 255)), static_cast<uint8_t>(std::min(ca, 255)));
            xs = BlendColourGroups(s, c, out, depth, xs, xe, z);
        }
    }
    // Flat 2D items have one depth: its range check is done once.
    const bool constantDepth = dz == 0.0f && z >= 0.0f && z <= 1.0f;
    for (int x = xs; x <= xe; ++x, u += du, v += dv, z += dz) {
        if (kDepthTest && (constantDepth ? z > depth[x] : DepthFails(z, depth[x]))) continue;
        int sr, sg, sb, sa;
        if (kTextured) {
            uint32_t t;
            if (sampler.point) {
                t = sampler.SampleFixed(ToFixed(u), ToFixed(v));
                sa = static_cast<int>((t >> 24) * static_cast<uint32_t>(ca)) >> 8;
                if (kBlend && sa <= 0) continue;
            } else {
                // Clear texels are common in sprites: test alpha before the colour.
                const TexelSampler::Footprint f = sampler.BilinearFootprint(ToFixed(u), ToFixed(v));
                sa = static_cast<int>(sampler.AlphaOf(f) * static_cast<uint32_t>(ca)) >> 8;
                if (kBlend && sa <= 0) continue;
                t = sampler.Sample(f);
            }
            sr = static_cast<int>((t & 255) * static_cast<uint32_t>(cr)) >> 8;
            sg = static_cast<int>(((t >> 8) & 255) * static_cast<uint32_t>(cg)) >> 8;
            sb = static_cast<int>(((t >> 16) & 255) * static_cast<uint32_t>(cb)) >> 8;
        } else {
            sr = std::min(cr, 255), sg = std::min(cg, 255), sb = std::min(cb, 255),
            sa = std::min(ca, 255);
        }
        Color32& d = out[x];
        if (kBlend && sa < 255) {
            if (sa <= 0) continue;
            int ia = 255 - sa;
            d = Color32(static_cast<uint8_t>(Div255(sr * sa + d.r * ia)),
                        static_cast<uint8_t>(Div255(sg * sa + d.g * ia)),
                        static_cast<uint8_t>(Div255(sb * sa + d.b * ia)),
                        static_cast<uint8_t>(sa + Div255(d.a * ia)));
        } else {
            d = Color32(static_cast<uint8_t>(sr), static_cast<uint8_t>(sg),
                        static_cast<uint8_t>(sb), static_cast<uint8_t>(sa));
        }
        if (depthWrite) depth[x] = z;
    }
}

using FastSpanFn = void (*)(const TriangleSetup&, Color32*, float*, int, int, float, float, float);

FastSpanFn PickFastSpan(const TriangleSetup& s) {
    static constexpr FastSpanFn table[2][2][2] = {
        {{FastSpan<false, false, false>, FastSpan<false, false, true>},
         {FastSpan<false, true, false>, FastSpan<false, true, true>}},
        {{FastSpan<true, false, false>, FastSpan<true, false, true>},
         {FastSpan<true, true, false>, FastSpan<true, true, true>}},
    };
    return table[s.depthTest][s.blend][s.textured];
}

// Perspective, fog or per-vertex colour: float attributes per pixel. The
// set-up is read into locals once: the stores to the target could alias it.
template <bool kPerspective, bool kFlat, bool kTextured, bool kFog>
void GeneralSpanOf(const TriangleSetup& s, Color32* out, float* depth, int xs, int xe, float l1,
                   float l2, float zz, DepthOrder order) {
    if constexpr (kFlat && !kTextured) {
        if (!s.blend) {
            xs = OpaqueShadedGroups(s, out, depth, order.keys, order.key, xs, xe, l1, l2, zz);
            if (xs > xe) return;  // all drawn: nothing of the pixel loop is needed
        }
    }
    if constexpr (kFlat && !kTextured && !kFog) {
        if (!s.blend) {
            // One colour, written: only the depth varies along the span.
            const Color32 c(ToByte(s.flat.r), ToByte(s.flat.g), ToByte(s.flat.b),
                            ToByte(s.flat.a));
            const float dz = s.dz;
            const bool depthTest = s.depthTest, depthWrite = s.depthWrite;
            for (int x = xs; x <= xe; ++x, zz += dz) {
                if (depthTest && order.Fails(zz, depth, x)) continue;
                out[x] = c;
                if (depthWrite) depth[x] = zz, order.Wrote(x);
            }
            return;
        }
    }
    constexpr int kN = TriangleSetup::kAttributes;
    float A0[kN], A1[kN], A2[kN];
    for (int k = 0; k < kN; ++k) A0[k] = s.A[0][k], A1[k] = s.A[1][k], A2[k] = s.A[2][k];
    const float iw0 = s.iw[0], iw1 = s.iw[1], iw2 = s.iw[2];
    const float d1 = s.d1, d2 = s.d2, dz = s.dz;
    const bool depthTest = s.depthTest, depthWrite = s.depthWrite, blend = s.blend;
    const Color flat = s.flat, fogColor = s.fogColor;
    const TexelSampler sampler = s.sampler;
    for (int x = xs; x <= xe; ++x, l1 += d1, l2 += d2, zz += dz) {
        const float l0 = 1.0f - l1 - l2;
        if (depthTest && order.Fails(zz, depth, x)) continue;
        float q = 1.0f;
        if (kPerspective) {
            float w = l0 * iw0 + l1 * iw1 + l2 * iw2;
            q = w != 0 ? 1.0f / w : 0.0f;
        }
        auto attr = [&](int k) { return (A0[k] * l0 + A1[k] * l1 + A2[k] * l2) * q; };
        TexelSampler::Rgba c = kFlat ? TexelSampler::Rgba{flat.r, flat.g, flat.b, flat.a}
                                     : TexelSampler::Rgba{attr(0), attr(1), attr(2), attr(3)};
        if (kTextured) {
            TexelSampler::Rgba t = sampler.SampleFloat(attr(4), attr(5));
            c.r *= t.r, c.g *= t.g, c.b *= t.b, c.a *= t.a;
        }
        if (kFog) {
            float f = std::clamp(attr(6), 0.0f, 1.0f);
            c.r = fogColor.r + (c.r - fogColor.r) * f;
            c.g = fogColor.g + (c.g - fogColor.g) * f;
            c.b = fogColor.b + (c.b - fogColor.b) * f;
        }
        Color32& d = out[x];
        if (blend) {
            float a = std::clamp(c.a, 0.0f, 1.0f);
            if (a <= 0.0f) continue;
            if (a < 1.0f) {
                constexpr float k = 1.0f / 255.0f;
                float ia = 1.0f - a;
                c.r = c.r * a + d.r * k * ia;
                c.g = c.g * a + d.g * k * ia;
                c.b = c.b * a + d.b * k * ia;
                c.a = a + d.a * k * ia;
            }
        }
        d = Color32(ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
        if (depthWrite) depth[x] = zz, order.Wrote(x);
    }
}

using GeneralSpanFn = void (*)(const TriangleSetup&, Color32*, float*, int, int, float, float,
                               float, DepthOrder);

template <bool kPerspective, bool kFlat>
constexpr GeneralSpanFn kGeneralSpans[2][2] = {
    {GeneralSpanOf<kPerspective, kFlat, false, false>, GeneralSpanOf<kPerspective, kFlat, false, true>},
    {GeneralSpanOf<kPerspective, kFlat, true, false>, GeneralSpanOf<kPerspective, kFlat, true, true>}};

void GeneralSpan(const TriangleSetup& s, Color32* out, float* depth, int xs, int xe, float l1,
                 float l2, float zz, DepthOrder order) {
    const int t = s.textured, f = s.fog;
    const GeneralSpanFn fn = s.perspective ? (s.flatColor ? kGeneralSpans<true, true>[t][f]
                                                          : kGeneralSpans<true, false>[t][f])
                                           : (s.flatColor ? kGeneralSpans<false, true>[t][f]
                                                          : kGeneralSpans<false, false>[t][f]);
    fn(s, out, depth, xs, xe, l1, l2, zz, order);
}

// A mask: marks the pixels whose alpha passes the cutoff; no colour, no depth.
void MaskSpan(const TriangleSetup& s, uint8_t* mask, int xs, int xe, float l1, float l2) {
    const auto& A = s.A;
    for (int x = xs; x <= xe; ++x, l1 += s.d1, l2 += s.d2) {
        const float l0 = 1.0f - l1 - l2;
        float q = 1.0f;
        if (s.perspective) {
            float w = l0 * s.iw[0] + l1 * s.iw[1] + l2 * s.iw[2];
            q = w != 0 ? 1.0f / w : 0.0f;
        }
        auto attr = [&](int k) { return (A[0][k] * l0 + A[1][k] * l1 + A[2][k] * l2) * q; };
        float a;
        if (s.fast && !s.textured) {
            a = static_cast<float>(s.ca) / 256.0f;  // a one-colour texture folded in
        } else {
            a = s.flatColor ? s.flat.a : attr(3);
            if (s.textured) a *= s.sampler.SampleFloat(attr(4), attr(5)).a;
        }
        if (a > s.maskCutoff) mask[x] = 1;
    }
}

// The samples FastSpan would take of [xs, xe], tinted, into samples[0..]:
// bit for bit the source pixels it blends or writes. Blended samples of no
// alpha are skipped by BlitSpan whatever their colour.
void SampleSpan(const TriangleSetup& s, Color32* samples, int xs, int xe, float u, float v) {
    const int cr = s.cr, cg = s.cg, cb = s.cb, ca = s.ca;
    const float du = s.du, dv = s.dv;
    const TexelSampler sampler = NearestWhenExact(s.sampler, du, dv, u, v);
    Color32* const first = samples - xs;  // indexed by x
    if (!sampler.point && s.blend && BlendBilinearGroupsApply(s))
        xs = SampleBilinearGroups(s, first, xs, xe, u, v);
    else if (sampler.point)
        xs = SamplePointGroups(s, first, xs, xe, u, v);
    for (int x = xs; x <= xe; ++x, u += du, v += dv) {
        uint32_t t;
        int sa;
        if (sampler.point) {
            t = sampler.SampleFixed(ToFixed(u), ToFixed(v));
            sa = static_cast<int>((t >> 24) * static_cast<uint32_t>(ca)) >> 8;
        } else {
            const TexelSampler::Footprint f = sampler.BilinearFootprint(ToFixed(u), ToFixed(v));
            sa = static_cast<int>(sampler.AlphaOf(f) * static_cast<uint32_t>(ca)) >> 8;
            if (s.blend && sa <= 0) {
                first[x] = Color32(0, 0, 0, 0);
                continue;
            }
            t = sampler.Sample(f);
        }
        first[x] = Color32(static_cast<uint8_t>(static_cast<int>((t & 255) * static_cast<uint32_t>(cr)) >> 8),
                           static_cast<uint8_t>(static_cast<int>(((t >> 8) & 255) * static_cast<uint32_t>(cg)) >> 8),
                           static_cast<uint8_t>(static_cast<int>(((t >> 16) & 255) * static_cast<uint32_t>(cb)) >> 8),
                           static_cast<uint8_t>(sa));
    }
}

// Draws sampled source pixels as FastSpan draws the ones it samples: the
// same depth test, blend and depth write.
void BlitSpan(const TriangleSetup& s, const Color32* samples, Color32* out, float* depth, int xs,
              int xe, float z) {
    const float dz = s.dz;
    const bool depthTest = s.depthTest, depthWrite = s.depthWrite, blend = s.blend;
    const Color32* const first = samples - xs;
    if (blend && !depthWrite) xs = BlendSampleGroups(s, first, out, depth, xs, xe, z);
    const bool constantDepth = dz == 0.0f && z >= 0.0f && z <= 1.0f;
    for (int x = xs; x <= xe; ++x, z += dz) {
        if (depthTest && (constantDepth ? z > depth[x] : DepthFails(z, depth[x]))) continue;
        const Color32 c = first[x];
        Color32& d = out[x];
        if (blend && c.a < 255) {
            if (c.a == 0) continue;
            const int sa = c.a, ia = 255 - sa;
            d = Color32(static_cast<uint8_t>(Div255(c.r * sa + d.r * ia)),
                        static_cast<uint8_t>(Div255(c.g * sa + d.g * ia)),
                        static_cast<uint8_t>(Div255(c.b * sa + d.b * ia)),
                        static_cast<uint8_t>(sa + Div255(d.a * ia)));
        } else {
            d = c;
        }
        if (depthWrite) depth[x] = z;
    }
}

}  // namespace

namespace {

// Whether the stored depths of [xs, xe] are all nearer than every depth the
// span would test: it then draws nothing. The span's depths are a running
// sum, so its lowest is taken from the ends less a bound on the rounding of
// one step per pixel.
bool SpanBehindStoredDepths(const TriangleSetup& s, const float* depth, int xs, int xe, float z) {
    // The bound below is never above z: a first depth not below z already
    // fails the scan (the commonest answer: a span that draws).
    if (!(depth[xs] < z)) return false;
    const int steps = xe - xs;
    const float zEnd = z + s.dz * static_cast<float>(steps);
    const float magnitude = std::max({std::fabs(z), std::fabs(zEnd), 1.0f});
    const float margin =
        static_cast<float>(steps + 8) * magnitude * std::numeric_limits<float>::epsilon();
    return AllDepthsBelow(depth, xs, xe, std::min(z, zEnd) - margin);
}

// The quotients of the span's ends, from a double estimate set right by
// integer steps: a 64-bit division costs several times as much. b > 0.
// Smallest n with b * n >= a, for a > 0.
inline int64_t CeilQuotient(int64_t a, int64_t b) {
    auto n = static_cast<int64_t>(static_cast<double>(a) / static_cast<double>(b));
    while (b * n < a) ++n;
    while (n > 0 && b * (n - 1) >= a) --n;
    return n;
}
// Largest n with b * n <= a, for a >= 0.
inline int64_t FloorQuotient(int64_t a, int64_t b) {
    auto n = static_cast<int64_t>(static_cast<double>(a) / static_cast<double>(b));
    while (n > 0 && b * n > a) --n;
    while (b * (n + 1) <= a) ++n;
    return n;
}

}  // namespace

bool TriangleRowSpan(const TriangleSetup& s, int y, int& xsOut, int& xeOut) {
    // The row's span from the three edges: E(x) = E + ex * (x - minX) >= bias.
    const int minX = s.minX;
    int xs = minX, xe = s.maxX;
    for (int k = 0; k < 3; ++k) {
        const int64_t E = s.e0[k] + s.ey[k] * (y - s.minY);
        const int64_t ex = s.ex[k];
        int64_t need = s.bias[k] - E;  // ex * n >= need
        if (ex > 0) {
            if (need > 0) {
                const int64_t n = CeilQuotient(need, ex);
                if (n > xe - minX) return false;
                xs = std::max(xs, minX + static_cast<int>(n));
            }
        } else if (ex < 0) {
            if (need > 0) return false;
            const int64_t n = FloorQuotient(-need, -ex);
            if (n < xe - minX) xe = minX + static_cast<int>(n);
        } else if (need > 0) {
            return false;
        }
    }
    xsOut = xs, xeOut = xe;
    return xs <= xe;
}

namespace {

// Largest n with b * n <= a, for b > 0 and any a.
inline int64_t FloorDivide(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return q * b > a ? q - 1 : q;
}

}  // namespace

TriangleRowSpans::TriangleRowSpans(const TriangleSetup& s, int firstRow)
    : minX_(s.minX), maxX_(s.maxX) {
    for (int k = 0; k < 3; ++k) {
        const int64_t value = s.e0[k] + s.ey[k] * (firstRow - s.minY) - s.bias[k];
        const int64_t ey = s.ey[k];
        if (s.ex[k] == 0) {
            // The same on the whole row: value + ey * row >= 0 on a range of rows.
            if (ey > 0)
                rowFrom_ = std::max(rowFrom_, -FloorDivide(value, ey));
            else if (ey < 0)
                rowTo_ = std::min(rowTo_, FloorDivide(value, -ey));
            else if (value < 0)
                rowTo_ = -1;
            continue;
        }
        Edge& e = edges_[columns_++];
        e.left = s.ex[k] > 0;
        e.a = e.left ? s.ex[k] : -s.ex[k];
        e.q = FloorDivide(value, e.a), e.r = value - e.q * e.a;
        e.stepQ = FloorDivide(ey, e.a), e.stepR = ey - e.stepQ * e.a;
        if (e.left) std::swap(e, edges_[lefts_++]);  // left edges first
    }
}

namespace {

// The rows [rowFirst, rowLast] of an opaque one-colour shaded triangle (no
// mask, no samples), within the rows its horizontal edges leave, spans
// stepped from rowFirst: gathered and drawn together (shaded_span_simd.h),
// the scalar loop taking what is left of them. The rows' sums and spans
// are found as for any other triangle; only the branches for what this one
// cannot be are gone.
// kLefts 0: any edges, any rows (TriangleRowSpans::Next).
template <int kLefts, int kRights>
void DrawShadedRows(const TriangleSetup& s, const RasterTarget& target, int rowFirst,
                    int rowLast, TriangleRowSpans spans, const int* rowFirstOp, int opIndex,
                    uint32_t depthKey) {
    constexpr int kGathered = 32;
    ShadedRow gathered[kGathered];
    int count = 0;
    auto draw = [&] {
        OpaqueShadedRows(s, depthKey, gathered, count);
        for (int i = 0; i < count; ++i) {
            const ShadedRow& r = gathered[i];
            if (r.xs <= r.xe)
                GeneralSpan(s, r.out, r.depth, r.xs, r.xe, r.l1, r.l2, r.z,
                            DepthOrder{r.keys, depthKey});
        }
        count = 0;
    };
    const int minX = s.minX;
    const bool behindTest = s.perspective && s.depthTest;
    // The edge values at minX of rows 1 and 2, stepped from row to row.
    int64_t E1 = s.e0[1] + s.ey[1] * (rowFirst - s.minY), E2 = s.e0[2] + s.ey[2] * (rowFirst - s.minY);
    for (int y = rowFirst; y <= rowLast; ++y, E1 += s.ey[1], E2 += s.ey[2]) {
        int xs, xe;
        bool any;
        if constexpr (kLefts == 0)
            any = spans.Next(xs, xe);
        else
            any = spans.NextWithin<kLefts, kRights>(xs, xe);
        if (!any || (rowFirstOp && opIndex < rowFirstOp[y])) continue;
        const size_t rowBase = static_cast<size_t>(y) * static_cast<size_t>(target.width);
        const float l1 =
            static_cast<float>(static_cast<double>(E1 + s.ex[1] * (xs - minX)) * s.invArea);
        const float l2 =
            static_cast<float>(static_cast<double>(E2 + s.ex[2] * (xs - minX)) * s.invArea);
        const float zz = s.z[0] + (s.z[1] - s.z[0]) * l1 + (s.z[2] - s.z[0]) * l2;
        float* depth = target.depth + rowBase;
        if (behindTest && SpanBehindStoredDepths(s, depth, xs, xe, zz)) continue;
        gathered[count++] = ShadedRow{target.pixels + rowBase, depth,
                                      depthKey != 0 ? target.depthKeys + rowBase : nullptr,
                                      xs, xe, l1, l2, zz};
        if (count == kGathered) draw();
    }
    if (count > 0) draw();
}

// The rows a shaded triangle has in [rowFirst, rowLast], by its edges' sides.
void DrawShadedRows(const TriangleSetup& s, const RasterTarget& target, int rowFirst,
                    int rowLast, const TriangleRowSpans& spans, const int* rowFirstOp,
                    int opIndex, uint32_t depthKey) {
    // Counted from rowFirst (rowsTo() may be the largest int64_t).
    const int64_t rows = rowLast - rowFirst;
    const int64_t from = std::max<int64_t>(0, spans.rowsFrom()), to = std::min(rows, spans.rowsTo());
    if (from > to) return;
    const int first = rowFirst + static_cast<int>(from), last = rowFirst + static_cast<int>(to);
    const TriangleRowSpans within = first == rowFirst ? spans : TriangleRowSpans(s, first);
    using Rows = void (*)(const TriangleSetup&, const RasterTarget&, int, int, TriangleRowSpans,
                          const int*, int, uint32_t);
    const int lefts = spans.lefts(), rights = spans.rights();
    const Rows draw = lefts == 1 && rights == 2   ? DrawShadedRows<1, 2>
                      : lefts == 2 && rights == 1 ? DrawShadedRows<2, 1>
                      : lefts == 1 && rights == 1 ? DrawShadedRows<1, 1>
                                                  : nullptr;
    if (draw)
        draw(s, target, first, last, within, rowFirstOp, opIndex, depthKey);
    else  // no other kind of triangle is set up; stepped with every test if one were
        DrawShadedRows<0, 0>(s, target, rowFirst, rowLast, spans, rowFirstOp, opIndex, depthKey);
}

}  // namespace

void DrawTriangleRows(const TriangleSetup& s, const RasterTarget& target, int y0, int y1,
                      const SampleRows& cached, const int* rowFirstOp, int opIndex,
                      uint32_t depthKey) {
    const int rowFirst = std::max(s.minY, y0), rowLast = std::min(s.maxY, y1 - 1);
    if (rowFirst > rowLast) return;
    const FastSpanFn fastSpan = s.fast ? PickFastSpan(s) : nullptr;
    const int minX = s.minX;
    // Equal vertex depths: every pixel's depth is exactly that one.
    const bool flatDepth = s.z[0] == s.z[1] && s.z[1] == s.z[2];
    TriangleRowSpans spans(s, rowFirst);
    if (cached.samples && !cached.fill && flatDepth && WideBlendsSamples(s, s.z[0])) {
        // The commonest rows of all, a sprite that stood still: straight to the kernel.
        for (int y = rowFirst; y <= rowLast; ++y) {
            int xs, xe;
            if (!spans.Next(xs, xe) || (rowFirstOp && opIndex < rowFirstOp[y])) continue;
            const size_t rowBase = static_cast<size_t>(y) * static_cast<size_t>(target.width);
            avx2::BlendSamples(s, cached.samples + cached.rowStart[y - s.minY] - xs,
                               target.pixels + rowBase, target.depth + rowBase, xs, xe, s.z[0]);
        }
        return;
    }
    if (!fastSpan && !cached.samples && s.mask == MaskUse::None && OpaqueShadedGroupsApply(s)) {
        DrawShadedRows(s, target, rowFirst, rowLast, spans, rowFirstOp, opIndex, depthKey);
        return;
    }
    for (int y = rowFirst; y <= rowLast; ++y) {
        int xs, xe;
        const bool any = spans.Next(xs, xe);
        if (!any || (rowFirstOp && opIndex < rowFirstOp[y])) continue;
        const size_t rowBase = static_cast<size_t>(y) * static_cast<size_t>(target.width);
        if (cached.samples && !cached.fill && flatDepth) {
            // Cached samples at one depth: nothing else of the row is needed.
            BlitSpan(s, cached.samples + cached.rowStart[y - s.minY], target.pixels + rowBase,
                     target.depth + rowBase, xs, xe, s.z[0]);
            continue;
        }
        int64_t E[3];
        for (int k = 1; k < 3; ++k) E[k] = s.e0[k] + s.ey[k] * (y - s.minY);
        float l1 =
            static_cast<float>(static_cast<double>(E[1] + s.ex[1] * (xs - minX)) * s.invArea);
        float l2 =
            static_cast<float>(static_cast<double>(E[2] + s.ex[2] * (xs - minX)) * s.invArea);
        float zz = s.z[0] + (s.z[1] - s.z[0]) * l1 + (s.z[2] - s.z[0]) * l2;
        Color32* out = target.pixels + rowBase;
        float* depth = target.depth + rowBase;
        if (s.mask == MaskUse::Write) {
            MaskSpan(s, target.mask + rowBase, xs, xe, l1, l2);
            continue;
        }
        if (s.perspective && s.depthTest && !(cached.samples && cached.fill) &&
            SpanBehindStoredDepths(s, depth, xs, xe, zz))
            continue;
        const auto& A = s.A;
        float u = 0, v = 0;
        if (fastSpan) {
            u = (A[0][4] + (A[1][4] - A[0][4]) * l1 + (A[2][4] - A[0][4]) * l2) * s.tw;
            v = (1.0f - (A[0][5] + (A[1][5] - A[0][5]) * l1 + (A[2][5] - A[0][5]) * l2)) * s.th;
        }
        if (cached.samples) {
            Color32* samples = cached.samples + cached.rowStart[y - s.minY];
            if (cached.fill) SampleSpan(s, samples, xs, xe, u, v);
            BlitSpan(s, samples, out, depth, xs, xe, zz);
            continue;
        }
        const DepthOrder order{depthKey != 0 ? target.depthKeys + rowBase : nullptr, depthKey};
        auto span = [&](int from, int to, float su, float sv, float sz, float s1, float s2) {
            if (fastSpan)
                fastSpan(s, out, depth, from, to, su, sv, sz);
            else
                GeneralSpan(s, out, depth, from, to, s1, s2, sz, order);
        };
        if (s.mask == MaskUse::None) {
            span(xs, xe, u, v, zz, l1, l2);
            continue;
        }
        // Masked: the runs of pixels the mask lets through, each started with
        // the running sums the whole span would have had there.
        const uint8_t* mask = target.mask + rowBase;
        const uint8_t wanted = s.mask == MaskUse::VisibleInside ? 1 : 0;
        float ru = u, rv = v, rz = zz, r1 = l1, r2 = l2;
        int runStart = -1;
        for (int x = xs; x <= xe + 1; ++x) {
            const bool through = x <= xe && (mask[x] != 0 ? 1 : 0) == wanted;
            if (through && runStart < 0) {
                runStart = x;
                ru = u, rv = v, rz = zz, r1 = l1, r2 = l2;
            } else if (!through && runStart >= 0) {
                span(runStart, x - 1, ru, rv, rz, r1, r2);
                runStart = -1;
            }
            u += s.du, v += s.dv, zz += s.dz, l1 += s.d1, l2 += s.d2;
        }
    }
}

}  // namespace engine
