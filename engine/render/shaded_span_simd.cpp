#include "engine/render/shaded_span_simd.h"

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define PA_SHADED_AVX2 1
#endif

namespace engine {

bool OpaqueShadedGroupsApply(const TriangleSetup& s) {
    return s.flatColor && !s.textured && !s.blend && s.mask != MaskUse::Write;
}

#if defined(__SSE2__)

namespace {

// The scalar loop's byte of a channel: clamped to [0, 1], v * 255 + 0.5
// truncated. max(0, v) and min(1, v) pick as its comparisons do.
inline __m128i Bytes(__m128 v) {
    const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f);
    v = _mm_min_ps(one, _mm_max_ps(zero, v));
    return _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(v, _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f)));
}

inline uint8_t ByteOf(float v) {
    v = v < 0 ? 0 : (v > 1 ? 1 : v);
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

// Where a pixel passes the depth test: z <= stored and 0 <= z <= 1, as the
// scalar test (a NaN depth passes there as here).
inline __m128 DepthPasses(__m128 z, __m128 stored) {
    const __m128 fail =
        _mm_or_ps(_mm_cmpgt_ps(z, stored),
                  _mm_or_ps(_mm_cmplt_ps(z, _mm_setzero_ps()), _mm_cmpgt_ps(z, _mm_set1_ps(1.0f))));
    return _mm_andnot_ps(fail, _mm_castsi128_ps(_mm_set1_epi32(-1)));
}

inline __m128i SelectInt(__m128 mask, __m128i a, __m128i b) {
    const __m128i m = _mm_castps_si128(mask);
    return _mm_or_si128(_mm_and_si128(m, a), _mm_andnot_si128(m, b));
}

inline __m128 SelectFloat(__m128 mask, __m128 a, __m128 b) {
    return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b));
}

// The running sums of four pixels, stepped one pixel at a time: a sum of
// four steps at once would round differently.
struct Steps {
    float l1, l2, z;
    const float d1, d2, dz;
    void Next(__m128& l1v, __m128& l2v, __m128& zv) {
        // Built from registers: a 128-bit load of four separate stores would
        // stall on store forwarding.
        const float a1 = l1, b1 = a1 + d1, c1 = b1 + d1, e1 = c1 + d1;
        const float a2 = l2, b2 = a2 + d2, c2 = b2 + d2, e2 = c2 + d2;
        const float az = z, bz = az + dz, cz = bz + dz, ez = cz + dz;
        l1 = e1 + d1, l2 = e2 + d2, z = ez + dz;
        l1v = _mm_set_ps(e1, c1, b1, a1), l2v = _mm_set_ps(e2, c2, b2, a2);
        zv = _mm_set_ps(ez, cz, bz, az);
    }
    // Unfogged spans need the depths alone.
    __m128 NextDepths() {
        const float az = z, bz = az + dz, cz = bz + dz, ez = cz + dz;
        z = ez + dz;
        return _mm_set_ps(ez, cz, bz, az);
    }
};

// The unfogged span's one colour, as the scalar loop writes it.
inline uint32_t FlatBits(const TriangleSetup& s) {
    return static_cast<uint32_t>(ByteOf(s.flat.r)) | static_cast<uint32_t>(ByteOf(s.flat.g)) << 8 |
           static_cast<uint32_t>(ByteOf(s.flat.b)) << 16 |
           static_cast<uint32_t>(ByteOf(s.flat.a)) << 24;
}

// Where pixels tested out of recorded order pass: a nearer depth, or an
// equal one stored by an op recorded no later.
inline __m128 OrderedDepthPasses(__m128 z, __m128 stored, __m128i key, const uint32_t* keys) {
    const __m128i storedKeys = _mm_loadu_si128(reinterpret_cast<const __m128i*>(keys));
    const __m128 earlier = _mm_castsi128_ps(_mm_cmplt_epi32(key, storedKeys));
    const __m128 tieLost = _mm_and_ps(_mm_cmpeq_ps(z, stored), earlier);
    return _mm_andnot_ps(tieLost, DepthPasses(z, stored));
}

