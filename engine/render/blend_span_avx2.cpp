#include "engine/render/blend_span_avx2.h"

#include <cstdint>
#include <cstring>

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#define PA_HAVE_AVX2_KERNELS 1
#include <immintrin.h>
#endif

namespace engine::avx2 {

#if defined(PA_HAVE_AVX2_KERNELS)

// Only these functions use AVX2; the rest of the program runs anywhere.
#define PA_AVX2 __attribute__((target("avx2")))

namespace {

// (x + 128 + ((x + 128) >> 8)) >> 8 for x <= 255 * 255, on 16-bit lanes:
// the high half of (x + 128) * 257 is the same quotient.
PA_AVX2 inline __m256i Div255(__m256i x) {
    return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

// src over dst, two pixels per 128-bit half in 16-bit lanes, as the scalar
// blend: colour Div255(s * sa + d * (255 - sa)), alpha sa + Div255(d.a *
// (255 - sa)), which is Div255(255 * sa + d.a * (255 - sa)), so all four
// lanes take one form. A clear source gives dst, an opaque one itself.
PA_AVX2 inline __m256i Over(__m256i src, __m256i dst) {
    const __m256i sa = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(src, 0xFF), 0xFF);
    const __m256i ia = _mm256_sub_epi16(_mm256_set1_epi16(255), sa);
    const __m256i alpha255 = _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
    const __m256i full = _mm256_or_si256(src, alpha255);
    return Div255(_mm256_add_epi16(_mm256_mullo_epi16(full, sa), _mm256_mullo_epi16(dst, ia)));
}

// Eight source pixels over eight destination pixels (bytes).
PA_AVX2 inline __m256i Blend8(__m256i src, __m256i dst) {
    const __m256i zero = _mm256_setzero_si256();
    return _mm256_packus_epi16(
        Over(_mm256_unpacklo_epi8(src, zero), _mm256_unpacklo_epi8(dst, zero)),
        Over(_mm256_unpackhi_epi8(src, zero), _mm256_unpackhi_epi8(dst, zero)));
}

// Lanes [0, n) of eight.
PA_AVX2 inline __m256i FirstLanes(int n) {
    return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// Draws eight source pixels at out (the first n when kTail): depth-tested
// at one depth, clear ones skipped, opaque ones written, the rest blended.
template <bool kTail>
PA_AVX2 [[gnu::always_inline]] inline void DrawGroup(__m256i src, Color32* out, const float* depth, bool depthTest,
                              __m256 z, __m256i lanes) {
    auto* o = reinterpret_cast<__m256i*>(out);
    __m256i keep = _mm256_setzero_si256();  // lanes that keep what they have
    if (depthTest) {
        const __m256 stored = kTail ? _mm256_maskload_ps(depth, lanes) : _mm256_loadu_ps(depth);
        keep = _mm256_castps_si256(_mm256_cmp_ps(z, stored, _CMP_GT_OQ));
    }
    const __m256i alphaBytes = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i alpha = _mm256_and_si256(src, alphaBytes);
    const __m256i clear = _mm256_cmpeq_epi32(alpha, _mm256_setzero_si256());
    if (_mm256_movemask_epi8(_mm256_or_si256(clear, keep)) == -1) return;
    const __m256i old = kTail ? _mm256_maskload_epi32(reinterpret_cast<const int*>(out), lanes)
                              : _mm256_loadu_si256(o);
    const bool opaque = _mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, alphaBytes)) == -1;
    __m256i drawn = opaque ? src : Blend8(src, old);
    if (depthTest) drawn = _mm256_blendv_epi8(drawn, old, keep);
    if (kTail)
        _mm256_maskstore_epi32(reinterpret_cast<int*>(out), lanes, drawn);
    else
        _mm256_storeu_si256(o, drawn);
}

PA_AVX2 inline __m256i LoadSamples(const Color32* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

// The rows of texels a span with one v reads, and its constant weights.
struct RowTexels {
    const Color32* top;
    const Color32* bottom;
    int wMax;
    uint32_t ty;
    int16_t colour[4];
};

// The scalar sampler's fixed point, as the four-wide path computes it:
// clamp to +-1e7 (NaN to the low end), times 256, truncated, less half a texel.
PA_AVX2 inline __m256i FixedTexel(__m256 f) {
    const __m256 lo = _mm256_set1_ps(-1e7f), hi = _mm256_set1_ps(1e7f);
    return _mm256_sub_epi32(
        _mm256_cvttps_epi32(_mm256_mul_ps(_mm256_min_ps(_mm256_max_ps(f, lo), hi), _mm256_set1_ps(256.0f))),
        _mm256_set1_epi32(128));
}

PA_AVX2 inline int Clamp(int i, int hi) { return i < 0 ? 0 : (i > hi ? hi : i); }

PA_AVX2 [[gnu::always_inline]] inline RowTexels RowOf(const TriangleSetup& s, float v) {
    const TexelSampler& t = s.sampler;
    const int fv = _mm_cvtsi128_si32(_mm256_castsi256_si128(FixedTexel(_mm256_set1_ps(v))));
    const int y0 = fv >> 8;
    RowTexels r;
    r.top = t.px + Clamp(y0, t.h - 1) * t.w;
    r.bottom = t.px + Clamp(y0 + 1, t.h - 1) * t.w;
    r.wMax = t.w - 1;
    r.ty = static_cast<uint32_t>(fv & 255);
    r.colour[0] = static_cast<int16_t>(s.cr), r.colour[1] = static_cast<int16_t>(s.cg);
    r.colour[2] = static_cast<int16_t>(s.cb), r.colour[3] = static_cast<int16_t>(s.ca);
    return r;
}

// (a * (256 - t) + b * t) >> 8 on 16-bit lanes: the scalar packed lerp.
PA_AVX2 inline __m256i Lerp16(__m256i a, __m256i b, __m256i t, __m256i it) {
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(a, it), _mm256_mullo_epi16(b, t)), 8);
}

