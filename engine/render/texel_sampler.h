#pragma once
// Point and bilinear texture sampling for the rasteriser, clamp or repeat.
// The texture's pixels, size and modes are read once per triangle.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/render/texture.h"

namespace engine {

struct TexelSampler {
    const Color32* px = nullptr;
    int w = 0, h = 0;
    bool repeat = false, point = false;

    static TexelSampler For(const Texture2D& t) {
        return {t.pixels().data(), t.width(), t.height(), t.wrapMode == TextureWrapMode::Repeat,
                t.filterMode == FilterMode::Point};
    }

    inline int WrapX(int x) const { return Wrap(x, w); }
    inline int WrapY(int y) const { return Wrap(y, h); }
    inline int Wrap(int i, int n) const {
        if (repeat) {
            i %= n;
            return i < 0 ? i + n : i;
        }
        return i < 0 ? 0 : (i >= n ? n - 1 : i);
    }

    // Fixed point: fu, fv are texel coordinates (v down from the top row) in
    // 1/256 units; the result packs r, g, b, a into the bytes of a uint32.
    inline uint32_t SampleFixed(int fu, int fv) const {
        if (point) return Bits(px[WrapY(fv >> 8) * w + WrapX(fu >> 8)]);
        return Sample(BilinearFootprint(fu, fv));
    }

    // The bilinear footprint of a fixed-point sample: four texel indices and weights.
    struct Footprint {
        int i00, i10, i01, i11;
        uint32_t tx, ty;
    };
    inline Footprint BilinearFootprint(int fu, int fv) const {
        fu -= 128, fv -= 128;
        int x0 = fu >> 8, y0 = fv >> 8;
        int xa = WrapX(x0), xb = WrapX(x0 + 1), ya = WrapY(y0) * w, yb = WrapY(y0 + 1) * w;
        return {ya + xa,
                ya + xb,
                yb + xa,
                yb + xb,
                static_cast<uint32_t>(fu & 255),
                static_cast<uint32_t>(fv & 255)};
    }
    // Alpha of the bilinear sample alone, equal to the top byte of SampleFixed:
    // the packed lerp keeps its lanes apart, so one lane can be done by itself.
    inline uint32_t AlphaOf(const Footprint& f) const {
        auto lerp = [](uint32_t x, uint32_t y, uint32_t t) { return (x * (256 - t) + y * t) >> 8; };
        uint32_t top = lerp(px[f.i00].a, px[f.i10].a, f.tx);
        uint32_t bottom = lerp(px[f.i01].a, px[f.i11].a, f.tx);
        return lerp(top, bottom, f.ty);
    }
    inline uint32_t Sample(const Footprint& f) const {
        uint32_t top = Lerp(Bits(px[f.i00]), Bits(px[f.i10]), f.tx);
        uint32_t bottom = Lerp(Bits(px[f.i01]), Bits(px[f.i11]), f.tx);
        return Lerp(top, bottom, f.ty);
    }

    struct Rgba {
        float r, g, b, a;
    };
    // Float: u, v in texture units, v = 0 at the bottom.
    inline Rgba SampleFloat(float u, float v) const {
        float fx = u * static_cast<float>(w), fy = (1.0f - v) * static_cast<float>(h);
        if (!std::isfinite(fx) || !std::isfinite(fy)) return {0, 0, 0, 0};
        fx = std::clamp(fx, -1e6f, 1e6f);
        fy = std::clamp(fy, -1e6f, 1e6f);
        if (point) {
            int x = WrapX(static_cast<int>(std::floor(fx))),
                y = WrapY(static_cast<int>(std::floor(fy)));
            return Fetch(px[y * w + x]);
        }
        fx -= 0.5f, fy -= 0.5f;
        float x0f = std::floor(fx), y0f = std::floor(fy);
        float tx = fx - x0f, ty = fy - y0f;
        int x0 = static_cast<int>(x0f), y0 = static_cast<int>(y0f);
        int xa = WrapX(x0), xb = WrapX(x0 + 1);
        int ya = WrapY(y0), yb = WrapY(y0 + 1);
        const Color32 &c00 = px[ya * w + xa], &c10 = px[ya * w + xb], &c01 = px[yb * w + xa],
                      &c11 = px[yb * w + xb];
        float w00 = (1 - tx) * (1 - ty), w10 = tx * (1 - ty), w01 = (1 - tx) * ty, w11 = tx * ty;
        constexpr float k = 1.0f / 255.0f;
        return {(c00.r * w00 + c10.r * w10 + c01.r * w01 + c11.r * w11) * k,
                (c00.g * w00 + c10.g * w10 + c01.g * w01 + c11.g * w11) * k,
                (c00.b * w00 + c10.b * w10 + c01.b * w01 + c11.b * w11) * k,
                (c00.a * w00 + c10.a * w10 + c01.a * w01 + c11.a * w11) * k};
    }

    static inline Rgba Fetch(const Color32& c) {
        constexpr float k = 1.0f / 255.0f;
        return {c.r * k, c.g * k, c.b * k, c.a * k};
    }
    static inline uint32_t Bits(Color32 c) {
        if constexpr (std::endian::native == std::endian::little && sizeof(Color32) == 4) {
            uint32_t bits;  // r g b a in memory is this word: one load instead of four
            std::memcpy(&bits, &c, sizeof bits);
            return bits;
        } else {
            return static_cast<uint32_t>(c.r) | static_cast<uint32_t>(c.g) << 8 |
                   static_cast<uint32_t>(c.b) << 16 | static_cast<uint32_t>(c.a) << 24;
        }
    }
    // x + (y - x) * t / 256 on all four bytes at once.
    static inline uint32_t Lerp(uint32_t x, uint32_t y, uint32_t t) {
        uint32_t it = 256 - t;
        uint32_t rb = ((x & 0x00FF00FFu) * it + (y & 0x00FF00FFu) * t) >> 8;
        uint32_t ag = (((x >> 8) & 0x00FF00FFu) * it + ((y >> 8) & 0x00FF00FFu) * t) >> 8;
        return (rb & 0x00FF00FFu) | ((ag & 0x00FF00FFu) << 8);
    }
};

}  // namespace engine