template <bool kPerspective, bool kFog>
int Groups(const TriangleSetup& s, Color32* out, float* depth, uint32_t* keys, uint32_t key,
           int xs, int xe, float& l1, float& l2, float& z) {
    const bool depthTest = s.depthTest, depthWrite = s.depthWrite;
    const __m128 one = _mm_set1_ps(1.0f), zero = _mm_setzero_ps();
    const __m128 all = _mm_castsi128_ps(_mm_set1_epi32(-1));
    const __m128 iw0 = _mm_set1_ps(s.iw[0]), iw1 = _mm_set1_ps(s.iw[1]), iw2 = _mm_set1_ps(s.iw[2]);
    const __m128 f0 = _mm_set1_ps(s.A[0][6]), f1 = _mm_set1_ps(s.A[1][6]),
                 f2 = _mm_set1_ps(s.A[2][6]);
    const __m128 fogR = _mm_set1_ps(s.fogColor.r), fogG = _mm_set1_ps(s.fogColor.g),
                 fogB = _mm_set1_ps(s.fogColor.b);
    const __m128 spanR = _mm_set1_ps(s.flat.r - s.fogColor.r),
                 spanG = _mm_set1_ps(s.flat.g - s.fogColor.g),
                 spanB = _mm_set1_ps(s.flat.b - s.fogColor.b);
    const uint32_t alphaBits = static_cast<uint32_t>(ByteOf(s.flat.a)) << 24;
    const __m128i alpha = _mm_set1_epi32(static_cast<int32_t>(alphaBits));
    const __m128i flat = _mm_set1_epi32(static_cast<int32_t>(FlatBits(s)));
    const __m128i keyv = _mm_set1_epi32(static_cast<int32_t>(key));
    Steps steps{l1, l2, z, s.d1, s.d2, s.dz};
    int x = xs;
    for (; x + 3 <= xe; x += 4) {
        __m128 l1v, l2v, zv;
        if constexpr (kFog)
            steps.Next(l1v, l2v, zv);
        else
            zv = steps.NextDepths();
        auto* dst = reinterpret_cast<__m128i*>(out + x);
        const __m128 stored = _mm_loadu_ps(depth + x);
        const __m128 pass = !depthTest ? all
                            : keys     ? OrderedDepthPasses(zv, stored, keyv, keys + x)
                                       : DepthPasses(zv, stored);
        const int passing = _mm_movemask_ps(pass);
        if (passing == 0) continue;
        __m128i colour = flat;
        if constexpr (kFog) {
            const __m128 l0v = _mm_sub_ps(_mm_sub_ps(one, l1v), l2v);
            __m128 f = _mm_add_ps(_mm_add_ps(_mm_mul_ps(f0, l0v), _mm_mul_ps(f1, l1v)),
                                  _mm_mul_ps(f2, l2v));
            if constexpr (kPerspective) {
                const __m128 w = _mm_add_ps(
                    _mm_add_ps(_mm_mul_ps(l0v, iw0), _mm_mul_ps(l1v, iw1)), _mm_mul_ps(l2v, iw2));
                const __m128 q = _mm_and_ps(_mm_cmpneq_ps(w, zero), _mm_div_ps(one, w));
                f = _mm_mul_ps(f, q);
            }
            f = _mm_min_ps(one, _mm_max_ps(zero, f));
            const __m128i r = Bytes(_mm_add_ps(fogR, _mm_mul_ps(spanR, f)));
            const __m128i g = Bytes(_mm_add_ps(fogG, _mm_mul_ps(spanG, f)));
            const __m128i b = Bytes(_mm_add_ps(fogB, _mm_mul_ps(spanB, f)));
            colour = _mm_or_si128(_mm_or_si128(r, _mm_slli_epi32(g, 8)),
                                  _mm_or_si128(_mm_slli_epi32(b, 16), alpha));
        }
        if (passing == 15) {
            _mm_storeu_si128(dst, colour);
            if (depthWrite) _mm_storeu_ps(depth + x, zv);
        } else {
            _mm_storeu_si128(dst, SelectInt(pass, colour, _mm_loadu_si128(dst)));
            if (depthWrite) _mm_storeu_ps(depth + x, SelectFloat(pass, zv, stored));
        }
        if (depthWrite && keys) {
            auto* keyDst = reinterpret_cast<__m128i*>(keys + x);
            _mm_storeu_si128(keyDst, SelectInt(pass, keyv, _mm_loadu_si128(keyDst)));
        }
    }
    l1 = steps.l1, l2 = steps.l2, z = steps.z;
    return x;
}

