#include <gtest/gtest.h>

#include <random>

#include "engine/render/rasterizer.h"

namespace engine {
namespace {

RasterVertex At(float x, float y, float z, Color c) {
    RasterVertex v;
    v.x = x, v.y = y, v.z = z, v.color = c;
    return v;
}

// Clears of colour and depth fill exactly their rectangles, of every width
// (the wide fills' steps and tails): a depth cleared to "far" shows a
// farther triangle drawn after it there and nowhere else.
TEST(RasterizerClears, FillExactlyTheirRectangles) {
    constexpr int kW = 203, kH = 37;
    std::mt19937 random(3);
    Rasterizer raster;
    Texture2D image(kW, kH);
    RasterState opaque;
    opaque.blend = false, opaque.depthTest = opaque.depthWrite = true;
    const Color red(1, 0, 0, 1), green(0, 1, 0, 1), blue(0, 0, 1, 1);
    auto cover = [&](float z, Color c) {  // the whole image at depth z
        raster.DrawTriangle(opaque, At(-1, -1, z, c), At(3 * kW, -1, z, c), At(-1, 3 * kH, z, c));
    };
    for (int t = 0; t < 200; ++t) {
        const int x0 = static_cast<int>(random() % kW), y0 = static_cast<int>(random() % kH);
        const int x1 = x0 + 1 + static_cast<int>(random() % static_cast<unsigned>(kW - x0));
        const int y1 = y0 + 1 + static_cast<int>(random() % static_cast<unsigned>(kH - y0));
        const bool depth = t % 2 == 1;
        raster.Begin(image);
        raster.ClearColor(Color::black, 0, 0, kW, kH);
        if (depth) {
            cover(0.5f, red);
            raster.ClearDepth(x0, y0, x1, y1);
            cover(0.7f, green);  // passes only where the depth was cleared
        } else {
            raster.ClearColor(blue, x0, y0, x1, y1);
        }
        raster.Flush();
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const bool inside = x >= x0 && x < x1 && y >= y0 && y < y1;
                const Color32 expected = depth ? Color32(inside ? green : red)
                                               : Color32(inside ? blue : Color::black);
                ASSERT_EQ(image.pixels()[static_cast<size_t>(y * kW + x)], expected)
                    << "rectangle " << x0 << "," << y0 << " " << x1 << "," << y1 << " at " << x << "," << y;
            }
    }
}

}  // namespace
}  // namespace engine
