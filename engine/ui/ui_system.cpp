#include "engine/ui/ui_system.h"

#include <algorithm>
#include <map>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_elements.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw.h"

namespace engine {

namespace {
std::map<const World*, UiSystem*>& Systems() {
    static std::map<const World*, UiSystem*> systems;
    return systems;
}
}  // namespace

UiSystem::UiSystem(World& world) : world_(world), events_(world) {
    Systems()[&world] = this;
    AddDrawSource(this);
}

UiSystem::~UiSystem() {
    RemoveDrawSource(this);
    auto it = Systems().find(&world_);
    if (it != Systems().end() && it->second == this) Systems().erase(it);
}

UiSystem* UiSystem::Of(const World* world) {
    if (!world) return nullptr;
    auto it = Systems().find(world);
    return it == Systems().end() ? nullptr : it->second;
}

// Moves of transforms that carry no layout rect (a 3D world, sprites) change
// no rect.
bool UiSystem::RectsCurrent() const {
    return applied_ && appliedAt_.layout == epochs::Layout() && appliedAt_.hierarchy == epochs::Hierarchy() &&
           appliedRectPose_ == epochs::RectPose();
}

void UiSystem::Layout() {
    laidOutWidth_ = world_.input().screen.width;
    laidOutHeight_ = world_.input().screen.height;
    const std::vector<Canvas*>& roots = RootCanvases(world_);
    for (Canvas* c : roots) c->UpdateRootTransform(world_.input().screen);
    for (Canvas* c : roots)
        if (auto* rt = c->rectTransform()) LayoutRebuilder::RebuildGroups(*rt, !layoutOnlyChanged);
    if (RectsCurrent()) return;
    ApplyChanged();
    applied_ = true;
    appliedAt_ = epochs::Stamp::Now();
    appliedRectPose_ = epochs::RectPose();
    appliedMark_ = rect_changes::Mark::Now();
}

namespace {

// Whether a full pass reaches the rect: it and every object above it live
// and active.
bool LaidOut(const RectTransform& rect) {
    if (rect.destroyed()) return false;
    for (const GameObject* g = rect.gameObject(); g; g = g->parent())
        if (g->destroyed()) return false;
    return rect.gameObject()->activeInHierarchy();
}

// A rect's own position depends on its values and its parent's rect only,
// so a change reaches no further than the subtree below it.
void ApplySubtree(RectTransform& rect) {
    rect.Apply();
    for (RectTransform* child : rect.childRects()) ApplySubtree(*child);
}

}  // namespace

void UiSystem::ApplyChanged() {
    noted_.clear();
    rect_changes::TakeNoted(world_, noted_);
    if (layoutOnlyChanged && applied_ && rect_changes::OnlyKnownSince(appliedMark_)) {
        for (RectTransform* rect : noted_)
            if (LaidOut(*rect)) ApplySubtree(*rect);
        return;
    }
    ++wholePasses_;
    for (Component* c : world_.FindObjectsOfType(RectTransform::StaticType()))
        static_cast<RectTransform*>(c)->Apply();
}

// The frame lays out once, before drawing. The event raycast reads the
// layout of the frame before, laid out again first only when something it
// tracks changed since (the screen, a rect's pose, a layout value, the
// hierarchy).
void UiSystem::OnUiEvents() {
    const ScreenInfo& screen = world_.input().screen;
    if (!RectsCurrent() || screen.width != laidOutWidth_ || screen.height != laidOutHeight_) Layout();
    events_.Process();
}

void UiSystem::OnLayoutAndRender() { Layout(); }

void UiSystem::OnSceneUnloaded() { events_.Reset(); }

void UiSystem::CollectForCamera(const Camera& camera, std::vector<DrawItem>& out) {
    uint64_t sequence = 0;
    for (Canvas* c : RootCanvases(world_)) {
        if (c->drawsAsOverlay()) continue;
        if (c->renderMode == RenderMode::ScreenSpaceCamera) {
            if (c->worldCamera.Get() != &camera) continue;
        } else if (!((static_cast<unsigned>(camera.cullingMask) >> c->gameObject()->layer()) &
                     1u)) {
            continue;
        }
        AppendCanvasItems(*c, &camera, sequence, out);
    }
}

void UiSystem::CollectOverlay(int, int, std::vector<DrawItem>& out) {
    std::vector<Canvas*> overlays;
    for (Canvas* c : RootCanvases(world_))
        if (c->drawsAsOverlay()) overlays.push_back(c);
    // Lower sorting orders first, so higher ones draw on top.
    std::stable_sort(overlays.begin(), overlays.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    uint64_t sequence = 0;
    for (Canvas* c : overlays) AppendCanvasItems(*c, nullptr, sequence, out);
}

}  // namespace engine