// The four texels of eight pixels' footprints, one pixel a 32-bit lane.
struct Footprints {
    __m256i c00, c10, c01, c11;
};

// Texel k + lane of a row of texels for each lane's k in [0, 16): two
// windows of eight loaded whole, each lane's texel picked out.
PA_AVX2 inline __m256i Pick(__m256i window0, __m256i window1, __m256i k) {
    const __m256i from0 = _mm256_permutevar8x32_epi32(window0, k);
    const __m256i from1 = _mm256_permutevar8x32_epi32(window1, k);
    return _mm256_blendv_epi8(from0, from1, _mm256_cmpgt_epi32(k, _mm256_set1_epi32(7)));
}

PA_AVX2 inline __m256i LoadTexels(const Color32* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

// The footprints at the clamped texel columns xa (left) and xb (right) of
// the row's two texel rows. Sprites drawn near their own size read a few
// neighbouring texels per eight pixels: those are loaded as one or two
// windows of eight and picked out; anything wider is gathered.
PA_AVX2 [[gnu::always_inline]] inline Footprints FootprintsOf(const RowTexels& r, __m256i xa, __m256i xb) {
    // Columns only grow or only shrink along a row: the ends are the extremes.
    const int a0 = _mm256_cvtsi256_si32(xa), a7 = _mm256_extract_epi32(xa, 7);
    const int base = a0 < a7 ? a0 : a7, reach = (a0 < a7 ? a7 : a0) + 1 - base;  // xb <= xa + 1
    const int width = r.wMax + 1;
    Footprints f;
    if (reach < 8 && base + 8 <= width) {
        const __m256i k = _mm256_sub_epi32(xa, _mm256_set1_epi32(base));
        const __m256i k1 = _mm256_sub_epi32(xb, _mm256_set1_epi32(base));
        const __m256i top = LoadTexels(r.top + base), bottom = LoadTexels(r.bottom + base);
        f.c00 = _mm256_permutevar8x32_epi32(top, k), f.c10 = _mm256_permutevar8x32_epi32(top, k1);
        f.c01 = _mm256_permutevar8x32_epi32(bottom, k), f.c11 = _mm256_permutevar8x32_epi32(bottom, k1);
    } else if (reach < 16 && base + 16 <= width) {
        const __m256i k = _mm256_sub_epi32(xa, _mm256_set1_epi32(base));
        const __m256i k1 = _mm256_sub_epi32(xb, _mm256_set1_epi32(base));
        const __m256i top0 = LoadTexels(r.top + base), top1 = LoadTexels(r.top + base + 8);
        const __m256i bottom0 = LoadTexels(r.bottom + base), bottom1 = LoadTexels(r.bottom + base + 8);
        f.c00 = Pick(top0, top1, k), f.c10 = Pick(top0, top1, k1);
        f.c01 = Pick(bottom0, bottom1, k), f.c11 = Pick(bottom0, bottom1, k1);
    } else {
        const auto* top = reinterpret_cast<const int*>(r.top);
        const auto* bottom = reinterpret_cast<const int*>(r.bottom);
        f.c00 = _mm256_i32gather_epi32(top, xa, 4), f.c10 = _mm256_i32gather_epi32(top, xb, 4);
        f.c01 = _mm256_i32gather_epi32(bottom, xa, 4), f.c11 = _mm256_i32gather_epi32(bottom, xb, 4);
    }
    return f;
}

PA_AVX2 inline __m256i Low(__m256i c) { return _mm256_unpacklo_epi8(c, _mm256_setzero_si256()); }
PA_AVX2 inline __m256i High(__m256i c) { return _mm256_unpackhi_epi8(c, _mm256_setzero_si256()); }

// The tinted bilinear samples of eight pixels at texel columns u (one row
// of texels), as bytes in pixel order.
PA_AVX2 [[gnu::always_inline]] inline __m256i Sample8(const RowTexels& r, __m256 u) {
    const __m256i zero = _mm256_setzero_si256(), one = _mm256_set1_epi32(1);
    const __m256i fu = FixedTexel(u);
    const __m256i x0 = _mm256_srai_epi32(fu, 8);
    const __m256i tx = _mm256_and_si256(fu, _mm256_set1_epi32(255));
    const __m256i wMax = _mm256_set1_epi32(r.wMax);
    const __m256i xa = _mm256_min_epi32(_mm256_max_epi32(x0, zero), wMax);
    const __m256i xb = _mm256_min_epi32(_mm256_max_epi32(_mm256_add_epi32(x0, one), zero), wMax);
    const Footprints f = FootprintsOf(r, xa, xb);
    // Bytes widen within 128-bit halves: pixels 0, 1, 4, 5 in the low
    // halves' lanes and 2, 3, 6, 7 in the high ones, as the target's do.
    const __m256i t2 = _mm256_or_si256(tx, _mm256_slli_epi32(tx, 16));
    const __m256i k256 = _mm256_set1_epi16(256);
    const __m256i tLow = _mm256_unpacklo_epi32(t2, t2), tHigh = _mm256_unpackhi_epi32(t2, t2);
    const __m256i itLow = _mm256_sub_epi16(k256, tLow), itHigh = _mm256_sub_epi16(k256, tHigh);
    const __m256i ty = _mm256_set1_epi16(static_cast<short>(r.ty));
    const __m256i ity = _mm256_sub_epi16(k256, ty);
    int64_t colourBits;
    std::memcpy(&colourBits, r.colour, 8);
    const __m256i colour = _mm256_set1_epi64x(colourBits);
    const __m256i first = Lerp16(Lerp16(Low(f.c00), Low(f.c10), tLow, itLow),
                                 Lerp16(Low(f.c01), Low(f.c11), tLow, itLow), ty, ity);
    const __m256i second = Lerp16(Lerp16(High(f.c00), High(f.c10), tHigh, itHigh),
                                  Lerp16(High(f.c01), High(f.c11), tHigh, itHigh), ty, ity);
    return _mm256_packus_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(first, colour), 8),
                               _mm256_srli_epi16(_mm256_mullo_epi16(second, colour), 8));
}

