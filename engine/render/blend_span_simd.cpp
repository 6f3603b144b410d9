#include "engine/render/blend_span_simd.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "engine/render/blend_span_avx2.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

#if defined(__SSE2__)

namespace {

// clamp(x, 0, hi) on four ints (SSE2 has no integer min and max).
inline __m128i Clamp(__m128i x, __m128i hi) {
    x = _mm_andnot_si128(_mm_cmplt_epi32(x, _mm_setzero_si128()), x);
    __m128i over = _mm_cmpgt_epi32(x, hi);
    return _mm_or_si128(_mm_and_si128(over, hi), _mm_andnot_si128(over, x));
}

inline __m128i Select(__m128i mask, __m128i a, __m128i b) {
    return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
}

// (a * (256 - t) + b * t) >> 8 on 16-bit lanes, t in 0..255: the packed
// lerp of the scalar sampler, whose lanes never carry into each other.
inline __m128i Lerp16(__m128i a, __m128i b, __m128i t) {
    const __m128i k256 = _mm_set1_epi16(256);
    return _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(a, _mm_sub_epi16(k256, t)), _mm_mullo_epi16(b, t)), 8);
}

// (x + 128 + ((x + 128) >> 8)) >> 8 on 16-bit lanes, x <= 255 * 255: the
// high half of (x + 128) * 257 is the same quotient.
inline __m128i Div255(__m128i x) {
    return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

// Weights of four pixels (32-bit lanes, 0..255) as 16-bit lanes over each
// pixel's four channels: pixels 0 and 1 in first, 2 and 3 in second.
inline void Spread(__m128i t, __m128i& first, __m128i& second) {
    const __m128i pairs = _mm_packs_epi32(t, t);             // t0 t1 t2 t3 t0 t1 t2 t3
    const __m128i twice = _mm_unpacklo_epi16(pairs, pairs);  // t0 t0 t1 t1 t2 t2 t3 t3
    first = _mm_unpacklo_epi32(twice, twice);
    second = _mm_unpackhi_epi32(twice, twice);
}

// Each pixel's alpha lane copied to its four lanes.
inline __m128i AlphaLanes(__m128i c) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(c, 0xFF), 0xFF);
}

// src over dst for two pixels in 16-bit lanes, as the scalar blend: colour
// Div255(s * sa + d * (255 - sa)), alpha sa + Div255(d.a * (255 - sa)),
// which is Div255(255 * sa + d.a * (255 - sa)), so all four lanes take one
// form. A clear source (alpha 0) gives dst, an opaque one itself.
inline __m128i Over(__m128i src, __m128i dst) {
    const __m128i sa = AlphaLanes(src);
    const __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), sa);
    const __m128i full = _mm_or_si128(src, _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
    return Div255(_mm_add_epi16(_mm_mullo_epi16(full, sa), _mm_mullo_epi16(dst, ia)));
}

// The tinted bilinear samples of four pixels at u, v (texel units, the
// scalar sampler's fixed-point steps), as 16-bit lanes: pixels 0 and 1 in
// half[0], 2 and 3 in half[1].
struct BilinearSampler {
    explicit BilinearSampler(const TriangleSetup& s)
        : tex(s.sampler),
          wMax(_mm_set1_epi32(tex.w - 1)),
          hMax(_mm_set1_epi32(tex.h - 1)),
          colour(_mm_set_epi16(static_cast<short>(s.ca), static_cast<short>(s.cb),
                               static_cast<short>(s.cg), static_cast<short>(s.cr),
                               static_cast<short>(s.ca), static_cast<short>(s.cb),
                               static_cast<short>(s.cg), static_cast<short>(s.cr))) {}

