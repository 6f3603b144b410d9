/*
 * Derives one selection state from the interactable flag, the canvas groups and the pointer flags,
 * and shows it as a tint or an animator trigger. Pointer events and setters change a flag and then
 * call RefreshState, which calls DoStateTransition only when the state differs from the last one
 * recorded. Update makes the same comparison each frame, because a canvas group can change without
 * telling the control. Derived controls that override OnEnable or OnDisable need to call the base
 * versions to keep this record right.
 */
#include "engine/ui/selectable.h"

#include "engine/core/events.h"
#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"

namespace engine {

template <>
struct EnumNames<SelectableTransition> {
    // Built on the first call and shared afterwards; a new enumerator needs its own row here.
    static const std::vector<std::pair<const char*, SelectableTransition>>& Table() {
        static const std::vector<std::pair<const char*, SelectableTransition>> t = {
            {"None", SelectableTransition::None},
            {"ColorTint", SelectableTransition::ColorTint},
            {"Animation", SelectableTransition::Animation}};
        return t;
    }
};

PA_DEFINE_TYPE(Selectable, "Selectable", "engine.Selectable") { Selectable::Describe(b); }

void Selectable::Describe(TypeBuilder<Selectable>& b) {
    b.Field("interactable", &Selectable::interactable_);
    b.Field("transition", &Selectable::transition);
    b.Field("colors", &Selectable::colors);
    b.Field("animationTriggers", &Selectable::animationTriggers);
    b.Field("targetGraphic", &Selectable::targetGraphic);
    b.Method("interactable", &Selectable::set_interactable);
}

void Selectable::Awake() {
    // A graphic assigned beforehand is kept; otherwise the one on this object is used, if there is
    // one.
    if (!targetGraphic) targetGraphic = Handle<Graphic>(GetComponent<Graphic>());
}

void Selectable::set_interactable(bool value) {
    interactable_ = value;
    RefreshState();
}

void Selectable::OnPointerDown(PointerEventData& e) {
    // A press on a control that is not interactable is not remembered, so enabling it under a held
    // button does not show it as pressed.
    if (e.button != InputButton::Left || !IsInteractable()) return;
    pointerDown_ = true;
    RefreshState();
}
void Selectable::OnPointerUp(PointerEventData& e) {
    // Unlike the press, the release does not ask for interactable: a control disabled while held
    // must still drop its pressed flag.
    if (e.button != InputButton::Left) return;
    pointerDown_ = false;
    RefreshState();
}
void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    RefreshState();
}
void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    RefreshState();
}

// Forced, because the state may have been recorded while the component was inactive and so never
// displayed.
void Selectable::OnEnable() { RefreshState(true); }

void Selectable::OnDisable() {
    // The matching release or exit may not arrive while disabled, so both flags are dropped here.
    pointerDown_ = false;
    pointerInside_ = false;
    shown_ = false;
    // Puts the tint back to white, so the graphic does not keep a pressed or disabled colour.
    if (transition == SelectableTransition::ColorTint)
        if (Graphic* g = targetGraphic.Get()) g->CrossFadeColor({1, 1, 1, 1});
}

void Selectable::Update() {
    // Most frames nothing changed: spare the call.
    if (shown_ && currentSelectionState() == shownState_) return;
    RefreshState();
}

void Selectable::RefreshState(bool force) {
    SelectionState s = currentSelectionState();
    if (!force && shown_ && s == shownState_) return;
    shown_ = true;
    // Recorded before the transition and even when inactive. A transition that finds no graphic or
    // animator hook is therefore not retried until the state changes or a refresh is forced.
    shownState_ = s;
    if (isActiveAndEnabled()) DoStateTransition(s);
}

void Selectable::DoStateTransition(SelectionState state) {
    if (transition == SelectableTransition::ColorTint) {
        Graphic* g = targetGraphic.Get();
        if (!g) return;
        Color c = state == SelectionState::Disabled      ? colors.disabledColor
                  : state == SelectionState::Pressed     ? colors.pressedColor
                  : state == SelectionState::Highlighted ? colors.highlightedColor
                  : state == SelectionState::Selected    ? colors.selectedColor
                                                         : colors.normalColor;
        g->CrossFadeColor(c * colors.colorMultiplier);
    } else if (transition == SelectableTransition::Animation) {
        // Every branch names a member string, so the reference binds to that member without a
        // copy.
        const std::string& trigger =
            state == SelectionState::Disabled      ? animationTriggers.disabledTrigger
            : state == SelectionState::Pressed     ? animationTriggers.pressedTrigger
            : state == SelectionState::Highlighted ? animationTriggers.highlightedTrigger
            : state == SelectionState::Selected    ? animationTriggers.selectedTrigger
                                                   : animationTriggers.normalTrigger;
        UiSystem* ui = UiSystem::Of(World::CurrentOrNull());
        // The animator is reached through a hook on the UI system, which may be unset; an empty
        // trigger name means that state fires nothing.
        if (ui && ui->animatorTrigger && !trigger.empty())
            ui->animatorTrigger(*gameObject(), trigger);
    }
}

const Camera* Selectable::EventCamera() const {
    auto* c = gameObject()->GetComponentInParent<Canvas>();
    // The camera is taken from the root canvas, not the nearest one; with no canvas the result is
    // null.
    return c ? c->rootCanvas()->eventCamera() : nullptr;
}

}  // namespace engine