#if defined(PA_SHADED_AVX2)

// The same eight pixels at a time where the processor has AVX2 (picked at
// run time). Only AVX2 is asked of the compiler, not FMA: a fused multiply
// and add would round differently from the scalar loop.
#define PA_AVX2 __attribute__((target("avx2")))

PA_AVX2 inline __m256i Bytes8(__m256 v) {
    const __m256 zero = _mm256_setzero_ps(), one = _mm256_set1_ps(1.0f);
    v = _mm256_min_ps(one, _mm256_max_ps(zero, v));
    return _mm256_cvttps_epi32(
        _mm256_add_ps(_mm256_mul_ps(v, _mm256_set1_ps(255.0f)), _mm256_set1_ps(0.5f)));
}

PA_AVX2 inline __m256 Sums8(float& sum, float step) {
    const float a = sum, b = a + step, c = b + step, d = c + step, e = d + step, f = e + step,
                g = f + step, h = g + step;
    sum = h + step;
    return _mm256_set_ps(h, g, f, e, d, c, b, a);
}

// The running sums l1, l2 and z of eight pixels: one vector (l1, l2, z, -)
// stepped a pixel at a time (each lane adds as the scalar loop does), then
// turned into one vector per sum.
// The three sums l1, l2 and z of eight pixels from four vectors, each with
// the (l1, l2, z, -) of pixels i and i + 4 side by side (the fourth lane is
// never needed).
PA_AVX2 inline void GatherSums(__m256 a, __m256 b, __m256 c, __m256 d, __m256& l1v, __m256& l2v,
                               __m256& zv) {
    const __m256 sums01 = _mm256_unpacklo_ps(a, b), depth01 = _mm256_unpackhi_ps(a, b);
    const __m256 sums23 = _mm256_unpacklo_ps(c, d), depth23 = _mm256_unpackhi_ps(c, d);
    l1v = _mm256_shuffle_ps(sums01, sums23, _MM_SHUFFLE(1, 0, 1, 0));
    l2v = _mm256_shuffle_ps(sums01, sums23, _MM_SHUFFLE(3, 2, 3, 2));
    zv = _mm256_shuffle_ps(depth01, depth23, _MM_SHUFFLE(1, 0, 1, 0));
}

struct Sums3 {
    __m128 at;
    const __m128 step;
    PA_AVX2 void Next(__m256& l1v, __m256& l2v, __m256& zv) {
        __m128 p0 = at, p1 = _mm_add_ps(p0, step), p2 = _mm_add_ps(p1, step),
               p3 = _mm_add_ps(p2, step), p4 = _mm_add_ps(p3, step), p5 = _mm_add_ps(p4, step),
               p6 = _mm_add_ps(p5, step), p7 = _mm_add_ps(p6, step);
        at = _mm_add_ps(p7, step);
        GatherSums(_mm256_set_m128(p4, p0), _mm256_set_m128(p5, p1), _mm256_set_m128(p6, p2),
                   _mm256_set_m128(p7, p3), l1v, l2v, zv);
    }
    PA_AVX2 float Lane(int i) const {
        alignas(16) float v[4];
        _mm_store_ps(v, at);
        return v[i];
    }
};