// The nearest texels' row of a span with one v, as the scalar point
// sampler finds it (no half-texel offset).
PA_AVX2 [[gnu::always_inline]] inline RowTexels PointRowOf(const TriangleSetup& s, float v) {
    RowTexels r = RowOf(s, v);
    const __m256i fv = _mm256_add_epi32(FixedTexel(_mm256_set1_ps(v)), _mm256_set1_epi32(128));
    const TexelSampler& t = s.sampler;
    r.top = r.bottom = t.px + Clamp(_mm_cvtsi128_si32(_mm256_castsi256_si128(fv)) >> 8, t.h - 1) * t.w;
    return r;
}

// The tinted nearest texels of eight pixels at texel columns u, as bytes.
PA_AVX2 [[gnu::always_inline]] inline __m256i Point8(const RowTexels& r, __m256 u) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i fu = _mm256_add_epi32(FixedTexel(u), _mm256_set1_epi32(128));
    const __m256i x = _mm256_min_epi32(_mm256_max_epi32(_mm256_srai_epi32(fu, 8), zero),
                                       _mm256_set1_epi32(r.wMax));
    const int x0 = _mm256_cvtsi256_si32(x), x7 = _mm256_extract_epi32(x, 7);
    const int base = x0 < x7 ? x0 : x7, reach = (x0 < x7 ? x7 : x0) + 1 - base;
    __m256i texels;
    if (reach <= 8 && base + 8 <= r.wMax + 1)
        texels = _mm256_permutevar8x32_epi32(LoadTexels(r.top + base),
                                             _mm256_sub_epi32(x, _mm256_set1_epi32(base)));
    else
        texels = _mm256_i32gather_epi32(reinterpret_cast<const int*>(r.top), x, 4);
    int64_t colourBits;
    std::memcpy(&colourBits, r.colour, 8);
    const __m256i colour = _mm256_set1_epi64x(colourBits);
    return _mm256_packus_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(Low(texels), colour), 8),
                               _mm256_srli_epi16(_mm256_mullo_epi16(High(texels), colour), 8));
}