    void Sample(const float (&us)[4], const float (&vs)[4], __m128i (&half)[2]) const {
        const __m128i zero = _mm_setzero_si128();
        const __m128i one = _mm_set1_epi32(1), k128 = _mm_set1_epi32(128),
                      k255 = _mm_set1_epi32(255);
        const __m128 lo = _mm_set1_ps(-1e7f), hi = _mm_set1_ps(1e7f), k256 = _mm_set1_ps(256.0f);
        auto fixed = [&](__m128 f) {
            return _mm_sub_epi32(
                _mm_cvttps_epi32(_mm_mul_ps(_mm_min_ps(_mm_max_ps(f, lo), hi), k256)), k128);
        };
        // One texel as the low lane (a 128-bit load of separate 32-bit stores
        // would stall on store forwarding).
        auto texel = [](const Color32* p) {
            int32_t bits;
            std::memcpy(&bits, p, sizeof bits);
            return bits;
        };
        const __m128 uv = _mm_set_ps(us[3], us[2], us[1], us[0]);
        const __m128 vv = _mm_set_ps(vs[3], vs[2], vs[1], vs[0]);
        const __m128i fu = fixed(uv), fv = fixed(vv);
        const __m128i x0 = _mm_srai_epi32(fu, 8), y0 = _mm_srai_epi32(fv, 8);
        alignas(16) int32_t xa[4], xb[4], ya[4], yb[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(xa), Clamp(x0, wMax));
        _mm_store_si128(reinterpret_cast<__m128i*>(xb), Clamp(_mm_add_epi32(x0, one), wMax));
        _mm_store_si128(reinterpret_cast<__m128i*>(ya), Clamp(y0, hMax));
        _mm_store_si128(reinterpret_cast<__m128i*>(yb), Clamp(_mm_add_epi32(y0, one), hMax));
        __m128i wx[2], wy[2];
        Spread(_mm_and_si128(fu, k255), wx[0], wx[1]);
        Spread(_mm_and_si128(fv, k255), wy[0], wy[1]);
        int32_t p00[4], p10[4], p01[4], p11[4];
        for (int i = 0; i < 4; ++i) {
            const Color32* top = tex.px + ya[i] * tex.w;
            const Color32* bottom = tex.px + yb[i] * tex.w;
            p00[i] = texel(top + xa[i]), p10[i] = texel(top + xb[i]);
            p01[i] = texel(bottom + xa[i]), p11[i] = texel(bottom + xb[i]);
        }
        auto gather = [](const int32_t(&p)[4]) { return _mm_set_epi32(p[3], p[2], p[1], p[0]); };
        const __m128i c00 = gather(p00), c10 = gather(p10), c01 = gather(p01), c11 = gather(p11);
        for (int h = 0; h < 2; ++h) {
            auto widen = [&](__m128i c) {
                return h == 0 ? _mm_unpacklo_epi8(c, zero) : _mm_unpackhi_epi8(c, zero);
            };
            const __m128i sample = Lerp16(Lerp16(widen(c00), widen(c10), wx[h]),
                                          Lerp16(widen(c01), widen(c11), wx[h]), wy[h]);
            half[h] = _mm_srli_epi16(_mm_mullo_epi16(sample, colour), 8);
        }
    }

    const TexelSampler tex;
    const __m128i wMax, hMax, colour;
};

// The depth test of four pixels: all ones where a pixel keeps what it has.
inline __m128i DepthFailures(const float (&zs)[4], const float* depth, bool constantDepth) {
    const __m128 zv = _mm_set_ps(zs[3], zs[2], zs[1], zs[0]);
    __m128 fail = _mm_cmpgt_ps(zv, _mm_loadu_ps(depth));
    if (!constantDepth)
        fail = _mm_or_ps(fail, _mm_or_ps(_mm_cmplt_ps(zv, _mm_setzero_ps()),
                                         _mm_cmpgt_ps(zv, _mm_set1_ps(1.0f))));
    return _mm_castps_si128(fail);
}

// Four pixels' values of a running sum from a, a += step per pixel.
inline void RunningSums(float& a, float step, float (&out)[4]) {
    if (step == 0.0f) {
        out[0] = out[1] = out[2] = out[3] = a;
        return;
    }
    for (float& o : out) o = a, a += step;
}