// What every group of eight of a triangle's spans uses, set up once.
struct Shade8Constants {
    bool depthTest, depthWrite;
    __m256 one, zero, iw0, iw1, iw2, f0, f1, f2, fogR, fogG, fogB, spanR, spanG, spanB;
    __m256i alpha, keyv, flat;
    PA_AVX2 Shade8Constants(const TriangleSetup& s, uint32_t key)
        : depthTest(s.depthTest),
          depthWrite(s.depthWrite),
          one(_mm256_set1_ps(1.0f)),
          zero(_mm256_setzero_ps()),
          iw0(_mm256_set1_ps(s.iw[0])),
          iw1(_mm256_set1_ps(s.iw[1])),
          iw2(_mm256_set1_ps(s.iw[2])),
          f0(_mm256_set1_ps(s.A[0][6])),
          f1(_mm256_set1_ps(s.A[1][6])),
          f2(_mm256_set1_ps(s.A[2][6])),
          fogR(_mm256_set1_ps(s.fogColor.r)),
          fogG(_mm256_set1_ps(s.fogColor.g)),
          fogB(_mm256_set1_ps(s.fogColor.b)),
          spanR(_mm256_set1_ps(s.flat.r - s.fogColor.r)),
          spanG(_mm256_set1_ps(s.flat.g - s.fogColor.g)),
          spanB(_mm256_set1_ps(s.flat.b - s.fogColor.b)),
          alpha(_mm256_set1_epi32(
              static_cast<int32_t>(static_cast<uint32_t>(ByteOf(s.flat.a)) << 24))),
          keyv(_mm256_set1_epi32(static_cast<int32_t>(key))),
          flat(_mm256_set1_epi32(static_cast<int32_t>(FlatBits(s)))) {}
};

// One group of eight pixels at out, depth and keys (keys: none when the op
// is drawn in order) with their sums l1v, l2v and zv. A part group (whole
// false) reads and writes the lanes of `lanes` alone.
template <bool kPerspective, bool kFog>
[[gnu::always_inline]] PA_AVX2 inline void Shade8(const Shade8Constants& c, Color32* out,
                                                  float* depth, uint32_t* keys, __m256 l1v,
                                                  __m256 l2v, __m256 zv, bool whole,
                                                  __m256i lanes) {
    const __m256 one = c.one, zero = c.zero;
    auto* dst = reinterpret_cast<__m256i*>(out);
    const __m256 stored = whole ? _mm256_loadu_ps(depth) : _mm256_maskload_ps(depth, lanes);
    __m256 pass = whole ? _mm256_castsi256_ps(_mm256_set1_epi32(-1)) : _mm256_castsi256_ps(lanes);
    if (c.depthTest) {
        const __m256 fail = _mm256_or_ps(
            _mm256_cmp_ps(zv, stored, _CMP_GT_OQ),
            _mm256_or_ps(_mm256_cmp_ps(zv, zero, _CMP_LT_OQ), _mm256_cmp_ps(zv, one, _CMP_GT_OQ)));
        pass = _mm256_andnot_ps(fail, pass);
        if (keys) {
            auto* at = reinterpret_cast<const int*>(keys);
            const __m256i storedKeys = whole
                                           ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at))
                                           : _mm256_maskload_epi32(at, lanes);
            const __m256 earlier = _mm256_castsi256_ps(_mm256_cmpgt_epi32(storedKeys, c.keyv));
            pass = _mm256_andnot_ps(_mm256_and_ps(_mm256_cmp_ps(zv, stored, _CMP_EQ_OQ), earlier), pass);
        }
    }
    const int passing = _mm256_movemask_ps(pass);
    if (passing == 0) return;
    __m256i colour = c.flat;
    if constexpr (kFog) {
        const __m256 l0v = _mm256_sub_ps(_mm256_sub_ps(one, l1v), l2v);
        __m256 f = _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(c.f0, l0v), _mm256_mul_ps(c.f1, l1v)),
                                 _mm256_mul_ps(c.f2, l2v));
        if constexpr (kPerspective) {
            const __m256 w = _mm256_add_ps(
                _mm256_add_ps(_mm256_mul_ps(l0v, c.iw0), _mm256_mul_ps(l1v, c.iw1)),
                _mm256_mul_ps(l2v, c.iw2));
            const __m256 q =
                _mm256_and_ps(_mm256_cmp_ps(w, zero, _CMP_NEQ_UQ), _mm256_div_ps(one, w));
            f = _mm256_mul_ps(f, q);
        }
        f = _mm256_min_ps(one, _mm256_max_ps(zero, f));
        const __m256i r = Bytes8(_mm256_add_ps(c.fogR, _mm256_mul_ps(c.spanR, f)));
        const __m256i g = Bytes8(_mm256_add_ps(c.fogG, _mm256_mul_ps(c.spanG, f)));
        const __m256i b = Bytes8(_mm256_add_ps(c.fogB, _mm256_mul_ps(c.spanB, f)));
        colour = _mm256_or_si256(_mm256_or_si256(r, _mm256_slli_epi32(g, 8)),
                                 _mm256_or_si256(_mm256_slli_epi32(b, 16), c.alpha));
    }
    const bool depthWrite = c.depthWrite;
    if (!whole) {
        const __m256i passMask = _mm256_castps_si256(pass);
        _mm256_maskstore_epi32(reinterpret_cast<int*>(out), passMask, colour);
        if (depthWrite) _mm256_maskstore_ps(depth, passMask, zv);
        if (depthWrite && keys) _mm256_maskstore_epi32(reinterpret_cast<int*>(keys), passMask, c.keyv);
        return;
    }
    if (passing == 255) {
        _mm256_storeu_si256(dst, colour);
        if (depthWrite) _mm256_storeu_ps(depth, zv);
        if (depthWrite && keys) _mm256_storeu_si256(reinterpret_cast<__m256i*>(keys), c.keyv);
        return;
    }
    const __m256i old = _mm256_loadu_si256(dst);
    _mm256_storeu_si256(dst, _mm256_castps_si256(_mm256_blendv_ps(
                                 _mm256_castsi256_ps(old), _mm256_castsi256_ps(colour), pass)));
    if (depthWrite) _mm256_storeu_ps(depth, _mm256_blendv_ps(stored, zv, pass));
    if (depthWrite && keys) {
        auto* keyDst = reinterpret_cast<__m256i*>(keys);
        const __m256 oldKeys = _mm256_castsi256_ps(_mm256_loadu_si256(keyDst));
        _mm256_storeu_si256(keyDst, _mm256_castps_si256(_mm256_blendv_ps(
                                        oldKeys, _mm256_castsi256_ps(c.keyv), pass)));
    }
}

