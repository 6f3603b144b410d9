/*
 * Walks the elements collected from one canvas and appends a draw item for each graphic that has
 * something to show. Each item gets its geometry from the graphic, its clip from the enclosing
 * masks and its sort keys from the canvas. The caller owns the sequence counter and passes the
 * same one for several canvases, so numbering continues from one to the next.
 */
#include "engine/ui/ui_draw.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_elements.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

namespace {
// UI items sort after sprites created at the same keys.
constexpr uint64_t kUiCreationBase = uint64_t{1} << 40;
}  // namespace

void AppendCanvasItems(Canvas& canvas, const Camera* camera, uint64_t& sequence,
                       std::vector<DrawItem>& out) {
    int layer = SortingLayerOrder(canvas.sortingLayerName);
    Vector3 sortPosition = canvas.transform()->position();
    for (const CanvasElement& e : CollectCanvasElements(canvas)) {
        const Graphic* g = e.graphic;
        Color multiply = g->tint();
        multiply.a *= e.alpha;
        // Written as a negated comparison so that a NaN alpha is skipped too.
        if (!(multiply.a > 0)) continue;
        DrawItem item;
        g->FillDrawItem(item, g->transform()->localToWorldMatrix(), multiply);
        if (item.vertices.empty()) continue;
        if (!e.masks.empty()) {
            Rect clip = RectTransformUtility::ScreenRect(*e.masks.front(), camera);
            for (size_t i = 1; i < e.masks.size(); ++i) {
                Rect m = RectTransformUtility::ScreenRect(*e.masks[i], camera);
                float x0 = std::fmax(clip.xMin(), m.xMin()), y0 = std::fmax(clip.yMin(), m.yMin());
                // The upper edge never falls below the lower one, so masks that do not overlap
                // give an empty clip instead of a negative size. Spans 0..100 and 150..200 give x0
                // = 150 and x1 = 150, and the zero width drops the item below.
                float x1 = std::fmax(x0, std::fmin(clip.xMax(), m.xMax()));
                float y1 = std::fmax(y0, std::fmin(clip.yMax(), m.yMax()));
                clip = Rect::MinMaxRect(x0, y0, x1, y1);
            }
            if (clip.width <= 0 || clip.height <= 0) continue;
            item.hasClip = true;
            item.clip = clip;
        }
        item.twoSided = true;
        item.sortingLayer = layer;
        item.sortingOrder = canvas.sortingOrder;
        item.sortPosition = sortPosition;
        // Items of one canvas share layer, order and position, so this number is what tells them
        // apart. It advances only for items that are kept.
        item.creationOrder = kUiCreationBase + sequence++;
        out.push_back(std::move(item));
    }
}

}  // namespace engine
