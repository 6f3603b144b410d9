/*
 * Stores an on/off flag, shows it through a graphic's alpha, and coordinates with an optional
 * group. The toggle is registered with its group only while enabled, and tells the group whenever
 * it is on at joining or turns on later.
 */
#include "engine/ui/toggle.h"

#include "engine/core/type_builder.h"
#include "engine/ui/graphic.h"
#include "engine/ui/toggle_group.h"

namespace engine {

PA_DEFINE_TYPE(Toggle, "Toggle", "engine.Toggle") { Toggle::Describe(b); }

void Toggle::Describe(TypeBuilder<Toggle>& b) {
    b.Field("isOn", &Toggle::isOn_);
    b.Field("onValueChanged", &Toggle::onValueChanged);
    b.Field("graphic", &Toggle::graphic);
    b.Field("group", &Toggle::group_);
    b.Method("isOn", &Toggle::set_isOn);
}

ToggleGroup* Toggle::group() const { return group_.Get(); }

void Toggle::set_group(ToggleGroup* group) {
    // Leaves the old group before the handle is replaced; passing null just leaves.
    if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(this);
    group_ = Handle<ToggleGroup>(group);
    // An inactive toggle only stores the group; OnEnable registers it later.
    if (group && isActiveAndEnabled()) {
        group->RegisterToggle(this);
        if (isOn_) group->NotifyToggleOn(this);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.Get()) {
        g->RegisterToggle(this);
        if (isOn_ && g->isActiveAndEnabled()) g->NotifyToggleOn(this);
    }
    // The flag may have been set through its field, so the graphic is matched to it here.
    PlayEffect();
}

void Toggle::OnDisable() {
    // Only the membership ends; isOn_ is kept for the next enable.
    if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(this);
    Selectable::OnDisable();
}

void Toggle::Set(bool value, bool notify) {
    if (isOn_ == value) return;
    ToggleGroup* g = group_.Get();
    if (g && g->isActiveAndEnabled() && IsActive()) {
        // The last toggle on in a group that must keep one stays on, silently.
        if (!value && !g->allowSwitchOff) {
            bool othersOn = false;
            // Becomes true as soon as an active toggle other than this one is found.
            for (Toggle* t : g->ActiveToggles()) othersOn = othersOn || t != this;
            if (!othersOn) return;
        }
        isOn_ = value;
        // The flag is already set, so anything the group runs sees this toggle as on; notify is
        // passed along to keep a silent change silent.
        if (value) g->NotifyToggleOn(this, notify);
    } else {
        isOn_ = value;
    }
    PlayEffect();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::PlayEffect() {
    // Only the alpha changes; the graphic's object stays active.
    if (Graphic* g = graphic.Get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != InputButton::Left || !IsActive() || !IsInteractable()) return;
    // This is a request: the group may refuse to let its last toggle go off.
    set_isOn(!isOn_);
}

}  // namespace engine
