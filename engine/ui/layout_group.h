#pragma once
// Places the active children of its object in a row or a column, from the
// top-left inside the padding. With control-size flags a child gets its
// preferred size (and, with force-expand, an equal share of the room left);
// without them it keeps its size and is aligned inside its cell.
#include <utility>
#include <vector>

#include "engine/core/change_epochs.h"
#include "engine/core/object.h"
#include "engine/render/text_layout.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_changes.h"
#include "engine/ui/rect_offset.h"

namespace engine {

class RectTransform;

class HorizontalOrVerticalLayoutGroup : public Component, public ILayoutElement {
    PA_TYPE(HorizontalOrVerticalLayoutGroup, Component)
  public:
    RectOffset padding;
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    virtual bool isVertical() const = 0;
    // Positions and sizes the children now.
    void SetLayout();
    // The same, passed over when it would write nothing: its last run wrote
    // nothing, and nothing it reads (its fields and rect, the children's
    // layout values and preferred sizes) differs since.
    void SetLayoutIfChanged();

    float preferredWidth() const override { return PreferredAlong(0); }
    float preferredHeight() const override { return PreferredAlong(1); }

  private:
    // The active children and the layout elements on each, found again only
    // when the hierarchy changed.
    struct LaidOutChild {
        RectTransform* rect = nullptr;
        std::vector<std::pair<const Component*, const ILayoutElement*>> elements;
        float Preferred(int axis) const;
    };
    const std::vector<LaidOutChild>& Children() const;
    float PreferredAlong(int axis) const;
    void LayoutAxis(int axis);
    RectTransform* SelfRect() const {
        return selfAt_ == epochs::Hierarchy() ? self_ : FindSelfRect();
    }
    RectTransform* FindSelfRect() const;
    void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);

    // What the last run that wrote nothing read; `settled_` while it stands.
    struct Inputs {
        RectOffset padding;
        float spacing = 0;
        TextAnchor childAlignment = TextAnchor::UpperLeft;
        bool flags[4] = {};
        Rect self;
        const RectTransform* selfRect = nullptr;
        uint64_t childVersions = 0;
        std::vector<float> preferred;  // per child, of the axes whose size it controls
    };
    // Reads the inputs into `out`; with `compare`, stops at the first that
    // differs from `out` and answers whether all were the same.
    bool ReadInputs(Inputs& out, bool compare) const;

    mutable std::vector<LaidOutChild> children_;
    mutable uint64_t childrenAt_ = 0;
    mutable RectTransform* self_ = nullptr;
    mutable uint64_t selfAt_ = 0;
    std::vector<float> mins_, prefs_;
    bool wrote_ = false;
    bool settled_ = false;
    rect_changes::Mark settledAt_;
    Inputs inputs_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    PA_TYPE(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)
  public:
    bool isVertical() const override { return false; }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    PA_TYPE(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)
  public:
    bool isVertical() const override { return true; }
};

// A child's preferred size along an axis (0 x, 1 y): the largest its layout
// elements ask for, or 0.
float PreferredSize(const RectTransform& rect, int axis);

}  // namespace engine