inline __m128i Load(const Color32* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store(Color32* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

int Sse2BlendBilinearGroups(const TriangleSetup& s, Color32* out, const float* depth, int xs, int xe,
                            float& uRef, float& vRef, float& zRef) {
    // Locals: the vector stores below could alias anything reached by reference.
    const BilinearSampler sampler(s);
    const float du = s.du, dv = s.dv, dz = s.dz;
    const bool depthTest = s.depthTest;
    float u = uRef, v = vRef, z = zRef;
    const __m128i zero = _mm_setzero_si128();
    const bool constantDepth = dz == 0.0f && z >= 0.0f && z <= 1.0f;
    int x = xs;
    for (; x + 3 <= xe; x += 4) {
        // The scalar loop's running sums, pixel by pixel (a step of 0 adds
        // nothing: the chain of dependent adds is skipped).
        float us[4], vs[4], zs[4];
        RunningSums(u, du, us);
        RunningSums(v, dv, vs);
        RunningSums(z, dz, zs);
        __m128i failed = zero;  // pixels the depth test keeps as they are
        if (depthTest) {
            failed = DepthFailures(zs, depth + x, constantDepth);
            if (_mm_movemask_epi8(failed) == 0xFFFF) continue;
        }
        __m128i src[2];
        sampler.Sample(us, vs, src);
        const __m128i old = Load(out + x);
        const __m128i drawn = _mm_packus_epi16(Over(src[0], _mm_unpacklo_epi8(old, zero)),
                                               Over(src[1], _mm_unpackhi_epi8(old, zero)));
        Store(out + x, Select(failed, old, drawn));
    }
    uRef = u, vRef = v, zRef = z;
    return x;
}

int Sse2SampleBilinearGroups(const TriangleSetup& s, Color32* samples, int xs, int xe,
                             float& uRef, float& vRef) {
    const BilinearSampler sampler(s);
    const float du = s.du, dv = s.dv;
    float u = uRef, v = vRef;
    int x = xs;
    for (; x + 3 <= xe; x += 4) {
        float us[4], vs[4];
        RunningSums(u, du, us);
        RunningSums(v, dv, vs);
        __m128i src[2];
        sampler.Sample(us, vs, src);
        Store(samples + x, _mm_packus_epi16(src[0], src[1]));
    }
    uRef = u, vRef = v;
    return x;
}

// Source pixels from samples[x], or one colour for all.
template <bool kOneColour>
int BlendGroups(const TriangleSetup& s, const Color32* samples, Color32 colour, Color32* out,
                const float* depth, int xs, int xe, float& zRef) {
    int32_t colourBits;
    std::memcpy(&colourBits, &colour, sizeof colourBits);
    const __m128i oneColour = _mm_set1_epi32(colourBits);
    const float dz = s.dz;
    const bool depthTest = s.depthTest;
    float z = zRef;
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const bool constantDepth = dz == 0.0f && z >= 0.0f && z <= 1.0f;
    int x = xs;
    for (; x + 3 <= xe; x += 4) {
        float zs[4];
        if (dz == 0.0f)
            zs[0] = zs[1] = zs[2] = zs[3] = z;  // the sums would add nothing
        else
            for (float& zi : zs) zi = z, z += dz;
        __m128i failed = zero;
        if (depthTest) {
            failed = DepthFailures(zs, depth + x, constantDepth);
            if (_mm_movemask_epi8(failed) == 0xFFFF) continue;
        }
        const __m128i src = kOneColour ? oneColour : Load(samples + x);
        const __m128i alpha = _mm_and_si128(src, alphaBytes);
        const int clear = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero));
        if ((clear | _mm_movemask_epi8(failed)) == 0xFFFF) continue;
        const __m128i old = Load(out + x);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaBytes)) == 0xFFFF) {
            Store(out + x, Select(failed, old, src));  // opaque: the samples themselves
            continue;
        }
        const __m128i drawn = _mm_packus_epi16(
            Over(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(old, zero)),
            Over(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(old, zero)));
        Store(out + x, Select(failed, old, drawn));
    }
    zRef = z;
    return x;
}

}  // namespace

#endif

namespace {

std::atomic<SpanKernels> active{WidestSpanKernels()};

bool Use(SpanKernels k) { return active.load(std::memory_order_relaxed) >= k; }

// The wide kernels test depth at one depth for the whole span only.
bool DepthOnce(const TriangleSetup& s, float z) {
    return !s.depthTest || (s.dz == 0.0f && z >= 0.0f && z <= 1.0f);
}

}  // namespace

