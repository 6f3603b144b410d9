#pragma once
// The HSB (HSV) colour model with hue as a fraction of a turn; the block
// colours follow their value through it.
#include <string>

#include "engine/math/color.h"

namespace snake {

struct HSBColor {
    float h = 0, s = 0, b = 0, a = 1;

    HSBColor() = default;
    HSBColor(float h_, float s_, float b_, float a_ = 1) : h(h_), s(s_), b(b_), a(a_) {}
    explicit HSBColor(engine::Color c) { *this = FromColor(c); }

    static HSBColor FromColor(engine::Color c);
    static engine::Color ToColor(const HSBColor& hsb);
    engine::Color ToColor() const { return ToColor(*this); }
    static HSBColor Lerp(const HSBColor& a, const HSBColor& b, float t);
    std::string ToString() const;
    static void Test() {}
};

}  // namespace snake