// A row's groups from xs to xe (the last one a part group when under eight
// are left), with sums l1, l2 and z at xs; they are left at xe + 1.
template <bool kPerspective, bool kFog>
[[gnu::always_inline]] PA_AVX2 inline int Row8(const TriangleSetup& s, const Shade8Constants& c,
                                               Color32* out, float* depth, uint32_t* keys, int xs,
                                               int xe, float& l1, float& l2, float& z) {
    const float dz = s.dz;
    Sums3 sums{_mm_set_ps(0.0f, z, l2, l1), _mm_set_ps(0.0f, s.dz, s.d2, s.d1)};
    struct Tail {
        float l1, l2, z;
    } tail{l1, l2, z};
    const __m256i laneIndex = _mm256_set_epi32(7, 6, 5, 4, 3, 2, 1, 0);
    int x = xs;
    for (; x <= xe; x += 8) {
        // The last group of under eight reads and writes its lanes alone
        // (masked, so nothing past the row is touched); the sums the caller
        // gets back are those after its pixels, stepped one by one.
        const int count = std::min(8, xe - x + 1);
        const bool whole = count == 8;
        const __m256i lanes = _mm256_cmpgt_epi32(_mm256_set1_epi32(count), laneIndex);
        if (!whole) {
            __m128 after = sums.at;
            float zAfter = z;
            for (int i = 0; i < count; ++i) after = _mm_add_ps(after, sums.step), zAfter += dz;
            alignas(16) float v[4];
            _mm_store_ps(v, after);
            tail = kFog ? Tail{v[0], v[1], v[2]} : Tail{l1, l2, zAfter};
        }
        __m256 l1v = c.zero, l2v = c.zero, zv;
        if constexpr (kFog)
            sums.Next(l1v, l2v, zv);
        else
            zv = Sums8(z, dz);
        Shade8<kPerspective, kFog>(c, out + x, depth + x, keys ? keys + x : nullptr, l1v, l2v, zv,
                                   whole, lanes);
    }
    if (x > xe + 1) {  // ended on a part group
        l1 = tail.l1, l2 = tail.l2, z = tail.z;
        return xe + 1;
    }
    if constexpr (kFog) l1 = sums.Lane(0), l2 = sums.Lane(1), z = sums.Lane(2);
    return x;
}

