#pragma once
// The UI's part of the frame, one per world: layout (before raycasts at the
// UI events step, and at the layout-and-render step), pointer events, and
// the draw source that hands canvases to the renderer.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/frame_phase.h"
#include "engine/render/draw_list.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_changes.h"

namespace engine {

class Canvas;
class RectTransform;
class World;

class UiSystem : public FrameSystem, public DrawSource {
  public:
    explicit UiSystem(World& world);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;

    // The system installed on a world; none when there is none.
    static UiSystem* Of(const World* world);

    EventSystem& events() { return events_; }
    // Canvas rects, layout groups, then every RectTransform's position.
    void Layout();
    // Off, every pass runs every layout group and applies every rect, as
    // the reference the passes that redo only what changed are tested against.
    bool layoutOnlyChanged = true;
    // The passes that applied every rect (the first, and those after a
    // change the rect transforms' own code did not make).
    uint64_t wholePasses() const { return wholePasses_; }

    // Selectables with animation transitions set their trigger names through
    // this; the animation module provides it.
    std::function<void(GameObject& object, const std::string& trigger)> animatorTrigger;

    void OnUiEvents() override;
    void OnLayoutAndRender() override;
    void OnSceneUnloaded() override;

    void CollectForCamera(const Camera& camera, std::vector<DrawItem>& out) override;
    void CollectOverlay(int screenWidth, int screenHeight, std::vector<DrawItem>& out) override;

  private:
    World& world_;
    EventSystem events_;
    // When the rect transforms were last all applied: while no pose, layout
    // value or hierarchy has changed since, applying them again is a no-op.
    bool applied_ = false;
    epochs::Stamp appliedAt_;
    uint64_t appliedRectPose_ = 0;
    bool RectsCurrent() const;
    // Applies the rects that may have changed since the last pass: while
    // only the rect transforms' own code changed the layout since, the
    // subtrees of the rects whose layout values changed; else all of them.
    void ApplyChanged();
    rect_changes::Mark appliedMark_;
    std::vector<RectTransform*> noted_;
    int laidOutWidth_ = -1, laidOutHeight_ = -1;  // the screen of the last pass
    uint64_t wholePasses_ = 0;
};

}  // namespace engine
