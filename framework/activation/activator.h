/*
 * Declares the record that lists what belongs to one selectable group, and the component that
 * holds those records and the current index. The index comes either from callers or from a float
 * sampled in LateUpdate, and both ways end in UpdateActivation.
 */
#pragma once
// An Activator keeps exactly one activation group of its list selected: the
// selected group is switched on and every other group off, sparing what the
// selected group also holds. Game code only writes SelectedIndex.
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "framework/activation/activation_controller.h"

namespace UniActivation {

struct ActivationGroup {
    using IsRecord = void;
    std::vector<engine::Handle<ActivationControllerBase>> activationControllers;
    std::vector<engine::Handle<engine::GameObject>> objects;
    std::vector<engine::Handle<engine::Component>> components;
    // These two lists run the other way round: off while the group is on, and on again when it is
    // switched off.
    std::vector<engine::Handle<engine::GameObject>> objectsToDeactivate;
    std::vector<engine::Handle<engine::Component>> componentsToDeactivate;

    // Hands each list to the visitor with its name. A list added to the struct needs a line here
    // too, or visitors will not see it.
    template <typename V>
    void Visit(V&& v) {
        v("activationControllers", activationControllers);
        v("objects", objects);
        v("components", components);
        v("objectsToDeactivate", objectsToDeactivate);
        v("componentsToDeactivate", componentsToDeactivate);
    }

    void Activate(bool activate, const ActivationGroup* selectedActivationGroup);
    bool Contains(const ActivationControllerBase* controller) const;
    bool Contains(const engine::Component* component) const;
    bool Contains(const engine::GameObject* object) const;
};

class Activator : public engine::Component {
    PA_TYPE(Activator, engine::Component)
  public:
    // While this is set, an index passed to SetSelectedIndex lasts only until the next LateUpdate,
    // which selects from animatedIndex again.
    bool animateIndex = false;
    float animatedIndex = 0;
    std::vector<ActivationGroup> activationGroups;
    // Writing this field directly switches no groups; SetSelectedIndex does both.
    int selectedIndex = 0;

    int SelectedIndex() const { return selectedIndex; }
    void SetSelectedIndex(int value);
    int ClampIndex(int index) const;
    // Applies the current selection again even when it has not changed, a case SetSelectedIndex
    // ignores.
    void UpdateActivation() { UpdateActivation(selectedIndex); }
    void UpdateActivation(int index);
    void ForceActive(int index);
    void ForceReset();
    void ForceUpdate() { UpdateAnimatedActivation(); }
    void UpdateAnimatedActivation();

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
};

}  // namespace UniActivation
