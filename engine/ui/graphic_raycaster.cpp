#include "engine/ui/graphic_raycaster.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_elements.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

namespace {

struct CanvasKey {
    Canvas* canvas;
    const Camera* camera;
    bool overlay;
    float cameraDepth;
    int index;  // hierarchy order
};

bool OnTop(const CanvasKey& a, const CanvasKey& b) {
    if (a.overlay != b.overlay) return a.overlay;
    if (!a.overlay && a.cameraDepth != b.cameraDepth) return a.cameraDepth > b.cameraDepth;
    if (a.canvas->sortingOrder != b.canvas->sortingOrder)
        return a.canvas->sortingOrder > b.canvas->sortingOrder;
    return a.index > b.index;
}

}  // namespace

std::vector<RaycastResult> RaycastGraphics(const World& world, Vector2 point) {
    std::vector<CanvasKey> keys;
    int index = 0;
    for (Canvas* c : RootCanvases(world)) {
        bool overlay = c->drawsAsOverlay();
        const Camera* cam = overlay ? nullptr : c->eventCamera();
        if (!overlay && !cam) continue;  // a world canvas with no camera to see it
        keys.push_back({c, cam, overlay, cam ? cam->depth : 0.0f, index++});
    }
    std::stable_sort(keys.begin(), keys.end(), OnTop);

    std::vector<RaycastResult> hits;
    for (const CanvasKey& k : keys) {
        const std::vector<CanvasElement>& elements = CanvasElementsOf(*k.canvas);
        for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
            Graphic* g = it->graphic;
            if (!g->raycastTarget || !it->blocksRaycasts || !g->isActiveAndEnabled()) continue;
            RectTransform* rt = g->rectTransform();
            if (!RectTransformUtility::RectangleContainsScreenPoint(*rt, point, k.camera)) continue;
            bool inside =
                std::all_of(it->masks.begin(), it->masks.end(), [&](const RectTransform* m) {
                    return RectTransformUtility::RectangleContainsScreenPoint(*m, point, k.camera);
                });
            if (!inside || !g->Raycast(point, k.camera)) continue;
            RaycastResult r;
            r.gameObject = Handle<GameObject>(g->gameObject());
            r.graphic = Handle<Graphic>(g);
            r.canvas = Handle<Canvas>(k.canvas);
            r.sortingOrder = k.canvas->sortingOrder;
            r.depth = it->depth;
            r.screenPosition = point;
            hits.push_back(r);
        }
    }
    return hits;
}

}  // namespace engine
