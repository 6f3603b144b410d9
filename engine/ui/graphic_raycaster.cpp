#include "engine/ui/graphic_raycaster.h"

#include <algorithm>
#include <cstring>

#include "engine/core/change_epochs.h"
#include "engine/core/transform.h"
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

bool IsTarget(const CanvasRaycastView& view, size_t i) {
    const Graphic* g = view[i].graphic;
    return g->raycastTarget && view.Blocks(i) && g->isActiveAndEnabled();
}

bool SameArea(const Rect& a, const Rect& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Whether a target contains the point and lies inside its masks (the
// overlay's test: no camera).
bool Passes(const RectTransform& rect, const std::vector<const RectTransform*>& masks, Vector2 point) {
    if (!RectTransformUtility::RectangleContainsScreenPoint(rect, point, nullptr)) return false;
    return std::all_of(masks.begin(), masks.end(), [&](const RectTransform* m) {
        return RectTransformUtility::RectangleContainsScreenPoint(*m, point, nullptr);
    });
}

// Whether a recorded target and its masks stand as they were read.
bool Stands(const RaycastRecord& record, const RaycastRecord::TargetRead& r,
            const std::vector<const RectTransform*>& masks) {
    const Transform* transform = r.rect->transform();
    if (!transform || !transform->PoseUnchangedSince(record.pose)) return false;
    if (!SameArea(r.rect->rect(), r.area)) return false;
    size_t m = r.firstMask;
    for (const RectTransform* mask : masks)
        if (!SameArea(mask->rect(), record.maskAreas[m++])) return false;
    return true;
}

}  // namespace

std::vector<RaycastResult> RaycastGraphics(const World& world, Vector2 point, RaycastRecord* record) {
    std::vector<CanvasKey> keys;
    int index = 0;
    const std::vector<Canvas*>& roots = RootCanvases(world);
    for (Canvas* c : roots) {
        bool overlay = c->drawsAsOverlay();
        const Camera* cam = overlay ? nullptr : c->eventCamera();
        if (!overlay && !cam) continue;  // a world canvas with no camera to see it
        keys.push_back({c, cam, overlay, cam ? cam->depth : 0.0f, index++});
    }
    std::stable_sort(keys.begin(), keys.end(), OnTop);
    if (record) {
        *record = RaycastRecord();
        // Only screen-overlay canvases map the point without a camera.
        record->reusable = keys.size() == roots.size() &&
                           std::all_of(keys.begin(), keys.end(), [](const CanvasKey& k) { return k.overlay; });
        record->hierarchy = epochs::Hierarchy();
        record->pose = epochs::Pose();
        record->point = point;
    }

    std::vector<RaycastResult> hits;
    for (const CanvasKey& k : keys) {
        const CanvasRaycastView elements = CanvasElementsForRaycast(*k.canvas);
        const size_t firstTarget = record ? record->targets.size() : 0;
        for (size_t i = elements.size(); i-- > 0;) {
            size_t first, end;
            if (elements.UnderGroupOff(i, first, end)) {
                i = first;  // none of [first, i] is a target
                continue;
            }
            if (!IsTarget(elements, i)) continue;
            const CanvasElement& e = elements[i];
            Graphic* g = e.graphic;
            RectTransform* rt = g->rectTransform();
            if (record) {
                record->targets.push_back({i, rt, rt->rect(), static_cast<uint32_t>(record->maskAreas.size()),
                                           static_cast<uint32_t>(e.masks.size()), false});
                for (const RectTransform* m : e.masks) record->maskAreas.push_back(m->rect());
            }
            if (!RectTransformUtility::RectangleContainsScreenPoint(*rt, point, k.camera)) continue;
            bool inside =
                std::all_of(e.masks.begin(), e.masks.end(), [&](const RectTransform* m) {
                    return RectTransformUtility::RectangleContainsScreenPoint(*m, point, k.camera);
                });
            if (!inside) continue;
            if (record) {
                record->targets.back().passed = true;
                if (g->hasRaycastFilters()) record->reusable = false;
            }
            if (!g->Raycast(point, k.camera)) continue;
            RaycastResult r;
            r.gameObject = Handle<GameObject>(g->gameObject());
            r.graphic = Handle<Graphic>(g);
            r.canvas = Handle<Canvas>(k.canvas);
            r.sortingOrder = k.canvas->sortingOrder;
            r.depth = e.depth;
            r.screenPosition = point;
            hits.push_back(r);
        }
        if (record) {
            // Searched from the top; kept in element order.
            std::reverse(record->targets.begin() + static_cast<std::ptrdiff_t>(firstTarget),
                         record->targets.end());
            record->canvases.push_back({k.canvas, k.canvas->sortingOrder, firstTarget, record->targets.size()});
        }
    }
    return hits;
}

// The hits are a function of the targets in search order and, for each, of
// its world placement, its rect and its masks' rects (with no filter to ask
// and no camera between): while those stand, so do the hits.
bool RaycastStillHolds(RaycastRecord& record) {
    if (!record.reusable || record.hierarchy != epochs::Hierarchy()) return false;
    // The same hierarchy has the same root canvases and elements; the
    // order of overlay canvases rests on their sorting orders alone.
    for (const RaycastRecord::CanvasRead& c : record.canvases)
        if (!c.canvas->drawsAsOverlay() || c.canvas->sortingOrder != c.sortingOrder) return false;
    for (const RaycastRecord::CanvasRead& c : record.canvases) {
        const CanvasRaycastView elements = CanvasElementsForRaycast(*c.canvas);
        size_t t = c.firstTarget;
        const size_t count = elements.size();
        for (size_t i = 0; i < count;) {
            size_t first, end;
            if (elements.UnderGroupOff(i, first, end)) {
                // None of [i, end) is a target now: none may have been one.
                if (t < c.endTarget && record.targets[t].element < end) return false;
                i = end;
                continue;
            }
            const bool was = t < c.endTarget && record.targets[t].element == i;
            if (IsTarget(elements, i) != was) return false;
            if (was) {
                RaycastRecord::TargetRead& r = record.targets[t++];
                const std::vector<const RectTransform*>& masks = elements[i].masks;
                if (!Stands(record, r, masks)) {
                    // Moved or resized: it matters only when it now holds
                    // the point where it missed it, or the other way.
                    if (Passes(*r.rect, masks, record.point) != r.passed) return false;
                    r.area = r.rect->rect();
                    size_t m = r.firstMask;
                    for (const RectTransform* mask : masks) record.maskAreas[m++] = mask->rect();
                }
            }
            ++i;
        }
        if (t != c.endTarget) return false;
    }
    record.pose = epochs::Pose();
    return true;
}

}  // namespace engine