// The scalar loop's running sum of u for eight pixels, in registers.
PA_AVX2 [[gnu::always_inline]] inline __m256 RunningU(float& u, float du) {
    const float u0 = u, u1 = u0 + du, u2 = u1 + du, u3 = u2 + du, u4 = u3 + du, u5 = u4 + du,
                u6 = u5 + du, u7 = u6 + du;
    u = u7 + du;
    return _mm256_setr_ps(u0, u1, u2, u3, u4, u5, u6, u7);
}

// The same for n < 8 pixels (the rest repeat the last).
PA_AVX2 inline __m256 RunningU(float& u, float du, int n) {
    alignas(32) float us[8];
    int i = 0;
    for (; i < n; ++i) us[i] = u, u += du;
    for (; i < 8; ++i) us[i] = us[n - 1];
    return _mm256_load_ps(us);
}

// One span row of a sprite, nearest (kPoint) or bilinear: eight pixels at a
// time, the last part-group masked.
template <bool kPoint>
PA_AVX2 [[gnu::always_inline]] inline __m256i RowTexels8(const RowTexels& row, __m256 u) {
    if constexpr (kPoint) return Point8(row, u);
    else return Sample8(row, u);
}

template <bool kPoint>
PA_AVX2 [[gnu::always_inline]] inline void BlendRow(const TriangleSetup& s, Color32* out,
                                                    const float* depth, int xs, int xe,
                                                    float& uRef, float v, float z) {
    float u = uRef;  // a local: the stores to out could alias a reference
    const RowTexels row = kPoint ? PointRowOf(s, v) : RowOf(s, v);
    const float du = s.du;
    const bool depthTest = s.depthTest;
    const __m256 zv = _mm256_set1_ps(z);
    const __m256i all = _mm256_set1_epi32(-1);
    int x = xs;
    for (; x + 7 <= xe; x += 8)
        DrawGroup<false>(RowTexels8<kPoint>(row, RunningU(u, du)), out + x, depth + x, depthTest,
                         zv, all);
    if (x <= xe) {
        const int n = xe - x + 1;
        DrawGroup<true>(RowTexels8<kPoint>(row, RunningU(u, du, n)), out + x, depth + x,
                        depthTest, zv, FirstLanes(n));
    }
    uRef = u;
}

