#pragma once
// A canvas roots a tree of UI elements. Canvas units: a screen-overlay
// canvas's world space is screen pixels (origin bottom-left) and one canvas
// unit is scaleFactor pixels; a screen-camera canvas sits planeDistance in
// front of its camera, scaled so it fills the view (with an orthographic size
// of screen height / 200, 100 canvas units make one world unit); a
// world-space canvas is placed by its Transform, one canvas unit being its
// localScale in world units.
#include <string>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"

namespace engine {

class Camera;
class CanvasScaler;
class RectTransform;
struct ScreenInfo;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Component {
    PA_TYPE(Canvas, Component)
  public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Handle<Camera> worldCamera;
    float planeDistance = 100.0f;
    int sortingOrder = 0;
    std::string sortingLayerName = "Default";
    float referencePixelsPerUnit = 100.0f;

    // No enabled canvas above it.
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // Drawn in screen pixels after the cameras (overlay, or camera mode without a camera).
    bool drawsAsOverlay() const;
    // The camera events and drawing use; none for overlay.
    const Camera* eventCamera() const;
    float scaleFactor() const { return scaleFactor_; }
    RectTransform* rectTransform() const;

    // Places a root screen canvas and sizes its rect from the screen.
    void UpdateRootTransform(const ScreenInfo& screen);

  private:
    float scaleFactor_ = 1.0f;
    // Its rect, its scaler and whether it is a root, looked up again only
    // when the hierarchy changed: every frame places every root canvas.
    void LookUp() const;
    mutable RectTransform* rect_ = nullptr;
    mutable CanvasScaler* scaler_ = nullptr;
    mutable bool root_ = true;
    mutable uint64_t lookedUpAt_ = 0;
};

}  // namespace engine
