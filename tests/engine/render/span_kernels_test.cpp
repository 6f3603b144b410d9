#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/render/blend_span_simd.h"
#include "engine/render/rasterizer.h"

namespace engine {
namespace {

// Draws with the given kernels for the scope, then goes back to the widest.
struct KernelsInUse {
    explicit KernelsInUse(SpanKernels k) { UseSpanKernels(k); }
    ~KernelsInUse() { UseSpanKernels(WidestSpanKernels()); }
};

// A texture of random texels with runs of clear and opaque ones, as sprites have.
std::shared_ptr<Texture2D> SpriteLikeTexture(std::mt19937& random, int w, int h) {
    auto t = std::make_shared<Texture2D>(w, h);
    std::uniform_int_distribution<int> byte(0, 255), kind(0, 3);
    for (Color32& c : t->pixels()) {
        const int k = kind(random);
        c = Color32(static_cast<uint8_t>(byte(random)), static_cast<uint8_t>(byte(random)),
                    static_cast<uint8_t>(byte(random)),
                    static_cast<uint8_t>(k == 0 ? 0 : k == 1 ? 255 : byte(random)));
    }
    return t;
}

// A frame of random quads and triangles: unrotated sprites at many scales
// (texture edges clamped, spans of every length, ending at the image's right
// edge), rotated ones, one-colour fills, tints of every alpha, clips, and
// depth tests against an opaque triangle that wrote depth.
std::vector<Color32> DrawFrame(unsigned seed, bool cache, int frames = 1) {
    constexpr int kW = 203, kH = 97;  // not a multiple of the group widths
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f), pos(-30.0f, 230.0f);
    std::vector<std::shared_ptr<Texture2D>> textures;
    for (int i = 0; i < 8; ++i)
        textures.push_back(SpriteLikeTexture(random, 1 + 5 * i + (i >= 5 ? 60 : 0), 1 + 3 * i));
    textures[6]->filterMode = textures[7]->filterMode = FilterMode::Point;
    Texture2D target(kW, kH);
    Rasterizer raster;
    raster.sampleCache().set_enabled(cache);
    std::vector<Color32> picture;
    const unsigned sceneSeed = seed * 7919u + 1;
    for (int f = 0; f < frames; ++f) {
        std::mt19937 scene(sceneSeed);  // the same scene every frame
        raster.Begin(target);
        raster.ClearColor(Color(0.2f, 0.4f, 0.6f, 1), 0, 0, kW, kH);
        auto colour = [&] { return Color(unit(scene), unit(scene), unit(scene), unit(scene)); };
        auto vertex = [&](float x, float y, float u, float v, Color c, float z) {
            RasterVertex r;
            r.x = x, r.y = y, r.u = u, r.v = v, r.color = c, r.z = z;
            return r;
        };
        // An opaque triangle that writes depth, for the depth-tested items.
        RasterState opaque;
        opaque.blend = false, opaque.depthTest = opaque.depthWrite = true;
        raster.DrawTriangle(opaque, vertex(10, 5, 0, 0, Color::red, 0.4f),
                            vertex(150, 20, 0, 0, Color::red, 0.4f),
                            vertex(60, 90, 0, 0, Color::red, 0.4f));
        for (int i = 0; i < 60; ++i) {
            RasterState st;
            const int kind = static_cast<int>(scene() % 4);
            st.texture = kind == 3 ? nullptr : textures[scene() % textures.size()].get();
            st.depthTest = scene() % 3 == 0;
            if (scene() % 4 == 0) st.clipX0 = 20, st.clipX1 = 180, st.clipY0 = 10, st.clipY1 = 80;
            const float z = scene() % 2 ? 0.3f : 0.6f;  // in front of or behind the opaque one
            const Color c = scene() % 5 == 0 ? Color::white : colour();
            float x0 = pos(scene), y0 = pos(scene) * 0.5f;
            float w = 1 + unit(scene) * 120, h = 1 + unit(scene) * 60;
            if (i % 10 == 0) x0 = kW - w * 0.5f;  // spans that end at the right edge
            // Texture coordinates, sometimes past the edges (clamped).
            float u0 = unit(scene) * 0.3f - 0.15f, u1 = 0.85f + unit(scene) * 0.3f;
            float v0 = unit(scene) * 0.2f, v1 = 1.0f - unit(scene) * 0.2f;
            RasterVertex a = vertex(x0, y0, u0, v1, c, z), b = vertex(x0 + w, y0, u1, v1, c, z),
                         d = vertex(x0 + w, y0 + h, u1, v0, c, z), e = vertex(x0, y0 + h, u0, v0, c, z);
            if (kind == 2) {  // rotated: v changes along rows
                b.y += h * 0.3f, d.y += h * 0.3f, a.x += w * 0.2f, e.x -= w * 0.2f;
            }
            raster.DrawTriangle(st, a, b, d);
            raster.DrawTriangle(st, a, d, e);
        }
        raster.Flush();
        picture = target.pixels();
    }
    return picture;
}

// Every kernel width draws every pixel the same, with the sample cache
// (samples taken in one frame, blended in the next) and without.
TEST(SpanKernels, EveryWidthDrawsTheSamePicture) {
    const SpanKernels widest = WidestSpanKernels();
    for (unsigned seed = 1; seed <= 12; ++seed)
        for (bool cache : {false, true}) {
            std::vector<Color32> scalar;
            {
                KernelsInUse use(SpanKernels::Scalar);
                scalar = DrawFrame(seed, cache, cache ? 2 : 1);
            }
            for (SpanKernels k : {SpanKernels::Sse2, SpanKernels::Avx2}) {
                if (k > widest) continue;
                KernelsInUse use(k);
                const std::vector<Color32> wide = DrawFrame(seed, cache, cache ? 2 : 1);
                ASSERT_EQ(wide.size(), scalar.size());
                for (size_t p = 0; p < wide.size(); ++p)
                    ASSERT_EQ(wide[p], scalar[p]) << "seed " << seed << " cache " << cache
                                                  << " kernels " << static_cast<int>(k)
                                                  << " pixel " << p % 203 << ", " << p / 203;
            }
        }
}

TEST(SpanKernels, TheWidestAreInUseAndNoneWiderCanBeAskedFor) {
    EXPECT_EQ(ActiveSpanKernels(), WidestSpanKernels());
    {
        KernelsInUse use(SpanKernels::Avx2);
        EXPECT_EQ(ActiveSpanKernels(), WidestSpanKernels());
    }
    KernelsInUse use(SpanKernels::Scalar);
    EXPECT_EQ(ActiveSpanKernels(), SpanKernels::Scalar);
}

}  // namespace
}  // namespace engine