template <bool kPoint>
PA_AVX2 [[gnu::always_inline]] inline void SampleRow(const TriangleSetup& s, Color32* samples,
                                                     int xs, int xe, float& uRef, float v) {
    float u = uRef;
    const RowTexels row = kPoint ? PointRowOf(s, v) : RowOf(s, v);
    const float du = s.du;
    int x = xs;
    for (; x + 7 <= xe; x += 8)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(samples + x),
                            RowTexels8<kPoint>(row, RunningU(u, du)));
    if (x <= xe) {
        const int n = xe - x + 1;
        _mm256_maskstore_epi32(reinterpret_cast<int*>(samples + x), FirstLanes(n),
                               RowTexels8<kPoint>(row, RunningU(u, du, n)));
    }
    uRef = u;
}

}  // namespace

bool Supported() {
    static const bool supported = __builtin_cpu_supports("avx2");
    return supported;
}

PA_AVX2 void BlendBilinearRow(const TriangleSetup& s, Color32* out, const float* depth, int xs,
                              int xe, float& uRef, float v, float z) {
    BlendRow<false>(s, out, depth, xs, xe, uRef, v, z);
}

PA_AVX2 void BlendPointRow(const TriangleSetup& s, Color32* out, const float* depth, int xs,
                           int xe, float& uRef, float v, float z) {
    BlendRow<true>(s, out, depth, xs, xe, uRef, v, z);
}

PA_AVX2 void SamplePointRow(const TriangleSetup& s, Color32* samples, int xs, int xe, float& uRef,
                            float v) {
    SampleRow<true>(s, samples, xs, xe, uRef, v);
}

PA_AVX2 void SampleBilinearRow(const TriangleSetup& s, Color32* samples, int xs, int xe,
                               float& uRef, float v) {
    SampleRow<false>(s, samples, xs, xe, uRef, v);
}

PA_AVX2 void BlendSamples(const TriangleSetup& s, const Color32* samples, Color32* out,
                          const float* depth, int xs, int xe, float z) {
    const bool depthTest = s.depthTest;
    const __m256 zv = _mm256_set1_ps(z);
    const __m256i all = _mm256_set1_epi32(-1);
    int x = xs;
    for (; x + 7 <= xe; x += 8)
        DrawGroup<false>(LoadSamples(samples + x), out + x, depth + x, depthTest, zv, all);
    if (x <= xe) {
        const __m256i lanes = FirstLanes(xe - x + 1);
        DrawGroup<true>(_mm256_maskload_epi32(reinterpret_cast<const int*>(samples + x), lanes),
                        out + x, depth + x, depthTest, zv, lanes);
    }
}

PA_AVX2 void BlendColour(const TriangleSetup& s, Color32 colour, Color32* out, const float* depth,
                         int xs, int xe, float z) {
    int32_t bits;
    std::memcpy(&bits, &colour, sizeof bits);
    const __m256i src = _mm256_set1_epi32(bits);
    const bool depthTest = s.depthTest;
    const __m256 zv = _mm256_set1_ps(z);
    const __m256i all = _mm256_set1_epi32(-1);
    int x = xs;
    for (; x + 7 <= xe; x += 8) DrawGroup<false>(src, out + x, depth + x, depthTest, zv, all);
    if (x <= xe) {
        const __m256i lanes = FirstLanes(xe - x + 1);
        DrawGroup<true>(_mm256_and_si256(src, lanes), out + x, depth + x, depthTest, zv, lanes);
    }
}

#else

bool Supported() { return false; }
void BlendBilinearRow(const TriangleSetup&, Color32*, const float*, int, int, float&, float, float) {}
void SampleBilinearRow(const TriangleSetup&, Color32*, int, int, float&, float) {}
void BlendSamples(const TriangleSetup&, const Color32*, Color32*, const float*, int, int, float) {}
void BlendColour(const TriangleSetup&, Color32, Color32*, const float*, int, int, float) {}
void BlendPointRow(const TriangleSetup&, Color32*, const float*, int, int, float&, float, float) {}
void SamplePointRow(const TriangleSetup&, Color32*, int, int, float&, float) {}

#endif

}  // namespace engine::avx2