SpanKernels WidestSpanKernels() {
#if defined(__SSE2__)
    return avx2::Supported() ? SpanKernels::Avx2 : SpanKernels::Sse2;
#else
    return SpanKernels::Scalar;
#endif
}

SpanKernels ActiveSpanKernels() { return active.load(std::memory_order_relaxed); }

void UseSpanKernels(SpanKernels kernels) {
    active.store(std::min(kernels, WidestSpanKernels()), std::memory_order_relaxed);
}

bool WideBlendsSamples(const TriangleSetup& s, float z) {
    return Use(SpanKernels::Avx2) && s.blend && !s.depthWrite && DepthOnce(s, z);
}

bool BlendBilinearGroupsApply(const TriangleSetup& s) {
    return Use(SpanKernels::Sse2) && s.fast && s.blend && !s.depthWrite && s.textured &&
           !s.sampler.point && !s.sampler.repeat;
}

int BlendBilinearGroups(const TriangleSetup& s, Color32* out, const float* depth, int xs, int xe,
                        float& u, float& v, float& z) {
    if (Use(SpanKernels::Avx2) && s.dv == 0.0f && DepthOnce(s, z)) {
        avx2::BlendBilinearRow(s, out, depth, xs, xe, u, v, z);
        return xe + 1;
    }
#if defined(__SSE2__)
    if (Use(SpanKernels::Sse2)) return Sse2BlendBilinearGroups(s, out, depth, xs, xe, u, v, z);
#endif
    return xs;
}

int BlendPointGroups(const TriangleSetup& s, Color32* out, const float* depth, int xs, int xe,
                     float& u, float& v, float& z) {
    if (Use(SpanKernels::Avx2) && s.fast && s.blend && !s.depthWrite && s.textured &&
        !s.sampler.repeat && s.dv == 0.0f && DepthOnce(s, z)) {
        avx2::BlendPointRow(s, out, depth, xs, xe, u, v, z);
        return xe + 1;
    }
    return xs;
}

int SamplePointGroups(const TriangleSetup& s, Color32* samples, int xs, int xe, float& u,
                      float& v) {
    if (Use(SpanKernels::Avx2) && s.fast && s.textured && !s.sampler.repeat && s.dv == 0.0f) {
        avx2::SamplePointRow(s, samples, xs, xe, u, v);
        return xe + 1;
    }
    return xs;
}

int SampleBilinearGroups(const TriangleSetup& s, Color32* samples, int xs, int xe, float& u,
                         float& v) {
    if (Use(SpanKernels::Avx2) && s.dv == 0.0f) {
        avx2::SampleBilinearRow(s, samples, xs, xe, u, v);
        return xe + 1;
    }
#if defined(__SSE2__)
    if (Use(SpanKernels::Sse2)) return Sse2SampleBilinearGroups(s, samples, xs, xe, u, v);
#endif
    return xs;
}

int BlendSampleGroups(const TriangleSetup& s, const Color32* samples, Color32* out,
                      const float* depth, int xs, int xe, float& z) {
    if (Use(SpanKernels::Avx2) && DepthOnce(s, z)) {
        avx2::BlendSamples(s, samples, out, depth, xs, xe, z);
        return xe + 1;
    }
#if defined(__SSE2__)
    if (Use(SpanKernels::Sse2))
        return BlendGroups<false>(s, samples, Color32(), out, depth, xs, xe, z);
#endif
    return xs;
}

int BlendColourGroups(const TriangleSetup& s, Color32 colour, Color32* out, const float* depth,
                      int xs, int xe, float& z) {
    if (Use(SpanKernels::Avx2) && DepthOnce(s, z)) {
        avx2::BlendColour(s, colour, out, depth, xs, xe, z);
        return xe + 1;
    }
#if defined(__SSE2__)
    if (Use(SpanKernels::Sse2))
        return BlendGroups<true>(s, nullptr, colour, out, depth, xs, xe, z);
#endif
    return xs;
}

}  // namespace engine
