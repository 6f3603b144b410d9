/*
 * Sizes and places a group's active children on both axes, and works out the group's own preferred
 * size for a layout above it. SetLayout pins the children to the top-left corner, LayoutAxis
 * computes one axis at a time, and SetChildAlongAxis writes the values that differ. The child list
 * and the group's own rect are cached until the hierarchy epoch moves. The wrote_ flag ties this
 * to SetLayoutIfChanged: every write to a child sets it, and only a run that leaves it false lets
 * later runs be skipped.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/change_epochs.h"
#include "engine/core/type_builder.h"
#include "engine/render/text_enums.h"
#include "engine/ui/rect_transform.h"

namespace engine {

PA_DEFINE_TYPE(HorizontalOrVerticalLayoutGroup, "HorizontalOrVerticalLayoutGroup",
               "engine.HorizontalOrVerticalLayoutGroup") {
    b.Field("padding", &HorizontalOrVerticalLayoutGroup::padding);
    b.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing);
    b.Field("childAlignment", &HorizontalOrVerticalLayoutGroup::childAlignment);
    b.Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth);
    b.Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight);
    b.Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth);
    b.Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
}
// The two concrete groups add no fields; they differ from the base only in isVertical().
PA_DEFINE_TYPE(HorizontalLayoutGroup, "HorizontalLayoutGroup", "engine.HorizontalLayoutGroup") {}
PA_DEFINE_TYPE(VerticalLayoutGroup, "VerticalLayoutGroup", "engine.VerticalLayoutGroup") {}

namespace {

float Alignment(TextAnchor a, int axis) {
    int i = static_cast<int>(a);
    int step = axis == 0 ? i % 3 : i / 3;  // left/centre/right, upper/middle/lower
    return step * 0.5f;
}

float SizeOf(const RectTransform& rt, int axis) {
    Rect r = rt.rect();
    return axis == 0 ? r.width : r.height;
}

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

// Top-left anchored placement: pos runs right along x and down along y.
// A value already in place is not written again: every write re-applies
// the rect, and a laid-out screen is the same frame after frame.
void HorizontalOrVerticalLayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos,
                                                        float size) {
    Vector2 sd = child.sizeDelta();
    if (sd[axis] != size) {
        sd[axis] = size;
        child.set_sizeDelta(sd);
        wrote_ = true;
    }
    Vector2 ap = child.anchoredPosition();
    Vector2 pivot = child.pivot();
    // The anchored position is that of the pivot, so the pivot's share of the size is added to the
    // edge. With pos 10, size 40 and pivot 0.5, x becomes 30 and y becomes -30.
    const float at = axis == 0 ? pos + size * pivot.x : -pos - size * (1.0f - pivot.y);
    if (ap[axis] != at) {
        ap[axis] = at;
        child.set_anchoredPosition(ap);
        wrote_ = true;
    }
}

namespace {
// Whether a component's class lays out as an element, asked once per class:
// the layout asks for every child's components on every pass.
bool IsLayoutElementType(const Component& c) {
    static std::unordered_map<const std::type_info*, bool> known;
    auto [it, fresh] = known.try_emplace(&typeid(c), false);
    if (fresh) it->second = dynamic_cast<const ILayoutElement*>(&c) != nullptr;
    return it->second;
}
}  // namespace

// Starts from 0 and uses fmax, so negative and NaN answers have no effect. Disabled and destroyed
// components are passed over.
float PreferredSize(const RectTransform& rect, int axis) {
    float best = 0;
    for (auto& c : rect.gameObject()->components()) {
        if (c->destroyed() || !c->enabled() || !IsLayoutElementType(*c)) continue;
        if (auto* e = dynamic_cast<const ILayoutElement*>(c.get()))
            best = std::fmax(best, axis == 0 ? e->preferredWidth() : e->preferredHeight());
    }
    return best;
}

// Returns the cache itself, holding raw pointers. The next call after a hierarchy change rebuilds
// it, so a caller must not change the hierarchy while looping over the result.
const std::vector<HorizontalOrVerticalLayoutGroup::LaidOutChild>& HorizontalOrVerticalLayoutGroup::Children() const {
    const uint64_t now = epochs::Hierarchy();
    if (childrenAt_ == now) return children_;
    children_.clear();
    for (GameObject* child : gameObject()->children())
        if (!child->destroyed() && child->activeSelf())
            if (auto* rt = child->GetComponent<RectTransform>()) {
                LaidOutChild& c = children_.emplace_back();
                c.rect = rt;
                // Disabled components are listed too: Preferred tests enabled() each time it is
                // asked, so switching one on or off needs no new list.
                for (auto& comp : child->components())
                    if (!comp->destroyed() && IsLayoutElementType(*comp))
                        if (auto* e = dynamic_cast<const ILayoutElement*>(comp.get()))
                            c.elements.emplace_back(comp.get(), e);
            }
    childrenAt_ = now;
    return children_;
}

// As PreferredSize, over the elements found when the children were.
float HorizontalOrVerticalLayoutGroup::LaidOutChild::Preferred(int axis) const {
    float best = 0;
    for (auto& [component, e] : elements) {
        if (component->destroyed() || !component->enabled()) continue;
        best = std::fmax(best, axis == 0 ? e->preferredWidth() : e->preferredHeight());
    }
    return best;
}

// Sums the children along the group's direction and takes the largest across it. A row of widths
// 50 and 70 with spacing 10 and padding 5 on each side prefers 50 + 70 + 10 + 10 = 140.
float HorizontalOrVerticalLayoutGroup::PreferredAlong(int axis) const {
    bool along = axis == (isVertical() ? 1 : 0);
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    const std::vector<LaidOutChild>& children = Children();
    float total = 0;
    for (const LaidOutChild& child : children) {
        const RectTransform* c = child.rect;
        float p = control ? child.Preferred(axis) : SizeOf(*c, axis);
        total = along ? total + p : std::fmax(total, p);
    }
    // The size test also keeps the unsigned size() - 1 from wrapping round when there are no
    // children.
    if (along && children.size() > 1) total += spacing * static_cast<float>(children.size() - 1);
    return total + static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
}

// A null result is cached as well, so an object without a rect transform is not searched again
// until the hierarchy changes.
RectTransform* HorizontalOrVerticalLayoutGroup::FindSelfRect() const {
    self_ = GetComponent<RectTransform>();
    selfAt_ = epochs::Hierarchy();
    return self_;
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    for (const LaidOutChild& child : Children()) {
        RectTransform* c = child.rect;
        // Children hang from the top-left corner; their size stays what it was.
        Rect r = c->rect();
        // The rect was read before the anchors move, because the same sizeDelta over other anchors
        // gives another size.
        if (c->anchorMin() != Vector2(0, 1) || c->anchorMax() != Vector2(0, 1)) {
            c->set_anchorMin({0, 1});
            c->set_anchorMax({0, 1});
            c->set_sizeDelta({r.width, r.height});
            wrote_ = true;
        }
    }
    // Widths are written before heights are worked out, so an element whose preferred height
    // depends on its width is asked with the new width.
    LayoutAxis(0);
    LayoutAxis(1);
}

// The run is a function of what ReadInputs reads: with the same inputs, a
// run that wrote nothing writes nothing again. Reads of a child's values
// have no side effect while only the rect transforms' own code changed the
// layout (no transform write to adopt).
void HorizontalOrVerticalLayoutGroup::SetLayoutIfChanged() {
    // The cheap tests come first; ReadInputs, which may ask every child for its preferred size,
    // runs only when they pass.
    if (settled_ && rect_changes::OnlyKnownSince(settledAt_) && ReadInputs(inputs_, true)) return;
    wrote_ = false;
    SetLayout();
    // Without a rect of its own the children's changes are counted nowhere.
    settled_ = !wrote_ && SelfRect();
    if (!settled_) return;
    ReadInputs(inputs_, false);
    settledAt_ = rect_changes::Mark::Now();
}

// Recording and comparing share one walk, so both meet the children in the same order. A new
// setting that LayoutAxis reads must be added to both branches, or a change to it would be
// skipped. The direction is not recorded because the class fixes it.
bool HorizontalOrVerticalLayoutGroup::ReadInputs(Inputs& in, bool compare) const {
    const bool flags[4] = {childControlWidth, childControlHeight, childForceExpandWidth,
                           childForceExpandHeight};
    RectTransform* self = SelfRect();
    const Rect selfRect = self ? self->rect() : Rect();
    // The children lay out in the group's object: their rect transforms'
    // parent is `self`, which counts every change of their values.
    const uint64_t childVersions = self ? self->childValuesVersion() : 0;
    if (compare) {
        if (in.padding.left != padding.left || in.padding.right != padding.right ||
            in.padding.top != padding.top || in.padding.bottom != padding.bottom ||
            !SameBits(in.spacing, spacing) || in.childAlignment != childAlignment ||
            std::memcmp(in.flags, flags, sizeof flags) != 0 || in.selfRect != self ||
            in.childVersions != childVersions ||
            std::memcmp(&in.self, &selfRect, sizeof selfRect) != 0)
            return false;
    } else {
        in.padding = padding;
        in.spacing = spacing;
        in.childAlignment = childAlignment;
        std::memcpy(in.flags, flags, sizeof flags);
        in.self = selfRect;
        in.selfRect = self;
        in.childVersions = childVersions;
        in.preferred.clear();
    }
    // With neither axis controlled, LayoutAxis asks for no preferred sizes; the children's own
    // sizes are covered by childVersions.
    if (!flags[0] && !flags[1]) return true;
    const std::vector<LaidOutChild>& children = Children();
    size_t p = 0;
    for (const LaidOutChild& child : children) {
        // The list is flat: with both axes controlled it holds x then y for the first child, then
        // for the next; with one axis, a single entry per child. p counts along it.
        for (int axis = 0; axis < 2; ++axis) {
            if (!flags[axis]) continue;
            const float preferred = child.Preferred(axis);
            if (!compare) {
                in.preferred.push_back(preferred);
            } else if (p >= in.preferred.size() || !SameBits(in.preferred[p], preferred)) {
                return false;
            }
            ++p;
        }
    }
    // Catches a list that became shorter: when three sizes were recorded and two children remain,
    // the loop finds no difference but p stops at 2.
    return !compare || p == in.preferred.size();
}

// Collects a minimum and a preferred size for each child, then places them. Across the group's
// direction each child is fitted alone; along it they share the room, growing by equal parts or
// shrinking from preferred towards minimum.
void HorizontalOrVerticalLayoutGroup::LayoutAxis(int axis) {
    auto* self = SelfRect();
    if (!self) return;
    const std::vector<LaidOutChild>& children = Children();
    if (children.empty()) return;
    bool along = axis == (isVertical() ? 1 : 0);
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float align = Alignment(childAlignment, axis);
    float size = SizeOf(*self, axis);
    float padStart = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float padTotal = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    float inner = size - padTotal;
    auto startOffset = [&](float required) { return padStart + (inner - required) * align; };

    // The buffers are members so their storage is reused from pass to pass. Entry i belongs to
    // child i.
    std::vector<float>& mins = mins_;
    std::vector<float>& prefs = prefs_;
    mins.clear();
    prefs.clear();
    for (const LaidOutChild& child : children) {
        float p = control ? child.Preferred(axis) : SizeOf(*child.rect, axis);
        prefs.push_back(p);
        // A controlled child may shrink to 0. One that keeps its own size has equal minimum and
        // preferred sizes, so the blend below cannot change it.
        mins.push_back(control ? 0.0f : p);
    }

    if (!along) {
        for (size_t i = 0; i < children.size(); ++i) {
            RectTransform& c = *children[i].rect;
            if (control) {
                // Without expand the child gets its preferred size, capped by the inner room: with
                // 80 inside, 100 becomes 80 and 50 stays 50. A centred 50 then starts 15 past the
                // padding.
                float s = expand ? std::fmax(inner, 0.0f)
                                 : std::fmin(std::fmax(inner, mins[i]), prefs[i]);
                SetChildAlongAxis(c, axis, startOffset(s), s);
            } else {
                SetChildAlongAxis(c, axis, startOffset(prefs[i]), prefs[i]);
            }
        }
        return;
    }

    float spacingTotal = spacing * static_cast<float>(children.size() - 1);
    float totalPref = padTotal + spacingTotal, totalMin = padTotal + spacingTotal;
    for (size_t i = 0; i < children.size(); ++i) {
        totalPref += prefs[i];
        totalMin += mins[i];
    }
    float totalFlex = expand ? static_cast<float>(children.size()) : 0.0f;
    float pos = padStart;
    float itemFlex = 0;
    float surplus = size - totalPref;
    // For a 300-wide row without padding, spacing 10 and sizes 50 and 100, totalPref is 160 and
    // surplus 140. With expand each cell gains 70, giving 120 and 170; without it, centred
    // children start at 70 as a block.
    if (surplus > 0) {
        if (totalFlex == 0)
            pos = startOffset(totalPref - padTotal);
        else
            itemFlex = surplus / totalFlex;
    }
    // When room is short the sizes are blended: the same row at width 85, both children
    // controlled, gives (85 - 10) / 150 = 0.5, so 25 and 50. Below the minimum the factor stays 0
    // and the children run past the edge. Equal totals give 1, avoiding a division by zero.
    float minMaxLerp =
        totalPref > totalMin ? Mathf::Clamp01((size - totalMin) / (totalPref - totalMin)) : 1.0f;
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform& c = *children[i].rect;
        float s = Mathf::LerpUnclamped(mins[i], prefs[i], minMaxLerp) + (expand ? itemFlex : 0.0f);
        if (control) {
            SetChildAlongAxis(c, axis, pos, s);
        } else {
            // The child keeps its size and is aligned within its cell: 50 in a cell of 120,
            // centred, sits 35 in.
            float own = prefs[i];
            SetChildAlongAxis(c, axis, pos + (s - own) * align, own);
        }
        // Advances by the cell, not by the child's own size, so the extra room around an
        // uncontrolled child is kept.
        pos += s + spacing;
    }
}

}  // namespace engine
