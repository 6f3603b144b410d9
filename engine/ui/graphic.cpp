/*
 * Gives UI graphics their default mesh, its mapping into a draw item, and the lookups that depend
 * on the parents above them. FillDrawItem calls the virtual OnPopulateMesh, so a subclass can
 * replace the geometry alone and keep the mapping. The canvas and filter lookups each walk up the
 * parents once, then reuse the result until the hierarchy count changes.
 */
#include "engine/ui/graphic.h"

#include "engine/core/change_epochs.h"
#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/raycast_filter.h"
#include "engine/ui/rect_transform.h"

namespace engine {

PA_DEFINE_TYPE(Graphic, "Graphic", "engine.Graphic") {
    b.Field("color", &Graphic::color, true);
    b.Field("raycastTarget", &Graphic::raycastTarget);
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const {
    const uint64_t now = epochs::Hierarchy();
    // A null result is kept too. The raw pointer is only good if destroying, enabling or
    // reparenting moves the count.
    if (canvasAt_ == now) return canvas_;
    canvas_ = nullptr;
    // The break leaves only the component loop; the test of canvas_ ends the walk upward.
    for (GameObject* g = gameObject(); g && !canvas_; g = g->parent())
        for (auto& c : g->components())
            if (!c->destroyed() && c->enabled() && c->Type().IsA(Canvas::StaticType())) {
                canvas_ = static_cast<Canvas*>(c.get());
                break;
            }
    canvasAt_ = now;
    return canvas_;
}

void Graphic::OnPopulateMesh(UiMesh& mesh) const {
    RectTransform* rt = rectTransform();
    // No rect means an empty mesh, which FillDrawItem skips.
    if (!rt) return;
    Rect r = rt->rect();
    mesh.AddQuad(r.min(), r.max(), {0, 0}, {1, 1}, color);
}

void Graphic::FillDrawItem(DrawItem& item, const Matrix4x4& toWorld, Color multiply) const {
    UiMesh mesh;
    OnPopulateMesh(mesh);
    if (mesh.vertices.empty()) return;
    item.texture = mainTexture();
    // Indices count from the item's existing vertices: with 4 already there, mesh index 2 becomes
    // 6.
    auto base = static_cast<uint32_t>(item.vertices.size());
    for (const UiVertex& v : mesh.vertices) {
        DrawVertex d;
        d.position = toWorld.MultiplyPoint3x4({v.position.x, v.position.y, 0});
        d.color = v.color * multiply;
        d.uv = v.uv;
        item.vertices.push_back(d);
    }
    for (uint32_t i : mesh.indices) item.indices.push_back(base + i);
}

const std::vector<const ICanvasRaycastFilter*>& Graphic::Filters() const {
    const uint64_t now = epochs::Hierarchy();
    if (filtersAt_ != now) {
        filters_.clear();
        for (GameObject* g = gameObject(); g; g = g->parent()) {
            for (auto& c : g->components()) {
                if (c->destroyed() || !c->enabled()) continue;
                if (auto* filter = dynamic_cast<const ICanvasRaycastFilter*>(c.get()))
                    filters_.push_back(filter);
            }
            // Filters above the canvas do not reach in.
            bool isCanvas = false;
            // A separate pass, so filters on the canvas's own object are gathered whether they
            // come before or after it.
            for (auto& c : g->components())
                isCanvas = isCanvas || (!c->destroyed() && c->enabled() &&
                                        c->Type().IsA(Canvas::StaticType()));
            if (isCanvas) break;
        }
        filtersAt_ = now;
    }
    return filters_;
}

// Does not test the rect or masks; RaycastGraphics does so before calling. The first refusal ends
// the search.
bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
    for (const ICanvasRaycastFilter* filter : Filters())
        if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
    return true;
}

}  // namespace engine
