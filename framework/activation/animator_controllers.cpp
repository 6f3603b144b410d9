/*
 * Ties activation controllers to animators, which decide when a change has finished. One
 * controller enables its animator to enter and fires a trigger to leave, and a state behaviour
 * reports the end. Another plays a single state forwards or backwards and polls its time in
 * LateUpdate. The slave follows a master controller and delays its own switch-off until the master
 * has finished activating. The remaining classes enable or disable an animator when an object is
 * enabled or a state is entered.
 */
#include "framework/activation/animator_controllers.h"

#include <algorithm>

#include "engine/core/type_builder.h"

namespace UniActivation {

PA_DEFINE_TYPE(ActivationController_Animator, "UniActivation.ActivationController_Animator",
               "UniActivation.ActivationController_Animator") {
    using C = ActivationController_Animator;
    b.Field("controlAnimatorActivation", &C::controlAnimatorActivation);
    b.Field("controlObjectActivation", &C::controlObjectActivation);
    b.Field("deactiveTriggerName", &C::deactiveTriggerName);
    b.Field("animator", &C::animator);
    b.Method("DeactivateAnimationEnd", &C::DeactivateAnimationEnd);
}
PA_DEFINE_TYPE(ActivationController_Animator_PlayAndReverse, "UniActivation.ActivationController_Animator_PlayAndReverse",
               "UniActivation.ActivationController_Animator_PlayAndReverse") {
    using C = ActivationController_Animator_PlayAndReverse;
    b.Field("controlObjectActivation", &C::controlObjectActivation);
    b.Field("animator", &C::animator);
    b.Field("reverse", &C::reverse);
    b.Field("speed", &C::speed);
    b.Field("speedParameterName", &C::speedParameterName);
    b.Field("stateName", &C::stateName);
    b.Field("enableTime", &C::enableTime);
}
PA_DEFINE_TYPE(ActivationController_Animator_Slave, "UniActivation.ActivationController_Animator_Slave",
               "UniActivation.ActivationController_Animator_Slave") {
    b.Field("master", &ActivationController_Animator_Slave::master);
}
PA_DEFINE_TYPE(ActivateAnimatorOnEnable, "UniActivation.ActivateAnimatorOnEnable", "UniActivation.ActivateAnimatorOnEnable") {
    b.Field("animator", &ActivateAnimatorOnEnable::animator);
}

// ---- enter state and exit trigger

void ActivationController_Animator::UpdateControlledObjectActivation() {
    if (controlAnimatorActivation)
        if (engine::Animator* a = animator.Get()) a->set_enabled(active);
    if (controlObjectActivation) gameObject()->SetActive(active);
}

// Switching on takes effect at once. Switching off leaves the object and animator running so that
// the exit animation can play; the end is reported when the animator enters a state carrying the
// DeactivateAnimationEnd behaviour.
void ActivationController_Animator::OnActiveChange() {
    if (active) {
        UpdateControlledObjectActivation();
        return;
    }
    engine::Animator* a = animator.Get();
    if (a && a->isActiveAndEnabled()) a->SetTrigger(deactiveTriggerName);
}

// ---- play and reverse

bool ActivationController_Animator_PlayAndReverse::Initialised() const {
    const engine::Animator* a = animator.Get();
    return a && a->runtimeAnimatorController() && a->isActiveAndEnabled();
}

float ActivationController_Animator_PlayAndReverse::CurrentNormalizedTime_Raw() const {
    // This test also covers the null handle, so the dereference below is valid.
    if (!Initialised()) return 0;
    // A state's normalized time can run past its end, so 1.7 is read as 1 and a reversal starts at
    // the end of the clip rather than beyond it.
    return std::clamp(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f, 1.0f);
}

// Starts or turns round the state. The first play after OnEnable begins at the end it moves away
// from: 0 for a positive direction, 1 for a negative one. Later plays continue from the current
// time, so a reversal at 0.4 runs back from 0.4 without a jump.
void ActivationController_Animator_PlayAndReverse::PlayState(float direction) {
    engine::Animator* a = animator.Get();
    if (!a) return;
    // Flipped before the start point is chosen, so with reverse set, Play starts at 1 and runs
    // down.
    if (reverse) direction = -direction;
    float start;
    if (firstPlay_) {
        firstPlay_ = false;
        start = direction >= 0 ? 0.0f : 1.0f;
    } else {
        start = CurrentNormalizedTime_Raw();
    }
    std::string state = stateName.empty() ? a->GetCurrentAnimatorStateInfo(0).name : stateName;
    a->Play(state, 0, start);
    // The sign carries the direction: a speed of 2 played backwards sets the parameter to -2.
    a->SetFloat(speedParameterName, direction * speed);
}

void ActivationController_Animator_PlayAndReverse::Play() {
    if (Initialised()) PlayState(1);
}
void ActivationController_Animator_PlayAndReverse::PlayReverse() {
    if (Initialised()) PlayState(-1);
}

void ActivationController_Animator_PlayAndReverse::UpdateControlledObjectActivation() {
    if (engine::Animator* a = animator.Get()) a->set_enabled(active);
    if (controlObjectActivation) gameObject()->SetActive(active);
}

void ActivationController_Animator_PlayAndReverse::OnActiveChange() {
    // Cleared on each change so that LateUpdate can report the end of the next deactivation.
    deactivationEndReported_ = false;
    if (active) {
        // Must come before Play, which does nothing unless the animator is active and enabled.
        // When switching off this call is left out, because disabling the animator now would stop
        // the reverse playback.
        UpdateControlledObjectActivation();
        Play();
    } else {
        PlayReverse();
    }
}

void ActivationController_Animator_PlayAndReverse::OnEnable() {
    if (engine::Animator* a = animator.Get(); a && a->runtimeAnimatorController()) {
        // Poses the object at enableTime with the speed parameter at zero, and Update(0) evaluates
        // that pose at once without advancing time.
        a->Play(stateName.empty() ? a->GetCurrentAnimatorStateInfo(0).name : stateName, 0, enableTime);
        a->SetFloat(speedParameterName, 0);
        a->Update(0);
    }
    firstPlay_ = true;
    // Applies active as it stands. If other code enables the object while active is false, this
    // disables the animator and, with controlObjectActivation set, the object again.
    UpdateControlledObjectActivation();
}

void ActivationController_Animator_PlayAndReverse::LateUpdate() {
    if (!active && !deactivationEndReported_ && CurrentNormalizedTime() <= 0) {
        // Set before notifying, so that a listener that starts a new change, which clears the
        // flag, does not have it overwritten.
        deactivationEndReported_ = true;
        NotifyRuntimeDeactivationEnd();
    }
    // Needs no flag of its own, because NotifyRuntimeActivationEnd clears the in-progress state
    // that this tests.
    if (ActivationInProgress() && CurrentNormalizedTime() >= 1) NotifyRuntimeActivationEnd();
}

// ---- slave

void ActivationController_Animator_Slave::OnAwake() {
    // The token is kept so that OnDestroy can remove the subscription, provided the master still
    // exists.
    if (ActivationControllerBase* m = master.Get())
        token_ = m->onActivationEnd.Add(this, &ActivationController_Animator_Slave::OnMasterActivationEnd);
}

void ActivationController_Animator_Slave::OnDestroy() {
    if (ActivationControllerBase* m = master.Get(); m && token_ >= 0) m->onActivationEnd.Remove(token_);
}

void ActivationController_Animator_Slave::OnActiveChange() {
    if (active) {
        gameObject()->SetActive(true);
        return;
    }
    ActivationControllerBase* m = master.Get();
    // The object stays on for now; OnMasterActivationEnd will switch it off.
    if (m && m->ActivationInProgress()) return;
    gameObject()->SetActive(false);
}

// Applies the state held at that moment, so a slave that was switched back on while waiting stays
// on.
void ActivationController_Animator_Slave::OnMasterActivationEnd(ActivationControllerBase*) { gameObject()->SetActive(active); }

// ---- companions

void ActivateAnimatorOnEnable::OnEnable() {
    // An animator that was assigned is kept; otherwise the one on this object is looked up and
    // remembered.
    if (!animator) animator = engine::Handle<engine::Animator>(GetComponent<engine::Animator>());
    if (engine::Animator* a = animator.Get()) a->set_enabled(true);
}

void ActivationController_Animator_DeactivateAnimationEnd::OnStateEnter(engine::Animator& animator,
                                                                         const engine::AnimatorStateInfo&, int) {
    // The controller is looked up from the animator, so it has to sit on the same object; without
    // one, nothing is reported.
    if (auto* c = animator.GetComponent<ActivationController_Animator>()) c->NotifyRuntimeDeactivationEnd();
}

void DeactivateAnimatorOnStateEnter::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    animator.set_enabled(false);
}

// Has to run before a state that relies on these behaviours is entered, since this is what binds
// the classes to their names.
void RegisterActivationStateBehaviours() {
    engine::StateMachineBehaviours::Register<ActivationController_Animator_DeactivateAnimationEnd>(
        "UniActivation.ActivationController_Animator_DeactivateAnimationEnd");
    engine::StateMachineBehaviours::Register<DeactivateAnimatorOnStateEnter>("UniActivation.DeactivateAnimatorOnStateEnter");
}

}  // namespace UniActivation
