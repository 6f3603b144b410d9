#pragma once
// Chooses a screen canvas's scale factor.
#include "engine/core/object.h"
#include "engine/math/vector.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
enum class ScreenMatchMode { MatchWidthOrHeight = 0 };

class CanvasScaler : public Component {
    PA_TYPE(CanvasScaler, Component)
  public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    Vector2 referenceResolution{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;  // 0 width, 1 height, log-blended between
    float referencePixelsPerUnit = 100.0f;

    // The scale for a screen of this size; bad settings give 1 (logged).
    float ScaleFor(Vector2 screenSize) const;

  private:
    // The last good answer and what it was computed from: every frame asks
    // again with the same settings and screen.
    struct Asked {
        ScaleMode mode;
        float scaleFactor;
        Vector2 reference;
        float match;
        Vector2 screen;
        float scale;
    };
    mutable Asked last_{};
    mutable bool hasLast_ = false;
};

}  // namespace engine
