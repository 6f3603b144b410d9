#pragma once
// The base of the controls: interactable (its own flag and every canvas
// group above), pointer state, and the state transition.
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/selectable_transition.h"

namespace engine {

template <typename T>
class TypeBuilder;
class Graphic;
class Camera;

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
    PA_TYPE(Selectable, Component)
  public:
    static void Describe(TypeBuilder<Selectable>& b);
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    SelectableTransition transition = SelectableTransition::ColorTint;
    ColorBlock colors;
    AnimationTriggers animationTriggers;
    Handle<Graphic> targetGraphic;

    bool interactable() const { return interactable_; }
    void set_interactable(bool value);
    // Its own flag and every enabled canvas group above.
    bool IsInteractable() const { return interactable_ && groups_.InteractableAt(gameObject()); }
    bool IsActive() const { return isActiveAndEnabled(); }
    SelectionState currentSelectionState() const {
        if (!IsInteractable()) return SelectionState::Disabled;
        if (pointerDown_) return SelectionState::Pressed;
        if (pointerInside_) return SelectionState::Highlighted;
        return SelectionState::Normal;
    }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // A canvas group may change under it: the shown state follows each frame.
    void Update() override;

  protected:
    void RefreshState(bool force = false);
    virtual void DoStateTransition(SelectionState state);
    // The camera of its canvas, for pointer positions.
    const Camera* EventCamera() const;

  private:
    CanvasGroup::Chain groups_;
    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool shown_ = false;
    SelectionState shownState_ = SelectionState::Normal;
};

}  // namespace engine
