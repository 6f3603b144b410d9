#pragma once
// Activation controllers that play animations: an enter state and an exit
// trigger; one state played forwards and backwards; and a slave that
// follows a master's activation end. Plus the animator companions.
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/state_machine_behaviour.h"
#include "engine/core/handle.h"
#include "framework/activation/activation_controller.h"

namespace UniActivation {

class ActivationController_Animator : public ActivationControllerBase {
    PA_TYPE(ActivationController_Animator, ActivationControllerBase)
  public:
    bool controlAnimatorActivation = true;
    bool controlObjectActivation = true;
    std::string deactiveTriggerName = "deactive";
    engine::Handle<engine::Animator> animator;

    // For an event at the end of the exit animation.
    void DeactivateAnimationEnd() { NotifyRuntimeDeactivationEnd(); }
    void UpdateControlledObjectActivation();

  protected:
    void OnActiveChange() override;
    void OnDeactivationEnd() override { UpdateControlledObjectActivation(); }
};

class ActivationController_Animator_PlayAndReverse : public ActivationControllerBase {
    PA_TYPE(ActivationController_Animator_PlayAndReverse, ActivationControllerBase)
  public:
    bool controlObjectActivation = true;
    engine::Handle<engine::Animator> animator;
    bool reverse = false;
    float speed = 1;
    std::string speedParameterName = "speed";
    std::string stateName;
    float enableTime = 0;

    float CurrentNormalizedTime_Raw() const;
    float CurrentNormalizedTime() const { return reverse ? 1 - CurrentNormalizedTime_Raw() : CurrentNormalizedTime_Raw(); }
    void Play();
    void PlayReverse();
    void PlayState(float direction);
    void UpdateControlledObjectActivation();

    void OnEnable() override;
    void LateUpdate() override;

  protected:
    void OnActiveChange() override;
    void OnDeactivationEnd() override { UpdateControlledObjectActivation(); }

  private:
    bool Initialised() const;
    bool firstPlay_ = true;
    // The end of one deactivation is reported once, not every frame.
    bool deactivationEndReported_ = false;
};

class ActivationController_Animator_Slave : public ActivationControllerBase {
    PA_TYPE(ActivationController_Animator_Slave, ActivationControllerBase)
  public:
    engine::Handle<ActivationControllerBase> master;
    void OnMasterActivationEnd(ActivationControllerBase* master);
    void OnDestroy() override;

  protected:
    void OnAwake() override;
    void OnActiveChange() override;

  private:
    int token_ = -1;
};

class ActivateAnimatorOnEnable : public engine::Component {
    PA_TYPE(ActivateAnimatorOnEnable, engine::Component)
  public:
    engine::Handle<engine::Animator> animator;
    void OnEnable() override;
};

// State behaviours, by name: "UniActivation.ActivationController_Animator_DeactivateAnimationEnd"
// and "UniActivation.DeactivateAnimatorOnStateEnter".
class ActivationController_Animator_DeactivateAnimationEnd : public engine::StateMachineBehaviour {
  public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override;
};

class DeactivateAnimatorOnStateEnter : public engine::StateMachineBehaviour {
  public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override;
};

void RegisterActivationStateBehaviours();

}  // namespace UniActivation
