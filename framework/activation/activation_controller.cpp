/*
 * Carries an on/off request through delay, change and completion. SetActive filters the request,
 * RuntimeActive or RuntimeDeactive waits out the delay, and the DoRuntime methods write the state,
 * call the subclass hook and raise the event. Completion is separate: something must later call
 * the matching NotifyRuntime...End method. A hub is itself a controller; it forwards its state to
 * its children, counts those that will change, and finishes its own deactivation when the count
 * runs out.
 */
#include "framework/activation/activation_controller.h"

#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"

namespace UniActivation {

PA_DEFINE_TYPE(ActivationControllerBase, "UniActivation.ActivationControllerBase",
               "UniActivation.ActivationControllerBase") {
    b.Field("active", &ActivationControllerBase::active);
    b.Field("activeDelay", &ActivationControllerBase::activeDelay);
    b.Field("deactiveDelay", &ActivationControllerBase::deactiveDelay);
    // These names match the strings given to Invoke and CancelInvoke below, so a rename has to
    // change both places.
    b.Method("DoRuntimeActive", &ActivationControllerBase::DoRuntimeActive);
    b.Method("DoRuntimeDeactive", &ActivationControllerBase::DoRuntimeDeactive);
    b.Method("NotifyRuntimeActivationEnd", &ActivationControllerBase::NotifyRuntimeActivationEnd);
    b.Method("NotifyRuntimeDeactivationEnd", &ActivationControllerBase::NotifyRuntimeDeactivationEnd);
}

PA_DEFINE_TYPE(ActivationControllerHub, "UniActivation.ActivationControllerHub",
               "UniActivation.ActivationControllerHub") {
    b.Field("controlObjectActivation", &ActivationControllerHub::controlObjectActivation);
    b.Field("controllers", &ActivationControllerHub::controllers);
}

void ActivationControllerBase::Awake() {
    // OnAwake comes first because SetActive can run the whole change at once, and subclasses set
    // up their links and subscriptions there.
    OnAwake();
    SetActive(active);
}

bool ActivationControllerBase::SetActive(bool value) {
    // The first request passes even when it equals the stored value, which is how Awake applies
    // the initial state. Later, a request equal to the current state returns false and raises
    // nothing.
    if (!firstActive_ && value == active) return false;
    firstActive_ = false;
    if (value) RuntimeActive();
    else RuntimeDeactive();
    return true;
}

void ActivationControllerBase::SetActivationControllerHub(ActivationControllerHub* hub) {
    hub_ = engine::Handle<ActivationControllerHub>(hub);
}

ActivationControllerHub* ActivationControllerBase::Hub() const { return hub_.Get(); }

void ActivationControllerBase::RuntimeActive() {
    engine::World& w = engine::World::Current();
    // The state stays unchanged until the delay ends, so a second request also gets this far.
    // Cancelling restarts the wait instead of queueing two calls: with a delay of 0.5, requests at
    // 0 and 0.3 lead to one change at 0.8.
    w.CancelInvoke(this, "DoRuntimeActive");
    if (activeDelay <= 0) DoRuntimeActive();
    else w.Invoke(this, "DoRuntimeActive", activeDelay);
}

void ActivationControllerBase::RuntimeDeactive() {
    engine::World& w = engine::World::Current();
    w.CancelInvoke(this, "DoRuntimeDeactive");
    if (deactiveDelay <= 0) DoRuntimeDeactive();
    else w.Invoke(this, "DoRuntimeDeactive", deactiveDelay);
}

void ActivationControllerBase::DoRuntimeActive() {
    // Written before the hook and the event, since overrides of OnActiveChange read active to
    // learn the direction.
    active = true;
    activationInProgress_ = true;
    OnActiveChange();
    onActiveChange.Raise(this);
}

void ActivationControllerBase::DoRuntimeDeactive() {
    active = false;
    OnActiveChange();
    onActiveChange.Raise(this);
}

void ActivationControllerBase::NotifyRuntimeActivationEnd() {
    activationInProgress_ = false;
    OnActivationEnd();
    onActivationEnd.Raise(this);
}

void ActivationControllerBase::NotifyRuntimeDeactivationEnd() {
    // The hub hears first, so when this is the last child it waits for, the hub completes before
    // this child's own hook and event run.
    if (ActivationControllerHub* hub = hub_.Get()) hub->NotifyRuntimeChildDeactivationEnd();
    OnDeactivationEnd();
    onDeactivationEnd.Raise(this);
}

void ActivationControllerHub::OnAwake() {
    for (auto& c : controllers)
        if (ActivationControllerBase* child = c.Get()) child->SetActivationControllerHub(this);
}

void ActivationControllerHub::OnActiveChange() {
    // Only switching on happens here. Switching off waits for OnDeactivationEnd, so the children
    // can finish their exit while the object is still active.
    if (controlObjectActivation && active) gameObject()->SetActive(true);
    NotifyChildrenOfActiveChange();
}

// Only a child whose write is applied will report its end: a child already
// in the requested state is not counted, or the hub would never hide.
void ActivationControllerHub::NotifyChildrenOfActiveChange() {
    // Counted before any write, since a child without delay reports at once.
    activatedChildrenCount_ = 0;
    std::vector<ActivationControllerBase*> applied;
    // A child that has not had its first change is included even if its value matches, because its
    // SetActive will still apply. With three children, one of them already off and past its first
    // change, switching the hub off counts two.
    for (auto& c : controllers)
        if (ActivationControllerBase* child = c.Get())
            if (child->firstActive_ || child->active != active) applied.push_back(child);
    activatedChildrenCount_ = static_cast<int>(applied.size());
    for (ActivationControllerBase* child : applied)
        if (child) child->SetActive(active);
    // Every child already deactivated: nothing will report, so the hub does.
    if (!active && applied.empty()) {
        // Needs at least one live child, so a hub with nothing to drive does not report an end
        // from here.
        bool anyChild = false;
        for (auto& c : controllers) anyChild = anyChild || static_cast<bool>(c);
        if (anyChild) NotifyRuntimeDeactivationEnd();
    }
}

void ActivationControllerHub::NotifyRuntimeChildDeactivationEnd() {
    // A count of two goes to one on the first report and to zero on the second, which ends the
    // hub's deactivation and, for a nested hub, informs its parent.
    --activatedChildrenCount_;
    if (activatedChildrenCount_ <= 0) NotifyRuntimeDeactivationEnd();
}

void ActivationControllerHub::OnDeactivationEnd() {
    if (controlObjectActivation) gameObject()->SetActive(false);
}

}  // namespace UniActivation
