#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "engine/render/triangle_setup.h"

namespace engine {
namespace {

// Vertex coordinates are rounded to sub-pixels as std::llround does, halves
// away from zero: values next to every half, tiny ones, both signs, the
// largest a vertex may have, and random bit patterns in range.
TEST(RoundToNearestAway, IsLlroundOverTheVertexRange) {
    std::vector<float> values = {0.0f, -0.0f, 0.5f, -0.5f, 1.5f, -1.5f, 2.5f, -2.5f,
                                 1e-30f, -1e-30f, 0.49999997f, -0.49999997f, 268435440.0f,
                                 -268435440.0f, 8388607.5f, -8388607.5f, 4194303.75f};
    for (float v : {0.5f, 1.5f, 2.5f, 1000.5f, 65535.5f, 4194303.5f, 8388607.5f}) {
        values.push_back(std::nextafter(v, 0.0f)), values.push_back(std::nextafter(v, 1e9f));
        values.push_back(-std::nextafter(v, 0.0f)), values.push_back(-std::nextafter(v, 1e9f));
    }
    std::mt19937 random(5);
    for (int i = 0; i < 200000; ++i) {
        uint32_t bits = static_cast<uint32_t>(random());
        float v;
        std::memcpy(&v, &bits, sizeof v);
        if (std::isfinite(v) && std::fabs(v) < 268435456.0f) values.push_back(v);
    }
    for (float v : values) ASSERT_EQ(RoundToNearestAway(v), std::llround(v)) << v;
}

}  // namespace
}  // namespace engine
