#include <gtest/gtest.h>

#include <set>

#include "engine/render/rasterizer.h"

namespace engine {
namespace {

// The digest of a recorded frame: the same recording gives the same digest,
// and a change of any one value of one vertex (a position by one sub-pixel,
// the others by a little) or of a state flag gives another, every one of
// them distinct: the values lie all over the triangle's set-up.
TEST(RasterizerDigest, SeesEveryChangeOfARecordedTriangle) {
    Texture2D image(64, 48);
    constexpr int kValues = 11;  // x y z invW r g b a u v fog
    auto digest = [&](int vertex, int value, float by) {
        Rasterizer raster;
        raster.Begin(image);
        raster.ClearColor(Color::black, 0, 0, 64, 48);
        for (int t = 0; t < 5; ++t) {
            RasterState st;
            st.blend = t % 2 == 0, st.depthTest = st.depthWrite = t % 2 == 1;
            st.perspective = st.fog = t == 3;
            RasterVertex v[3];
            for (int k = 0; k < 3; ++k) {
                v[k].x = 3.0f + 17.0f * static_cast<float>(k + t);
                v[k].y = 2.0f + 11.0f * static_cast<float>((k * 2 + t) % 4);
                v[k].z = 0.25f + 0.125f * static_cast<float>(k), v[k].invW = 0.5f + static_cast<float>(k);
                v[k].color = Color(0.5f, 0.25f, 0.75f, 1.0f);
                v[k].u = 0.25f * static_cast<float>(k), v[k].v = 0.5f, v[k].fog = 0.5f;
            }
            if (t == 3 && vertex >= 0) {
                RasterVertex& r = v[vertex];
                float* values[kValues] = {&r.x, &r.y, &r.z, &r.invW, &r.color.r, &r.color.g,
                                          &r.color.b, &r.color.a, &r.u, &r.v, &r.fog};
                if (value < kValues) *values[value] += by;
                else st.depthTest = !st.depthTest;
            }
            raster.DrawTriangle(st, v[0], v[1], v[2]);
        }
        return raster.recordedDigest();
    };
    const uint64_t base = digest(-1, 0, 0);
    EXPECT_EQ(digest(-1, 0, 0), base);
    std::set<uint64_t> seen{base};
    for (int vertex = 0; vertex < 3; ++vertex)
        for (int value = 0; value <= kValues; ++value)
            for (float by : {1.0f / 256.0f, -1.0f / 128.0f}) {
                if (value == kValues && (vertex > 0 || by < 0)) continue;  // the flag: once
                EXPECT_TRUE(seen.insert(digest(vertex, value, by)).second)
                    << "vertex " << vertex << " value " << value << " by " << by;
            }
}

}  // namespace
}  // namespace engine
