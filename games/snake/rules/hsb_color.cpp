/*
 * Converts colours between RGB and HSB and blends them in HSB, passing alpha through unchanged in
 * the conversions. Hue is stored as a fraction from 0 to 1 and turned into degrees for the
 * arithmetic.
 */
#include "games/snake/rules/hsb_color.h"

#include <algorithm>
#include <sstream>

namespace snake {

engine::Color HSBColor::ToColor(const HSBColor& hsb) {
    float r = hsb.b, g = hsb.b, bl = hsb.b;
    // Without saturation all three channels equal the brightness. Otherwise the hue picks one of
    // six 60-degree sectors: h = 0.25 with s and b at 1 is 90 degrees, giving r = 0.5, g = 1 and
    // blue 0.
    if (hsb.s != 0) {
        float max = hsb.b;
        float dif = hsb.b * hsb.s;
        float min = hsb.b - dif;
        float H = hsb.h * 360.0f;
        if (H < 60) { r = max; g = min + H * dif / 60; bl = min; }
        else if (H < 120) { r = min + (120 - H) * dif / 60; g = max; bl = min; }
        else if (H < 180) { r = min; g = max; bl = min + (H - 120) * dif / 60; }
        else if (H < 240) { r = min; g = min + (240 - H) * dif / 60; bl = max; }
        else if (H < 300) { r = min + (H - 240) * dif / 60; g = min; bl = max; }
        else if (H <= 360) { r = max; g = min; bl = min + (360 - H) * dif / 60; }
        else { r = g = bl = 0; }
    }
    return engine::Color{std::clamp(r, 0.0f, 1.0f), std::clamp(g, 0.0f, 1.0f), std::clamp(bl, 0.0f, 1.0f), hsb.a};
}

HSBColor HSBColor::FromColor(engine::Color c) {
    HSBColor out(0, 0, 0, c.a);
    float max = std::max({c.r, c.g, c.b});
    float min = std::min({c.r, c.g, c.b});
    // Black keeps zero hue and saturation, and returning here avoids dividing by a zero maximum
    // below.
    if (max <= 0) return out;
    float dif = max - min;
    if (max > min) {
        float hue;
        if (c.g == max) hue = 60 * (c.b - c.r) / dif + 120;
        else if (c.b == max) hue = 60 * (c.r - c.g) / dif + 240;
        else hue = 60 * (c.g - c.b) / dif + (c.b > c.g ? 360 : 0);
        if (hue < 0) hue += 360;
        out.h = hue / 360;
    }
    out.s = dif / max;
    out.b = max;
    return out;
}

HSBColor HSBColor::Lerp(const HSBColor& a, const HSBColor& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float h, s;
    // Black has no meaningful hue or saturation, so the other colour's are used and only
    // brightness and alpha fade. A grey likewise borrows the other's hue.
    if (a.b == 0) {
        h = b.h;
        s = b.s;
    } else if (b.b == 0) {
        h = a.h;
        s = a.s;
    } else {
        if (a.s == 0) h = b.h;
        else if (b.s == 0) h = a.h;
        else {
            float from = a.h * 360, to = b.h * 360;
            // Takes the shorter way round the circle: from 324 to 36 degrees the difference of
            // -288 becomes +72, so t = 0.75 gives 378, wrapped to 18.
            float delta = to - from;
            while (delta > 180) delta -= 360;
            while (delta < -180) delta += 360;
            float angle = from + delta * t;
            while (angle < 0) angle += 360;
            while (angle > 360) angle -= 360;
            h = angle / 360;
        }
        s = a.s + (b.s - a.s) * t;
    }
    return HSBColor(h, s, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

std::string HSBColor::ToString() const {
    std::ostringstream o;
    o << "H:" << h << " S:" << s << " B:" << b;
    return o.str();
}

}  // namespace snake