// The sums of two rows of one triangle in one chain, row a in the low half
// and row b in the high one: every lane adds as the scalar loop does, and
// one add steps both rows.
struct Sums3Pair {
    __m256 at;
    const __m256 step;
    PA_AVX2 void Next(__m256& l1A, __m256& l2A, __m256& zA, __m256& l1B, __m256& l2B,
                      __m256& zB) {
        __m256 p0 = at, p1 = _mm256_add_ps(p0, step), p2 = _mm256_add_ps(p1, step),
               p3 = _mm256_add_ps(p2, step), p4 = _mm256_add_ps(p3, step),
               p5 = _mm256_add_ps(p4, step), p6 = _mm256_add_ps(p5, step),
               p7 = _mm256_add_ps(p6, step);
        at = _mm256_add_ps(p7, step);
        // Pixels i and i + 4 of one row side by side, as Sums3 has them.
        GatherSums(_mm256_permute2f128_ps(p0, p4, 0x20), _mm256_permute2f128_ps(p1, p5, 0x20),
               _mm256_permute2f128_ps(p2, p6, 0x20), _mm256_permute2f128_ps(p3, p7, 0x20), l1A,
               l2A, zA);
        GatherSums(_mm256_permute2f128_ps(p0, p4, 0x31), _mm256_permute2f128_ps(p1, p5, 0x31),
               _mm256_permute2f128_ps(p2, p6, 0x31), _mm256_permute2f128_ps(p3, p7, 0x31), l1B,
               l2B, zB);
    }
    PA_AVX2 float Lane(int i) const {
        alignas(32) float v[8];
        _mm256_store_ps(v, at);
        return v[i];
    }
};

// The depths alone of two rows in one chain (row a in lane 0, row b in
// lane 1), each lane stepped as the scalar loop steps its depth.
struct DepthsPair {
    __m128 at;
    const __m128 step;
    PA_AVX2 void Next(__m256& zA, __m256& zB) {
        const __m128 p0 = at, p1 = _mm_add_ps(p0, step), p2 = _mm_add_ps(p1, step),
                     p3 = _mm_add_ps(p2, step), p4 = _mm_add_ps(p3, step),
                     p5 = _mm_add_ps(p4, step), p6 = _mm_add_ps(p5, step),
                     p7 = _mm_add_ps(p6, step);
        at = _mm_add_ps(p7, step);
        // (a_i, a_i+1, b_i, b_i+1) for each pair of steps, then each row's four.
        const __m128 q0 = _mm_unpacklo_ps(p0, p1), q1 = _mm_unpacklo_ps(p2, p3),
                     q2 = _mm_unpacklo_ps(p4, p5), q3 = _mm_unpacklo_ps(p6, p7);
        zA = _mm256_set_m128(_mm_movelh_ps(q2, q3), _mm_movelh_ps(q0, q1));
        zB = _mm256_set_m128(_mm_movehl_ps(q3, q2), _mm_movehl_ps(q1, q0));
    }
    PA_AVX2 float Lane(int i) const {
        alignas(16) float v[4];
        _mm_store_ps(v, at);
        return v[i];
    }
};

template <bool kPerspective, bool kFog>
PA_AVX2 int Groups8(const TriangleSetup& s, Color32* out, float* depth, uint32_t* keys,
                    uint32_t key, int xs, int xe, float& l1, float& l2, float& z) {
    const Shade8Constants c(s, key);
    return Row8<kPerspective, kFog>(s, c, out, depth, keys, xs, xe, l1, l2, z);
}

