#pragma once
// The rectangle layout of a UI element. It sits beside the object's Transform
// and writes Transform.localPosition from its anchors; a localPosition that
// code writes directly is adopted back into anchoredPosition, so parking a
// screen at x = -10000 through the Transform still moves it.
#include <cstdint>
#include <vector>

#include "engine/core/change_epochs.h"
#include "engine/core/object.h"
#include "engine/math/geometry.h"
#include "engine/math/vector.h"

namespace engine {

template <typename T>
class TypeBuilder;
class RectTransform;
class Transform;
class World;
namespace rect_changes {
void LayoutValueChanged(RectTransform& rect);
void TakeNoted(const World& world, std::vector<RectTransform*>& out);
}  // namespace rect_changes

class RectTransform : public Component {
    PA_TYPE(RectTransform, Component)
  public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };
    static void Describe(TypeBuilder<RectTransform>& b);

    Vector2 anchorMin() const { return anchorMin_; }
    void set_anchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void set_anchorMax(Vector2 v);
    Vector2 pivot() const { return pivot_; }
    void set_pivot(Vector2 v);
    Vector2 anchoredPosition() const;
    void set_anchoredPosition(Vector2 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void set_sizeDelta(Vector2 v);
    Vector2 offsetMin() const;
    void set_offsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void set_offsetMax(Vector2 v);

    // The rectangle in local units, around the pivot. Inline while kept:
    // every layout and raycast asks, up the parent chain.
    Rect rect() const { return rectAt_ == epochs::Layout() ? rect_ : ComputeRect(); }
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Corners in the order bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 out[4]) const;
    void GetWorldCorners(Vector3 out[4]) const;

    // The rect it lays out in: the parent's rect, or none for a root.
    Rect parentRect() const;
    // Writes the layout into Transform.localPosition (adopting direct writes first).
    void Apply();
    // A root canvas places its own transform; the layout leaves it alone.
    void SetDriven(bool driven);
    bool driven() const { return driven_; }
    // Moves whenever one of its own layout values (anchors, pivot, size,
    // anchored position, the driven switch) changes through its code; a
    // layout group compares it to see whether a child changed.
    uint64_t valuesVersion() const { return valuesVersion_; }
    // Moves with the valuesVersion of any child's rect transform.
    uint64_t childValuesVersion() const { return childValuesVersion_; }
    // The active rect transforms on its object's children, in order, found
    // again only when the hierarchy changed.
    const std::vector<RectTransform*>& childRects() const;

    void Awake() override;

  private:
    friend void rect_changes::LayoutValueChanged(RectTransform& rect);
    friend void rect_changes::TakeNoted(const World& world, std::vector<RectTransform*>& out);
    void Adopt() const;
    Vector2 AnchorReference() const;
    // Marks the layout changed when a layout value really changes.
    void Store(Vector2& field, Vector2 value);
    void SetAnchoredPosition(Vector2 value) const;
    void ValuesChanged() const;
    const RectTransform* ParentRectTransform() const {
        return parentRtAt_ == epochs::Hierarchy() ? parentRt_ : FindParentRectTransform();
    }
    const RectTransform* FindParentRectTransform() const;
    Rect ComputeRect() const;
    // Writes xy into the Transform, counted as the layout's own move.
    void WritePosition(Transform& t, Vector2 xy) const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    mutable Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100.0f, 100.0f};
    mutable Vector2 written_;  // the x, y last written to the Transform
    mutable bool hasWritten_ = false;
    bool driven_ = false;
    // rect(), kept until some layout value or the hierarchy changes.
    mutable Rect rect_;
    mutable uint64_t rectAt_ = 0;
    // The parent's rect transform, kept while the hierarchy stands still:
    // every rect and every layout pass asks for it.
    mutable const RectTransform* parentRt_ = nullptr;
    mutable uint64_t parentRtAt_ = 0;
    mutable std::vector<RectTransform*> childRects_;
    mutable uint64_t childRectsAt_ = 0;
    mutable uint64_t valuesVersion_ = 0;
    mutable uint64_t childValuesVersion_ = 0;
    uint64_t notedIn_ = 0;  // the list generation it was noted in (rect_changes)
};

}  // namespace engine
