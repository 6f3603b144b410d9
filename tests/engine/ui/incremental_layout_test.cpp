// The layout that redoes only what changed, and the raycast a still pointer
// keeps, against the reference that lays out and raycasts everything: the
// same random edits of a rect tree (nested layout groups, stretched and
// fixed anchors, preferred sizes, a scaled canvas, a mask, canvas groups,
// a finger resting on it) are made in two runs, one each way, and every
// rect's values and every pointer event must be the same, frame by frame.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/install.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui/probe.h"

namespace engine::uitest {
namespace {

// A layout element whose preferred size is a plain field, as a text's is
// its string: nothing tells the layout it changed.
class Sized : public Component, public ILayoutElement {
    // Declares the type that PA_DEFINE_TYPE defines below. That macro sits outside the anonymous
    // namespace, which is closed and reopened around it.
    PA_TYPE(Sized, Component)
  public:
    float width = 40, height = 20;
    float preferredWidth() const override { return width; }
    float preferredHeight() const override { return height; }
};

}  // namespace
PA_DEFINE_TYPE(Sized, "UiTestSized", "uitest.UiTestSized") {}
namespace {

// What one run leaves behind. It holds values only, with no pointers into the world, so it can be
// compared after the run's harness is gone.
struct Played {
    std::vector<std::vector<uint32_t>> frames;  // every rect's values, as bits
    std::vector<std::string> events;            // "frame object event"
    // Totals since the run's world was made, read once after the last frame. They show how much
    // work was spent, so unlike the frames and events they are expected to differ between the
    // runs.
    uint64_t wholePasses = 0, raycasts = 0;
};

// The objects under edit, listed by what can be done to them, so that a random index picks the
// same object in both runs. The pointers are borrowed from the world. They hold for the whole run
// because the edits only switch objects off and on and never destroy one.
class Tree {
  public:
    explicit Tree(World& w) : world_(w) {}

    // The cast is unchecked: it relies on AddComponent making exactly the type it is handed.
    template <typename T>
    T* Add(GameObject* g) {
        return static_cast<T*>(world_.AddComponent(g, T::StaticType()));
    }
    // Also lists the rect for random edits and for the snapshot. The two canvas roots don't come
    // through here, so Build lists them by hand.
    GameObject* Rect(const std::string& name, GameObject* parent, Vector2 size, Vector2 at = {}) {
        GameObject* g = world_.CreateObject(name, parent);
        auto* rt = Add<RectTransform>(g);
        rt->set_sizeDelta(size);
        rt->set_anchoredPosition(at);
        rects.push_back(rt);
        return g;
    }
    // A rect the finger can hit: the image takes the raycast, and the probe logs the events that
    // follow.
    GameObject* Target(const std::string& name, GameObject* parent, Vector2 size, Vector2 at = {}) {
        GameObject* g = Rect(name, parent, size, at);
        images.push_back(Add<Image>(g));
        probes.push_back(Add<Probe>(g));
        return g;
    }

