/*
 * Does colour arithmetic in floats and converts to and from bytes and hue, saturation and value.
 * The two colour types convert into each other implicitly, so either can be passed where the other
 * is expected. Color does not limit its channels; clamping happens on the way to Color32. The
 * constructor from Color32 and the named constants are defined after the classes, because they
 * need complete types.
 */
#pragma once
// Colours: float RGBA for arithmetic, Color32 for storage and pixels.
#include <cmath>
#include <cstdint>

#include "engine/math/mathf.h"

namespace engine {

struct Color32;

// A default Color is fully transparent, while one built from three channels is opaque. The
// operators treat alpha like any other channel, so white + white has alpha 2.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color(const Color32& c);

    static const Color red, green, blue, white, black, yellow, cyan, magenta, gray, grey, clear;

    friend constexpr Color operator+(Color x, Color y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend constexpr Color operator-(Color x, Color y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    friend constexpr Color operator*(Color x, Color y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend constexpr Color operator*(Color x, float d) {
        return {x.r * d, x.g * d, x.b * d, x.a * d};
    }
    friend constexpr Color operator*(float d, Color x) { return x * d; }
    friend constexpr Color operator/(Color x, float d) {
        return {x.r / d, x.g / d, x.b / d, x.a / d};
    }
    friend constexpr bool operator==(Color x, Color y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    }

    static Color LerpUnclamped(Color x, Color y, float t) { return x + (y - x) * t; }
    // Holds t to [0, 1], so the result stays between x and y; LerpUnclamped extrapolates.
    static Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }

    // h is a fraction of a turn and wraps, so 1 is red again; alpha is 1.
    static Color HSVToRGB(float h, float s, float v) {
        h = Mathf::Repeat(h, 1.0f);
        if (s <= 0.0f) return {v, v, v};
        float h6 = h * 6.0f;
        float sector = std::floor(h6);
        // f is the position within the sector; q falls and t rises as it grows. For h 0.25 with s
        // and v 1, h6 is 1.5, so sector is 1, f and q are 0.5 and p is 0, giving (0.5, 1, 0).
        float f = h6 - sector;
        float p = v * (1.0f - s);
        float q = v * (1.0f - s * f);
        float t = v * (1.0f - s * (1.0f - f));
        // A tiny negative h can round to exactly 1 in Repeat, making sector 6; the modulus brings
        // it back to 0, red.
        switch (Mathf::PositiveMod(Mathf::FloorToInt(sector), 6)) {
            case 0:
                return {v, t, p};
            case 1:
                return {q, v, p};
            case 2:
                return {p, v, t};
            case 3:
                return {p, q, v};
            case 4:
                return {t, p, v};
            default:
                return {v, p, q};
        }
    }

    // h in [0, 1); a grey has h = 0 and s = 0.
    static void RGBToHSV(Color rgb, float& h, float& s, float& v) {
        float mx = std::fmax(rgb.r, std::fmax(rgb.g, rgb.b));
        float mn = std::fmin(rgb.r, std::fmin(rgb.g, rgb.b));
        float delta = mx - mn;
        v = mx;
        s = mx > 0.0f ? delta / mx : 0.0f;
        if (delta <= 0.0f) {
            h = 0.0f;
            return;
        }
        // Hue in sixths of a turn, offset by the strongest channel. (0.5, 1, 0) gives -0.5 + 2 =
        // 1.5, so h is 0.25. Magenta gives -1, which becomes -1/6 and wraps to 5/6.
        float sixths;
        if (mx == rgb.r)
            sixths = (rgb.g - rgb.b) / delta;
        else if (mx == rgb.g)
            sixths = (rgb.b - rgb.r) / delta + 2.0f;
        else
            sixths = (rgb.r - rgb.g) / delta + 4.0f;
        h = sixths / 6.0f;
        if (h < 0.0f) h += 1.0f;
        if (h >= 1.0f) h = 0.0f;  // -tiny + 1 rounds up to 1
    }
};

struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}
    // Each channel is clamped to [0, 1] and rounded to the nearest step; NaN gives 0.
    Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

    friend constexpr bool operator==(Color32 x, Color32 y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    }

  private:
    static uint8_t ToByte(float f) {
        // Clamping first keeps the result in 0 to 255, so the cast cannot wrap. Ties go to even:
        // 0.5 gives 127.5, then 128.
        return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(f) * 255.0f));
    }
};

// Dividing by 255 maps 255 to exactly 1, and converting back restores the same byte.
constexpr Color::Color(const Color32& c)
    : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

// inline lets each source file that includes the header share one definition of these constants.
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
// The warm yellow, not pure (1, 1, 0).
inline constexpr Color Color::yellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace engine