// Whole groups of two rows in step, while both have one: each row's sums
// are a chain of dependent adds, and two rows' lanes side by side in one
// chain step both for the latency of one.
template <bool kPerspective, bool kFog>
[[gnu::always_inline]] PA_AVX2 inline void Pair8(const TriangleSetup& s, const Shade8Constants& c,
                                                 ShadedRow& a, ShadedRow& b) {
    const __m128 step = _mm_set_ps(0.0f, s.dz, s.d2, s.d1);
    Sums3Pair sums{_mm256_set_m128(_mm_set_ps(0.0f, b.z, b.l2, b.l1), _mm_set_ps(0.0f, a.z, a.l2, a.l1)),
                   _mm256_set_m128(step, step)};
    DepthsPair depths{_mm_set_ps(0.0f, 0.0f, b.z, a.z), _mm_set1_ps(s.dz)};
    int xA = a.xs, xB = b.xs;
    const __m256i none = _mm256_setzero_si256();
    for (; xA + 7 <= a.xe && xB + 7 <= b.xe; xA += 8, xB += 8) {
        __m256 l1A = c.zero, l2A = c.zero, zvA, l1B = c.zero, l2B = c.zero, zvB;
        if constexpr (kFog) {
            sums.Next(l1A, l2A, zvA, l1B, l2B, zvB);
        } else {
            depths.Next(zvA, zvB);
        }
        Shade8<kPerspective, kFog>(c, a.out + xA, a.depth + xA, a.keys ? a.keys + xA : nullptr,
                                   l1A, l2A, zvA, true, none);
        Shade8<kPerspective, kFog>(c, b.out + xB, b.depth + xB, b.keys ? b.keys + xB : nullptr,
                                   l1B, l2B, zvB, true, none);
    }
    if (xA == a.xs) return;  // no group in step
    a.xs = xA, b.xs = xB;
    if constexpr (kFog) {
        a.l1 = sums.Lane(0), a.l2 = sums.Lane(1), a.z = sums.Lane(2);
        b.l1 = sums.Lane(4), b.l2 = sums.Lane(5), b.z = sums.Lane(6);
    } else {
        a.z = depths.Lane(0), b.z = depths.Lane(1);
    }
}

// Every pixel of the rows: two at a time in step, then what each has left.
template <bool kPerspective, bool kFog>
PA_AVX2 void Rows8(const TriangleSetup& s, uint32_t key, ShadedRow* rows, int count) {
    const Shade8Constants c(s, key);
    for (int i = 0; i < count; i += 2) {
        const int end = std::min(count, i + 2);
        if (end - i == 2) Pair8<kPerspective, kFog>(s, c, rows[i], rows[i + 1]);
        for (int k = i; k < end; ++k) {
            ShadedRow& r = rows[k];
            if (r.xs <= r.xe)
                r.xs = Row8<kPerspective, kFog>(s, c, r.out, r.depth, r.keys, r.xs, r.xe, r.l1,
                                                r.l2, r.z);
        }
    }
}

// Found once at start-up: a test in a function's static would cost the
// short scans below a guard each.
const bool kHasAvx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();

bool HasAvx2() { return kHasAvx2; }

#endif

}  // namespace

int OpaqueShadedGroups(const TriangleSetup& s, Color32* out, float* depth, uint32_t* keys,
                       uint32_t key, int xs, int xe, float& l1, float& l2, float& z) {
    if (!OpaqueShadedGroupsApply(s) || xe - xs < 3) return xs;
    using Fn = int (*)(const TriangleSetup&, Color32*, float*, uint32_t*, uint32_t, int, int,
                       float&, float&, float&);
#if defined(PA_SHADED_AVX2)
    if (HasAvx2()) {
        const Fn wide = !s.fog ? Groups8<false, false>
                        : s.perspective ? Groups8<true, true> : Groups8<false, true>;
        xs = wide(s, out, depth, keys, key, xs, xe, l1, l2, z);
        if (xe - xs < 3) return xs;
    }
#endif
    const Fn four = !s.fog ? Groups<false, false>
                    : s.perspective ? Groups<true, true> : Groups<false, true>;
    return four(s, out, depth, keys, key, xs, xe, l1, l2, z);
}