    World& world_;
    std::vector<RectTransform*> rects;
    std::vector<Image*> images;
    std::vector<Probe*> probes;
    std::vector<HorizontalOrVerticalLayoutGroup*> groups;
    std::vector<Sized*> sized;
    std::vector<CanvasGroup*> canvasGroups;
    std::vector<Canvas*> canvases;
    // Objects whose own active flag an edit may flip: three rows, nine badges, the handle and the
    // top panel.
    std::vector<GameObject*> switchable;
};

// The order of creation is part of the test, as the edits choose by index into the lists filled
// here. Adding or moving an element changes what every seed does.
void Build(Tree& t) {
    World& w = t.world_;
    GameObject* main = w.CreateObject("Main");
    t.rects.push_back(t.Add<RectTransform>(main));
    t.canvases.push_back(t.Add<Canvas>(main));
    auto* scaler = t.Add<CanvasScaler>(main);
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;

    // A column of rows of cells, each row laying its cells out by their
    // preferred sizes, the column stretched over the canvas.
    GameObject* column = t.Rect("Column", main, {-100, -400});
    auto* columnRect = column->GetComponent<RectTransform>();
    columnRect->set_anchorMin({0, 0});
    columnRect->set_anchorMax({1, 1});
    auto* vertical = t.Add<VerticalLayoutGroup>(column);
    // The column leaves the rows' heights alone, so the 120 given to each row below stays until an
    // edit changes it.
    vertical->childControlHeight = false;
    vertical->spacing = 6;
    t.groups.push_back(vertical);
    for (int r = 0; r < 3; ++r) {
        GameObject* row = t.Rect("Row" + std::to_string(r), column, {0, 120});
        auto* horizontal = t.Add<HorizontalLayoutGroup>(row);
        horizontal->padding = {4, 4, 2, 2};
        t.groups.push_back(horizontal);
        t.switchable.push_back(row);
        for (int c = 0; c < 3; ++c) {
            GameObject* cell = t.Target("Cell" + std::to_string(r) + std::to_string(c), row, {30, 30});
            t.sized.push_back(t.Add<Sized>(cell));
            // A fill stretched over the cell, and a badge at its corner.
            GameObject* fill = t.Target("Fill" + std::to_string(r) + std::to_string(c), cell, {-4, -4});
            fill->GetComponent<RectTransform>()->set_anchorMin({0, 0});
            fill->GetComponent<RectTransform>()->set_anchorMax({1, 1});
            GameObject* badge = t.Rect("Badge" + std::to_string(r) + std::to_string(c), cell, {8, 8});
            badge->GetComponent<RectTransform>()->set_anchorMin({1, 1});
            badge->GetComponent<RectTransform>()->set_anchorMax({1, 1});
            t.switchable.push_back(badge);
        }
    }

    // A masked bar with a fill and a handle, as a slider lays them out.
    GameObject* bar = t.Target("Bar", main, {300, 40}, {0, -300});
    t.Add<RectMask2D>(bar);
    t.canvasGroups.push_back(t.Add<CanvasGroup>(bar));
    // Stretched with -10 on each axis: 290 x 30 inside the 300 x 40 bar.
    GameObject* area = t.Rect("Area", bar, {-10, -10});
    area->GetComponent<RectTransform>()->set_anchorMin({0, 0});
    area->GetComponent<RectTransform>()->set_anchorMax({1, 1});
    GameObject* fill = t.Target("BarFill", area, {0, 0});
    fill->GetComponent<RectTransform>()->set_anchorMin({0, 0});
    // Half of the area's width, 145 of 290 before any edit. The handle's two x anchors meet at the
    // same 0.5, so its width comes from its size of 20 alone while its height stretches.
    fill->GetComponent<RectTransform>()->set_anchorMax({0.5f, 1});
    GameObject* handle = t.Target("Handle", area, {20, 0});
    handle->GetComponent<RectTransform>()->set_anchorMin({0.5f, 0});
    handle->GetComponent<RectTransform>()->set_anchorMax({0.5f, 1});
    t.switchable.push_back(handle);

    // A second canvas over the first, with a group around its button.
    GameObject* top = w.CreateObject("Top");
    t.rects.push_back(t.Add<RectTransform>(top));
    // Must stay the second canvas listed: the sorting order edit reaches it as canvases[1].
    t.canvases.push_back(t.Add<Canvas>(top));
    GameObject* panel = t.Rect("Panel", top, {200, 200});
    t.canvasGroups.push_back(t.Add<CanvasGroup>(panel));
    t.Target("Button", panel, {120, 60});
    t.switchable.push_back(panel);
}

// Bits, so that the comparison is exact (and -0 differs from 0).
void Put(std::vector<uint32_t>& out, float v) {
    uint32_t b;
    // Copying the bytes avoids reading a float through an integer pointer. A NaN also equals
    // another with the same bits, where comparing floats would fail.
    std::memcpy(&b, &v, sizeof b);
    out.push_back(b);
}
void Put(std::vector<uint32_t>& out, Vector2 v) { Put(out, v.x), Put(out, v.y); }

// Writes 17 words for each rect, in the order of t.rects, inactive rects included. A differing
// index can be traced back: word 40 belongs to rect 40 / 17 = 2, which is Row0, and is its word 6,
// the y of sizeDelta.
std::vector<uint32_t> Snapshot(const Tree& t) {
    std::vector<uint32_t> out;
    for (const RectTransform* rt : t.rects) {
        Vector3 lp = rt->transform()->localPosition();
        Put(out, lp.x), Put(out, lp.y), Put(out, lp.z);
        Put(out, rt->anchoredPosition());
        Put(out, rt->sizeDelta());
        Put(out, rt->anchorMin());
        Put(out, rt->anchorMax());
        Put(out, rt->pivot());
        Rect r = rt->rect();
        Put(out, r.x), Put(out, r.y), Put(out, r.width), Put(out, r.height);
    }
    return out;
}

// Builds a fresh world and tree, then makes the seed's edits frame by frame. The random draws
// depend only on the seed and on whether the finger is down, never on a layout or event result, so
// both modes get the same edits. Keep it so: one extra draw in one mode would shift all the later
// ones.
Played Play(uint32_t seed, int frames, bool onlyChanged) {
    testing::Harness harness;
    World& w = harness.world();
    InstallUi(w);
    UiSystem* ui = UiSystem::Of(&w);
    // Both switches are set before the tree is built, so the very first layout and raycast already
    // run in the chosen mode.
    ui->layoutOnlyChanged = onlyChanged;
    ui->events().keepCheckedRaycasts = onlyChanged;
    Tree t(w);
    Build(t);
    GameObject* mover = w.CreateObject("Mover");

    std::mt19937 rng(seed);
    // n must not be zero, so each list picked from needs at least one entry.
    auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
    auto chance = [&](int percent) { return static_cast<int>(rng() % 100) < percent; };
    const float kAnchors[] = {0, 0.25f, 0.5f, 1};
    const float kSizes[] = {-20, 0, 10, 35, 80};
    // The two corners are drawn independently, so a minimum anchor can end up above the maximum.
    // Which argument draws first is up to the compiler. Both runs share this code and agree, but
    // another compiler may play a seed differently.
    auto anyAnchor = [&] { return Vector2(kAnchors[pick(4)], kAnchors[pick(4)]); };
    auto anySize = [&] { return Vector2(kSizes[pick(5)], kSizes[pick(5)]); };
    Vector2 finger{270, 480};
    // Mirrors the touch sent to the harness. The two must change together, or a release would be
    // sent for a finger that isn't down.
    bool down = true;
    harness.TouchDown(0, finger.x, finger.y);

    Played run;
    for (int frame = 0; frame < frames; ++frame) {
        const int edits = static_cast<int>(pick(4));  // some frames change nothing
        for (int e = 0; e < edits; ++e) {
            // Drawn for every edit, even for the cases that go on to pick something else.
            RectTransform* rt = t.rects[pick(t.rects.size())];
            // Cases 0 to 17 are drawn once in twenty each. 18 and 19 fall to the default, so about
            // a tenth of the edits leave the UI alone.
            switch (pick(20)) {
                case 0: rt->set_anchorMin(anyAnchor()); break;
                case 1: rt->set_anchorMax(anyAnchor()); break;
                case 2: rt->set_pivot(anyAnchor()); break;
                case 3: rt->set_sizeDelta(anySize()); break;
                case 4: rt->set_anchoredPosition(anySize()); break;
                // Axis 0 or 1, with a size from -20 + 50 = 30 up to 80 + 50 = 130.
                case 5: rt->SetSizeWithCurrentAnchors(RectTransform::Axis(pick(2)), kSizes[pick(5)] + 50); break;
                case 6: rt->set_offsetMin(anySize()); break;
                case 7:
                    // Moves the rect through its transform, past the rect's own setters, so the
                    // anchored position has to follow from the local one.
                    if (chance(30)) rt->transform()->set_localPosition({kSizes[pick(5)], 3, 0});
                    break;
                case 8:
                    if (chance(30)) {  // as a scene load or an animation writes a field
                        LoadContext ctx;
                        // Goes through the field's registered reader instead of set_sizeDelta.
                        RectTransform::StaticType().FindField("sizeDelta")->read(
                            *rt, nlohmann::json::array({kSizes[pick(5)], 24}), ctx);
                    }
                    break;
                case 9: {
                    auto* g = t.groups[pick(t.groups.size())];
                    switch (pick(5)) {
                        // Spacing of -2, 0, 1, 3.5 or 8. The group's settings are assigned
                        // directly, with no call that announces the change.
                        case 0: g->spacing = kSizes[pick(5)] * 0.1f; break;
                        case 1: g->padding.left = static_cast<int>(pick(9)); break;
                        case 2: g->childControlWidth = !g->childControlWidth; break;
                        case 3: g->childForceExpandHeight = !g->childForceExpandHeight; break;
                        default: g->childAlignment = TextAnchor(pick(9)); break;
                    }
                    break;
                }
                case 10: {
                    Sized* s = t.sized[pick(t.sized.size())];
                    // Widths of 0, 20, 30, 55 or 100 and heights of -10, 10, 20, 45 or 90, so a
                    // preferred size can be zero or negative.
                    s->width = 20 + kSizes[pick(5)];
                    s->height = 10 + kSizes[pick(5)];
                    break;
                }
                case 11:
                    if (chance(30)) {
                        GameObject* g = t.switchable[pick(t.switchable.size())];
                        // Flips the object's own flag, whatever its parents are: a badge can be
                        // switched on inside a row that is off.
                        w.SetActive(g, !g->activeSelf());
                    }
                    break;
                case 12: {
                    CanvasGroup* g = t.canvasGroups[pick(t.canvasGroups.size())];
                    g->blocksRaycasts = !g->blocksRaycasts;
                    break;
                }
                case 13: {
                    Image* i = t.images[pick(t.images.size())];
                    i->raycastTarget = !i->raycastTarget;
                    break;
                }
                // -1, 0 or 1, while the first canvas keeps its order, so the two can swap places
                // under the finger.
                case 14: t.canvases[1]->sortingOrder = static_cast<int>(pick(3)) - 1; break;
                case 15:
                    if (chance(50))
                        rt->transform()->set_localRotation(Quaternion::Euler({0, 0, kSizes[pick(5)]}));
                    else
                        rt->transform()->set_localScale({1 + pick(2) * 0.5f, 1, 1});
                    break;
                case 16:
                    // Four times in ten the finger lifts or lands somewhere new, with x from 100
                    // to 439 and y from 200 to 759. Otherwise a finger that is down moves 5 to the
                    // right half the time.
                    if (chance(40)) {
                        if (down) {
                            harness.TouchUp(0, finger.x, finger.y);
                        } else {
                            finger = {static_cast<float>(100 + pick(340)), static_cast<float>(200 + pick(560))};
                            harness.TouchDown(0, finger.x, finger.y);
                        }
                        down = !down;
                    } else if (down && chance(50)) {
                        finger.x += 5;
                        harness.TouchMove(0, finger.x, finger.y);
                    }
                    break;
                case 17:
                    if (chance(15)) {
                        ScreenInfo& screen = w.input().screen;
                        // A new screen width changes the scaled canvas, and with it the rects
                        // stretched over it.
                        screen.width = screen.width == 540 ? 600 : 540;
                    }
                    break;
                default:
                    // Something outside the UI moves: the world's counters move.
                    mover->transform()->set_localPosition({static_cast<float>(frame), 0, 0});
                    break;
            }
        }
        // All the frame's edits are made before this one step, so the snapshot shows their
        // combined result.
        harness.Step();
        run.frames.push_back(Snapshot(t));
        // Events are gathered probe by probe, so the order between two objects within one frame
        // isn't recorded. Each log is emptied afterwards, or its events would be counted again
        // under later frames.
        for (Probe* p : t.probes) {
            for (const std::string& e : p->events)
                run.events.push_back(std::to_string(frame) + " " + p->gameObject()->name() + " " + e);
            p->events.clear();
        }
    }
    run.wholePasses = ui->wholePasses();
    run.raycasts = ui->events().pointerRaycasts();
    return run;
}

TEST(IncrementalLayoutTest, RandomEditsLayOutAndHitAsTheWholeLayoutDoes) {
    // Also sets the limit on whole passes below: three times their number must stay under 300, so
    // at most 99 are allowed in a run.
    constexpr int kFrames = 300;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Played fast = Play(seed, kFrames, true);
        Played whole = Play(seed, kFrames, false);
        ASSERT_EQ(fast.frames.size(), whole.frames.size());
        for (size_t f = 0; f < fast.frames.size(); ++f) {
            SCOPED_TRACE("frame " + std::to_string(f));
            // Stops at the first frame that differs, since a wrong rect would usually spoil the
            // frames after it as well.
            ASSERT_EQ(fast.frames[f], whole.frames[f]);
        }
        EXPECT_EQ(fast.events, whole.events);
        // The runs compared are the ones that mostly redid only part.
        EXPECT_LT(fast.wholePasses * 3, static_cast<uint64_t>(kFrames));
        EXPECT_LT(fast.raycasts, whole.raycasts);
    }
}

}  // namespace
}  // namespace engine::uitest
