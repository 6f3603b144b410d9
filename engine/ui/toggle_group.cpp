/*
 * Keeps a list of handles to toggles and enforces the group's rule by switching members off or on.
 * Toggles enter and leave through registration; NotifyToggleOn then clears the rivals of the
 * toggle it is given, and EnsureValidState, which Start also runs, repairs a group with none or
 * several on. Lookups go through handles, so a toggle that no longer resolves is skipped.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/core/type_builder.h"
#include "engine/ui/toggle.h"

namespace engine {

PA_DEFINE_TYPE(ToggleGroup, "ToggleGroup", "engine.ToggleGroup") {
    b.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

// Registering the same toggle twice leaves one entry, so its place in the order is that of the
// first call.
void ToggleGroup::RegisterToggle(Toggle* toggle) {
    Handle<Toggle> h(toggle);
    if (std::find(toggles_.begin(), toggles_.end(), h) == toggles_.end()) toggles_.push_back(h);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    Handle<Toggle> h(toggle);
    // Empty handles are dropped along with the requested one, so dead entries are pruned here.
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                  [&](const Handle<Toggle>& t) { return !t || t == h; }),
                   toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    // Listeners run inside this loop and may register or unregister toggles, which would
    // invalidate iterators into toggles_; the copy keeps the walk valid.
    std::vector<Handle<Toggle>> snapshot = toggles_;
    for (auto& h : snapshot)
        if (Toggle* t = h.Get(); t && t != toggle && t->isOn_) {
            // Cleared before the effect and the event, so a listener already reads the toggle as
            // off.
            t->isOn_ = false;
            t->PlayEffect();
            if (notify) t->onValueChanged.Invoke(false);
        }
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& h : toggles_)
        if (Toggle* t = h.Get(); t && t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool old = allowSwitchOff;
    // Raised for the whole loop, so code reached from Set sees switching off as allowed; the
    // previous value returns afterwards.
    allowSwitchOff = true;
    std::vector<Handle<Toggle>> snapshot = toggles_;
    for (auto& h : snapshot)
        if (Toggle* t = h.Get()) t->Set(false, notify);
    allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
    std::vector<Toggle*> on = ActiveToggles();
    if (on.empty()) {
        if (allowSwitchOff) return;
        for (auto& h : toggles_)
            if (Toggle* t = h.Get()) {
                t->set_isOn(true);
                return;
            }
        return;
    }
    // The earliest registered toggle wins: with A off and B and C on, B stays on and C is switched
    // off with its event.
    if (on.size() > 1) NotifyToggleOn(on.front());
}

}  // namespace engine
