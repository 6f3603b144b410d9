/*
 * Turns a screen size into a canvas scale factor, either the fixed scaleFactor or a blend of the
 * screen's width and height ratios to the reference resolution. ScaleFor first compares its inputs
 * with those of the last good answer and returns that answer if none of them changed.
 */
#include "engine/ui/canvas_scaler.h"

#include <cmath>
#include <cstring>

#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/log/log.h"

namespace engine {

template <>
struct EnumNames<ScaleMode> {
    static const std::vector<std::pair<const char*, ScaleMode>>& Table() {
        static const std::vector<std::pair<const char*, ScaleMode>> t = {
            {"ConstantPixelSize", ScaleMode::ConstantPixelSize},
            {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}};
        return t;
    }
};
template <>
struct EnumNames<ScreenMatchMode> {
    static const std::vector<std::pair<const char*, ScreenMatchMode>>& Table() {
        static const std::vector<std::pair<const char*, ScreenMatchMode>> t = {
            {"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight}};
        return t;
    }
};

namespace {
template <typename V>
bool SameBits(const V& a, const V& b) {
    // Compares representations, not values: a NaN setting matches itself, while 0 and -0 differ,
    // which costs no more than a recomputation.
    return std::memcmp(&a, &b, sizeof a) == 0;
}
}  // namespace

PA_DEFINE_TYPE(CanvasScaler, "CanvasScaler", "engine.CanvasScaler") {
    b.Field("uiScaleMode", &CanvasScaler::uiScaleMode);
    b.Field("scaleFactor", &CanvasScaler::scaleFactor);
    b.Field("referenceResolution", &CanvasScaler::referenceResolution);
    b.Field("screenMatchMode", &CanvasScaler::screenMatchMode);
    b.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    b.Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
}

float CanvasScaler::ScaleFor(Vector2 screen) const {
    if (hasLast_ && last_.mode == uiScaleMode && SameBits(last_.scaleFactor, scaleFactor) &&
        SameBits(last_.reference, referenceResolution) && SameBits(last_.match, matchWidthOrHeight) &&
        SameBits(last_.screen, screen))
        return last_.scale;
    float scale = 1.0f;
    if (uiScaleMode == ScaleMode::ScaleWithScreenSize) {
        // The negated comparisons refuse NaN along with zero and negatives, before the divisions
        // and logarithms.
        if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0) || !(screen.x > 0) ||
            !(screen.y > 0)) {
            Log::Warning(Concat("CanvasScaler on ", ToString(),
                                ": reference resolution and screen must be positive"));
            return 1.0f;
        }
        // Blending logarithms weights the ratios geometrically: 1600 by 600 against 800 by 600
        // gives logW 1 and logH 0, so a match of 0.5 yields 2^0.5, about 1.41, not 1.5.
        float logW = std::log2(screen.x / referenceResolution.x);
        float logH = std::log2(screen.y / referenceResolution.y);
        // fmax returns its other operand for NaN, so a NaN match counts as 0, the width.
        float match = std::fmin(std::fmax(matchWidthOrHeight, 0.0f), 1.0f);
        scale = std::exp2(logW + (logH - logW) * match);
    } else {
        scale = scaleFactor;
    }
    // Also catches a fixed scaleFactor of zero, below zero or NaN, and a ratio that overflowed.
    if (!(scale > 0) || !std::isfinite(scale)) {
        Log::Warning(Concat("CanvasScaler on ", ToString(), ": scale factor must be positive"));
        return 1.0f;
    }
    // Only good answers are kept: bad settings warn at every call.
    last_ = {uiScaleMode, scaleFactor, referenceResolution, matchWidthOrHeight, screen, scale};
    hasLast_ = true;
    return scale;
}

}  // namespace engine
