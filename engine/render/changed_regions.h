#pragma once
// Where two pictures painted from lists of shapes can differ. Each shape is
// painted over what came before it, in list order, and touches only pixels
// inside its box. A pixel that no differing shape of either list touches
// ends the same in both pictures: the shapes over it are the same ones, in
// the same order. So the pictures differ at most inside the boxes of the
// shapes between the two lists' common start and common end, or, for lists
// of one length, of the pairs that differ at the same place.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// The pixels [x0, x1) x [y0, y1).
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    int64_t area() const { return empty() ? 0 : int64_t(x1 - x0) * (y1 - y0); }
};

PixelBox Union(const PixelBox& a, const PixelBox& b);
PixelBox Intersection(const PixelBox& a, const PixelBox& b);

// A few boxes that together hold every box added to them. Past the limit
// the two whose union grows least are merged, so a small change in one
// corner and another in the far corner stay two small boxes.
class RegionList {
  public:
    explicit RegionList(size_t limit = 4) : limit_(limit < 1 ? 1 : limit) {}
    void Add(const PixelBox& box);
    void Clear() { boxes_.clear(); }
    const std::vector<PixelBox>& boxes() const { return boxes_; }
    // The boxes' areas added up (where they overlap, counted twice).
    int64_t area() const;

  private:
    size_t limit_;
    std::vector<PixelBox> boxes_;
};

// Adds to `out` where the picture of the new list can differ from the old
// one's. same(i, j): old shape i paints as new shape j does; oldBox(i) and
// newBox(j): the pixels a shape can touch.
template <class Same, class OldBox, class NewBox>
void AddChanges(size_t oldCount, size_t newCount, Same same, OldBox oldBox, NewBox newBox,
                RegionList& out) {
    size_t head = 0;
    while (head < oldCount && head < newCount && same(head, head)) ++head;
    size_t tail = 0;
    while (tail < oldCount - head && tail < newCount - head &&
           same(oldCount - 1 - tail, newCount - 1 - tail))
        ++tail;
    if (oldCount == newCount) {
        for (size_t i = head; i < oldCount - tail; ++i)
            if (!same(i, i)) {
                out.Add(oldBox(i));
                out.Add(newBox(i));
            }
        return;
    }
    for (size_t i = head; i < oldCount - tail; ++i) out.Add(oldBox(i));
    for (size_t j = head; j < newCount - tail; ++j) out.Add(newBox(j));
}

}  // namespace engine
