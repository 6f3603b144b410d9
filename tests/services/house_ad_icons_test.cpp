// The local catalogue's icons are made by this generator. Run with
// PA_WRITE_HOUSE_AD_ICONS=1 to write them into content/resources/house_ads.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/render/texture.h"

namespace services {
namespace {

constexpr int kSize = 32;

engine::Texture2D MakeIcon(int index) {
    engine::Texture2D t(kSize, kSize);
    const engine::Color32 back[] = {{30, 40, 60, 255}, {250, 245, 230, 255}, {20, 90, 110, 255}};
    const engine::Color32 fore[] = {{90, 200, 80, 255}, {220, 60, 160, 255}, {250, 160, 40, 255}};
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // 15.5 is the middle of pixels 0 to 31, so offsets run from -15.5 to 15.5 and the
            // shapes come out symmetric.
            float dx = x - 15.5f, dy = y - 15.5f;
            bool inside = false;
            if (index == 0) inside = std::sqrt(dx * dx + dy * dy) < 11.0f;           // a ball
            if (index == 1) inside = std::abs(dx) < 10 && std::abs(dy) < 10;         // a tile
            // Integer division makes bands six rows high and fills the odd ones: rows 6 to 11, 18
            // to 23, and 30 to 31. The half width shrinks with y, from 12 at row 6 to 4 at row 30.
            if (index == 2) inside = (y / 6) % 2 == 1 && std::abs(dx) < 14 - y / 3;  // a stack
            t.SetPixel(x, y, inside ? fore[index] : back[index]);
        }
    return t;
}

// The order must match the index in MakeIcon: ball, tile, stack.
const char* kFiles[] = {"dino_dash.png", "paint_flow.png", "stack_tower.png"};

std::string Path(int index) {
    return std::string(PA_SOURCE_DIR) + "/content/resources/house_ads/" + kFiles[index];
}

TEST(HouseAdIcons, TheShippedIconsAreTheGeneratedOnes) {
    for (int i = 0; i < 3; ++i) {
        engine::Texture2D icon = MakeIcon(i);
        // Presence alone counts, so even a value of 0 rewrites the files. The fresh file is then
        // read back and compared like a shipped one.
        if (std::getenv("PA_WRITE_HOUSE_AD_ICONS")) {
            ASSERT_TRUE(icon.SavePng(Path(i)));
        }
        std::ifstream in(Path(i), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        std::string s = bytes.str();
        auto shipped = engine::Texture2D::Decode(std::vector<uint8_t>(s.begin(), s.end()));
        ASSERT_TRUE(shipped) << kFiles[i];
        ASSERT_EQ(shipped->width(), kSize);
        // Decoded pixels are compared, not file bytes, so a different PNG compression still
        // passes.
        EXPECT_TRUE(shipped->pixels() == icon.pixels()) << kFiles[i];
    }
}

}  // namespace
}  // namespace services