void OpaqueShadedRows(const TriangleSetup& s, uint32_t key, ShadedRow* rows, int count) {
    if (!OpaqueShadedGroupsApply(s)) return;
#if defined(PA_SHADED_AVX2)
    if (HasAvx2()) {
        using Fn = void (*)(const TriangleSetup&, uint32_t, ShadedRow*, int);
        const Fn wide = !s.fog ? Rows8<false, false>
                        : s.perspective ? Rows8<true, true> : Rows8<false, true>;
        wide(s, key, rows, count);
        return;
    }
#endif
    for (int i = 0; i < count; ++i) {
        ShadedRow& r = rows[i];
        r.xs = OpaqueShadedGroups(s, r.out, r.depth, r.keys, key, r.xs, r.xe, r.l1, r.l2, r.z);
    }
}

#if defined(PA_SHADED_AVX2)
namespace {

// Sixteen depths a step, for spans of at least sixteen (a road or a floor
// behind what stands on it: whole spans are scanned when they are behind).
// The last step ends at xe, over depths already seen.
PA_AVX2 inline bool SixteenBelow(const float* depth, __m256 low) {
    const __m256 a = _mm256_cmp_ps(_mm256_loadu_ps(depth), low, _CMP_LT_OQ);
    const __m256 b = _mm256_cmp_ps(_mm256_loadu_ps(depth + 8), low, _CMP_LT_OQ);
    return _mm256_movemask_ps(_mm256_and_ps(a, b)) == 255;
}

PA_AVX2 bool AllDepthsBelow16(const float* depth, int xs, int xe, float zLow) {
    const __m256 low = _mm256_set1_ps(zLow);
    for (int x = xs; x + 15 < xe; x += 16)
        if (!SixteenBelow(depth + x, low)) return false;
    return SixteenBelow(depth + xe - 15, low);
}

// Eight depths a step for spans of eight to sixty-three, the last step
// again ending at xe.
PA_AVX2 inline bool EightBelow(const float* depth, __m256 low) {
    return _mm256_movemask_ps(_mm256_cmp_ps(_mm256_loadu_ps(depth), low, _CMP_LT_OQ)) == 255;
}

PA_AVX2 bool AllDepthsBelow8(const float* depth, int xs, int xe, float zLow) {
    const __m256 low = _mm256_set1_ps(zLow);
    for (int x = xs; x + 7 < xe; x += 8)
        if (!EightBelow(depth + x, low)) return false;
    return EightBelow(depth + xe - 7, low);
}

}  // namespace
#endif

bool AllDepthsBelow(const float* depth, int xs, int xe, float zLow) {
#if defined(PA_SHADED_AVX2)
    if (xe - xs >= 7 && HasAvx2())
        return xe - xs >= 63 ? AllDepthsBelow16(depth, xs, xe, zLow)
                             : AllDepthsBelow8(depth, xs, xe, zLow);
#endif
    const __m128 low = _mm_set1_ps(zLow);
    int x = xs;
    for (; x + 3 <= xe; x += 4)
        if (_mm_movemask_ps(_mm_cmplt_ps(_mm_loadu_ps(depth + x), low)) != 15) return false;
    for (; x <= xe; ++x)
        if (!(depth[x] < zLow)) return false;
    return true;
}

#else

bool AllDepthsBelow(const float* depth, int xs, int xe, float zLow) {
    for (int x = xs; x <= xe; ++x)
        if (!(depth[x] < zLow)) return false;
    return true;
}

void OpaqueShadedRows(const TriangleSetup&, uint32_t, ShadedRow*, int) {}

int OpaqueShadedGroups(const TriangleSetup&, Color32*, float*, uint32_t*, uint32_t, int xs, int,
                       float&, float&, float&) {
    return xs;
}

#endif

}  // namespace engine
