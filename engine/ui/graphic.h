#pragma once
// The base of everything a canvas draws and raycasts against. Geometry is
// produced in the RectTransform's local units; the canvas maps it to the
// screen or the world.
#include <vector>

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/render/draw_list.h"
#include "engine/ui/ui_mesh.h"

namespace engine {

class Camera;
class Canvas;
class ICanvasRaycastFilter;
class RectTransform;

class Graphic : public Component {
    PA_TYPE(Graphic, Component)
  public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // The nearest enabled canvas at or above the object.
    Canvas* canvas() const;

    // Local geometry; the default fills the rect with the colour.
    virtual void OnPopulateMesh(UiMesh& mesh) const;
    virtual TexturePtr mainTexture() const { return nullptr; }
    // Appends its triangles mapped through toWorld, colours multiplied by `multiply`.
    virtual void FillDrawItem(DrawItem& item, const Matrix4x4& toWorld, Color multiply) const;
    // The raycast-filter hook: every filter on the object and above must
    // accept the point. Not virtual: the filters are all it asks, so a
    // graphic with none accepts every point (a kept raycast relies on it).
    bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;
    bool hasRaycastFilters() const { return !Filters().empty(); }
    virtual void SetNativeSize() {}

    // Transition colours, applied at once and multiplied into what is drawn.
    void CrossFadeColor(Color target) { tint_ = target; }
    void CrossFadeAlpha(float alpha) { tintAlpha_ = alpha; }
    Color tint() const { return {tint_.r, tint_.g, tint_.b, tint_.a * tintAlpha_}; }

  private:
    const std::vector<const ICanvasRaycastFilter*>& Filters() const;
    Color tint_{1, 1, 1, 1};
    float tintAlpha_ = 1.0f;
    // The canvas found, kept while the hierarchy stands still.
    mutable Canvas* canvas_ = nullptr;
    mutable uint64_t canvasAt_ = 0;
    // The raycast filters that apply, in the order they are asked; which
    // components are enabled filters changes only with the hierarchy.
    mutable std::vector<const ICanvasRaycastFilter*> filters_;
    mutable uint64_t filtersAt_ = 0;
};

}  // namespace engine
