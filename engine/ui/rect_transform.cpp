/*
 * Turns anchors, pivot, size and anchored position into a rect and into the x and y of the
 * object's Transform. A setter first adopts a position that other code wrote there, then stores
 * its value, then applies the result. Rects are worked out up the parent chain and kept until the
 * layout counter moves; the parent and child lookups are kept until the hierarchy counter moves.
 * Each changed value is counted for layout groups, and all but the anchored position are also
 * noted in rect_changes.
 */
#include "engine/ui/rect_transform.h"

#include <cstring>

#include "engine/core/change_epochs.h"
#include "engine/core/field_traits_math.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/ui/rect_changes.h"

namespace engine {

PA_DEFINE_TYPE(RectTransform, "RectTransform", "engine.RectTransform") {
    RectTransform::Describe(b);
}

void RectTransform::Describe(TypeBuilder<RectTransform>& b) {
    b.Field("anchorMin", &RectTransform::anchorMin_);
    b.Field("anchorMax", &RectTransform::anchorMax_);
    b.Field("pivot", &RectTransform::pivot_);
    b.Field("anchoredPosition", &RectTransform::anchoredPosition_);
    b.Field("sizeDelta", &RectTransform::sizeDelta_);
    // Laid out before anything else wakes, so Awake code that moves the
    // Transform directly is adopted rather than overwritten.
    b.Order(-32000);
    b.Single();
}

void RectTransform::Awake() {
    Transform* t = transform();
    if (!t) return;
    t->MarkCarriesRect();
    GameObject* parent = gameObject()->parent();
    if (parent && parent->GetComponent<RectTransform>()) {
        Apply();
        return;
    }
    // A root element keeps where its Transform was placed.
    Vector3 lp = t->localPosition();
    SetAnchoredPosition({lp.x, lp.y});
    // Recording the place as written lets Adopt recognise later direct moves of the Transform.
    written_ = anchoredPosition_;
    hasWritten_ = true;
}

void RectTransform::Adopt() const {
    if (driven_) return;
    Transform* t = transform();
    if (!t) return;
    // Before the first layout the Transform holds no written layout, except
    // in a copy placed at a pose: that pose is adopted, even when the copy
    // is first laid out long after, on being switched on.
    if (!hasWritten_ && !t->posePlaced()) return;
    Vector3 lp = t->localPosition();
    // The last written x and y are compared exactly, so a difference counts as a move by other
    // code. With an anchor reference of 100, a Transform x that went from 150 to 170 turns the
    // anchored x from 50 into 70.
    if (hasWritten_ && lp.x == written_.x && lp.y == written_.y) return;
    SetAnchoredPosition(Vector2(lp.x, lp.y) - AnchorReference());
    written_ = {lp.x, lp.y};
    hasWritten_ = true;
}

const RectTransform* RectTransform::FindParentRectTransform() const {
    GameObject* go = gameObject();
    GameObject* parent = go ? go->parent() : nullptr;
    // A null result is kept too, so a root does not search again until the hierarchy moves.
    parentRt_ = parent ? parent->GetComponent<RectTransform>() : nullptr;
    parentRtAt_ = epochs::Hierarchy();
    return parentRt_;
}

Rect RectTransform::parentRect() const {
    const RectTransform* parent = ParentRectTransform();
    return parent ? parent->rect() : Rect();
}

// The point of the parent's rect that the anchored position is measured from, lying between the
// anchors at the pivot's fraction. For a parent from x -200 with width 400, anchors 0 and 1 and
// pivot 0.25, it is -200 + 400 * 0.25 = -100.
Vector2 RectTransform::AnchorReference() const {
    Rect p = parentRect();
    Vector2 a{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
              anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return {p.x + p.width * a.x, p.y + p.height * a.y};
}

Rect RectTransform::ComputeRect() const {
    const uint64_t now = epochs::Layout();
    Rect p = parentRect();
    // The anchors take a share of the parent and sizeDelta adds to it: width 400, anchors 0.25 and
    // 0.75 and sizeDelta 20 give 220, and pivot 0.5 then puts x at -110.
    Vector2 size{p.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                 p.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    // Stamped with the count read before the work, so a change during it leaves the kept rect
    // stale instead of seemingly current.
    rectAt_ = now;
    return rect_;
}

void RectTransform::Store(Vector2& field, Vector2 value) {
    // Compared by bits: storing the same NaN again is no change, while going from 0 to -0 is one.
    if (std::memcmp(&field, &value, sizeof value) != 0) {
        ValuesChanged();
        rect_changes::LayoutValueChanged(*this);
    }
    field = value;
}

// The anchored position moves no rect (its children lay out from the rect
// alone), but a layout group reads it.
void RectTransform::SetAnchoredPosition(Vector2 value) const {
    if (std::memcmp(&anchoredPosition_, &value, sizeof value) != 0) ValuesChanged();
    anchoredPosition_ = value;
}

void RectTransform::ValuesChanged() const {
    ++valuesVersion_;
    // Only the direct parent is told; the counts of rects further up stay as they are.
    if (const RectTransform* parent = ParentRectTransform()) ++parent->childValuesVersion_;
}

void RectTransform::SetDriven(bool driven) {
    if (driven == driven_) return;
    driven_ = driven;
    ValuesChanged();
    rect_changes::LayoutValueChanged(*this);
}

void RectTransform::WritePosition(Transform& t, Vector2 xy) const {
    Vector3 lp = t.localPosition();
    // z is not part of the layout and passes through unchanged. Counting the write as known keeps
    // a later OnlyKnownSince from taking it for foreign code's.
    rect_changes::KnownRectWrite([&] { t.set_localPosition({xy.x, xy.y, lp.z}); });
}

const std::vector<RectTransform*>& RectTransform::childRects() const {
    const uint64_t now = epochs::Hierarchy();
    if (childRectsAt_ != now) {
        // The list is refilled in place, so a caller must not hold the reference or iterate over
        // it across a hierarchy change.
        childRects_.clear();
        for (GameObject* child : gameObject()->children())
            if (!child->destroyed() && child->activeSelf())
                if (auto* rt = child->GetComponent<RectTransform>()) childRects_.push_back(rt);
        childRectsAt_ = now;
    }
    return childRects_;
}

void RectTransform::Apply() {
    Adopt();
    Transform* t = transform();
    if (!t || driven_) return;
    t->MarkCarriesRect();
    Vector2 xy = AnchorReference() + anchoredPosition_;
    Vector3 lp = t->localPosition();
    // A position already in place is not written again, but the first layout writes regardless.
    if (!hasWritten_ || lp.x != xy.x || lp.y != xy.y) WritePosition(*t, xy);
    written_ = xy;
    hasWritten_ = true;
}

Vector2 RectTransform::anchoredPosition() const {
    Adopt();
    return anchoredPosition_;
}

void RectTransform::set_anchorMin(Vector2 v) {
    // Adopting must come before the store: it subtracts the reference of the current anchors, and
    // the new ones would turn the same Transform position into a different anchored position.
    Adopt();
    Store(anchorMin_, v);
    Apply();
}
void RectTransform::set_anchorMax(Vector2 v) {
    Adopt();
    Store(anchorMax_, v);
    Apply();
}
void RectTransform::set_pivot(Vector2 v) {
    Adopt();
    Store(pivot_, v);
    Apply();
}
void RectTransform::set_anchoredPosition(Vector2 v) {
    Adopt();
    SetAnchoredPosition(v);
    Apply();
}
void RectTransform::set_sizeDelta(Vector2 v) {
    Adopt();
    Store(sizeDelta_, v);
    Apply();
}

Vector2 RectTransform::offsetMin() const {
    Vector2 ap = anchoredPosition();
    return ap - Vector2::Scale(sizeDelta_, pivot_);
}
Vector2 RectTransform::offsetMax() const {
    Vector2 ap = anchoredPosition();
    return ap + Vector2::Scale(sizeDelta_, Vector2::one - pivot_);
}
void RectTransform::set_offsetMin(Vector2 v) {
    Adopt();
    // The low corner moves while the high one stays. With size 100, pivot 0.5 and anchored 0,
    // moving it from -50 to -70 is a change of -20: the size becomes 120 and the anchored position
    // -10, so the high corner is still -10 + 60 = 50.
    Vector2 change = v - (anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_));
    Store(sizeDelta_, sizeDelta_ - change);
    SetAnchoredPosition(anchoredPosition_ + Vector2::Scale(change, Vector2::one - pivot_));
    Apply();
}
void RectTransform::set_offsetMax(Vector2 v) {
    Adopt();
    Vector2 change = v - (anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one - pivot_));
    Store(sizeDelta_, sizeDelta_ + change);
    // The pivot's share of the growth goes into the position, which holds the low corner still.
    SetAnchoredPosition(anchoredPosition_ + Vector2::Scale(change, pivot_));
    Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Adopt();
    int i = static_cast<int>(axis);
    Rect p = parentRect();
    float parentSize = i == 0 ? p.width : p.height;
    Vector2 changed = sizeDelta_;
    // The share the anchors already take from the parent is subtracted: 300 wanted in a parent of
    // 400 with anchors 0 and 1 gives a sizeDelta of -100.
    changed[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
    Store(sizeDelta_, changed);
    Apply();
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
    Rect r = rect();
    out[0] = {r.xMin(), r.yMin(), 0};
    out[1] = {r.xMin(), r.yMax(), 0};
    out[2] = {r.xMax(), r.yMax(), 0};
    out[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    GetLocalCorners(out);
    Transform* t = transform();
    // Without a Transform the corners stay in local units.
    if (!t) return;
    Matrix4x4 m = t->localToWorldMatrix();
    for (int i = 0; i < 4; ++i) out[i] = m.MultiplyPoint3x4(out[i]);
}

}  // namespace engine
