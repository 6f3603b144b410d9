#pragma once
// Places the active children of its object in a row or a column, from the
// top-left inside the padding. With control-size flags a child gets its
// preferred size (and, with force-expand, an equal share of the room left);
// without them it keeps its size and is aligned inside its cell.
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/text_layout.h"
#include "engine/ui/layout_element.h"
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
    mutable std::vector<LaidOutChild> children_;
    mutable uint64_t childrenAt_ = 0;
    std::vector<float> mins_, prefs_;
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
