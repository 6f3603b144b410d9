/*
 * Gives the UI system a callback that clears a control's state triggers and then sets the
 * requested one on the Animator of the same object. The UI system must already be on the world;
 * otherwise nothing is connected.
 */
#include "engine/all/button_animations.h"

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

namespace engine {

void ConnectButtonAnimations(World& world) {
    UiSystem* ui = UiSystem::Of(&world);
    if (!ui) return;
    ui->animatorTrigger = [](GameObject& object, const std::string& trigger) {
        auto* animator = object.GetComponent<Animator>();
        if (!animator || !animator->enabled() || !object.activeInHierarchy() || !animator->runtimeAnimatorController())
            return;
        // Without a Selectable there are no state names to clear. A name is reset only if the
        // controller has a Trigger parameter so called, leaving parameters of other types alone.
        if (auto* control = object.GetComponent<Selectable>()) {
            const AnimationTriggers& t = control->animationTriggers;
            for (const std::string* name : {&t.normalTrigger, &t.highlightedTrigger, &t.pressedTrigger,
                                            &t.selectedTrigger, &t.disabledTrigger})
                for (const auto& p : animator->parameters())
                    if (p.name == *name && p.type == AnimatorControllerParameterType::Trigger)
                        animator->ResetTrigger(*name);
        }
        animator->SetTrigger(trigger);
    };
}

}  // namespace engine
