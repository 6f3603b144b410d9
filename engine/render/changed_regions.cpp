/*
 * Keeps a short list of boxes covering everything added, merging the cheapest pair once the limit
 * is passed.
 */
#include "engine/render/changed_regions.h"

#include <algorithm>
#include <limits>

namespace engine {

PixelBox Union(const PixelBox& a, const PixelBox& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

PixelBox Intersection(const PixelBox& a, const PixelBox& b) {
    // Boxes that do not meet give crossed edges, which empty() reports and area() counts as 0.
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

void RegionList::Add(const PixelBox& box) {
    if (box.empty()) return;
    for (PixelBox& b : boxes_)
        if (Union(b, box).area() == b.area()) return;  // already held
    boxes_.push_back(box);
    if (boxes_.size() <= limit_) return;
    size_t bestA = 0, bestB = 1;
    int64_t bestGrowth = std::numeric_limits<int64_t>::max();
    for (size_t i = 0; i < boxes_.size(); ++i)
        for (size_t j = i + 1; j < boxes_.size(); ++j) {
            // Two 10x10 boxes side by side cost 200 - 100 - 100 = 0; overlapping ones go negative
            // and merge first.
            const int64_t growth =
                Union(boxes_[i], boxes_[j]).area() - boxes_[i].area() - boxes_[j].area();
            if (growth < bestGrowth) bestGrowth = growth, bestA = i, bestB = j;
        }
    boxes_[bestA] = Union(boxes_[bestA], boxes_[bestB]);
    // bestB is always above bestA, so erasing it leaves the merged box in place.
    boxes_.erase(boxes_.begin() + static_cast<std::ptrdiff_t>(bestB));
}

int64_t RegionList::area() const {
    int64_t sum = 0;
    for (const PixelBox& b : boxes_) sum += b.area();
    return sum;
}

}  // namespace engine
