/*
 * Applies a selected index to a list of activation groups. SetSelectedIndex clamps the value,
 * drops it if nothing changes, and otherwise has UpdateActivation switch the chosen group on and
 * then the others off. The chosen group is handed to those others so that they leave shared
 * members alone. When animateIndex is set, Awake, Start and LateUpdate feed the floored
 * animatedIndex into the same path.
 */
#include "framework/activation/activator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"

namespace UniActivation {

PA_DEFINE_TYPE(Activator, "UniActivation.Activator", "UniActivation.Activator") {
    b.Field("selectedIndex", &Activator::selectedIndex);
    b.Field("animateIndex", &Activator::animateIndex);
    b.Field("animatedIndex", &Activator::animatedIndex, true);
    b.Field("activationGroups", &Activator::activationGroups);
    b.Method("SetSelectedIndex", &Activator::SetSelectedIndex);
    b.Method("ForceReset", &Activator::ForceReset);
}

namespace {
template <typename H, typename P>
bool Holds(const std::vector<H>& list, const P* item) {
    return std::any_of(list.begin(), list.end(), [&](const H& h) { return h.GetObject() == item; });
}
}  // namespace

bool ActivationGroup::Contains(const ActivationControllerBase* controller) const {
    return Holds(activationControllers, controller);
}
bool ActivationGroup::Contains(const engine::Component* component) const { return Holds(components, component); }
bool ActivationGroup::Contains(const engine::GameObject* object) const { return Holds(objects, object); }

// Entries whose handle is empty are skipped. When switching off, members of the first three lists
// that the selected group holds too are spared: if A holds x and y, B holds y and z, and B is
// selected, A switches off only x. A null selected group spares nothing. The two ToDeactivate
// lists take the opposite state.
void ActivationGroup::Activate(bool activate, const ActivationGroup* selected) {
    for (auto& h : activationControllers)
        if (ActivationControllerBase* c = h.Get())
            if (activate || !selected || !selected->Contains(c)) c->SetActive(activate);
    for (auto& h : components)
        if (engine::Component* c = h.Get())
            if (activate || !selected || !selected->Contains(c)) c->set_enabled(activate);
    for (auto& h : objects)
        if (engine::GameObject* o = h.Get())
            if (activate || !selected || !selected->Contains(o)) o->SetActive(activate);
    for (auto& h : componentsToDeactivate)
        if (engine::Component* c = h.Get())
            if (!activate || !selected || !selected->Contains(c)) c->set_enabled(!activate);
    for (auto& h : objectsToDeactivate)
        if (engine::GameObject* o = h.Get())
            if (!activate || !selected || !selected->Contains(o)) o->SetActive(!activate);
}

// With three groups, -2 becomes 0 and 5 becomes 2. With no groups, 0 becomes -1, which the range
// tests in UpdateActivation and ForceActive pass over.
int Activator::ClampIndex(int index) const {
    int count = static_cast<int>(activationGroups.size());
    if (index < 0) return 0;
    if (index > count - 1) return count - 1;
    return index;
}

void Activator::SetSelectedIndex(int value) {
    int index = ClampIndex(value);
    // Compared after clamping, so with three groups and the last one selected, a request for 9
    // does nothing.
    if (index == selectedIndex) return;
    selectedIndex = index;
    UpdateActivation(index);
}

void Activator::UpdateActivation(int index) {
    int count = static_cast<int>(activationGroups.size());
    const ActivationGroup* selected = nullptr;
    if (index >= 0 && index < count) {
        selected = &activationGroups[static_cast<size_t>(index)];
        activationGroups[static_cast<size_t>(index)].Activate(true, nullptr);
    }
    for (int i = 0; i < count; ++i)
        if (i != selectedIndex) activationGroups[static_cast<size_t>(i)].Activate(false, selected);
}

// Switches one group on without changing selectedIndex or switching the others off.
void Activator::ForceActive(int index) {
    if (index >= 0 && index < static_cast<int>(activationGroups.size()))
        activationGroups[static_cast<size_t>(index)].Activate(true, nullptr);
}

void Activator::ForceReset() {
    // The null argument switches shared members off too, before the current selection is applied
    // afresh.
    for (auto& g : activationGroups) g.Activate(false, nullptr);
    UpdateActivation(selectedIndex);
}

void Activator::UpdateAnimatedActivation() {
    // Flooring keeps an index selected until the next whole number is reached: 1.9 still selects
    // group 1.
    if (animateIndex) SetSelectedIndex(static_cast<int>(std::floor(animatedIndex)));
}

void Activator::Awake() {
    // Only the field is corrected here. With animateIndex off, no group is switched until a caller
    // asks for it.
    selectedIndex = ClampIndex(selectedIndex);
    UpdateAnimatedActivation();
}
void Activator::Start() { UpdateAnimatedActivation(); }
void Activator::LateUpdate() { UpdateAnimatedActivation(); }

}  // namespace UniActivation
