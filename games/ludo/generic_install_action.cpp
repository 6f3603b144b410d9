/*
 * Opens a stored link when its button is clicked; the promotion rows carry one of these each when
 * their template has it.
 */
#include "games/ludo/generic_install_action.h"

#include "engine/core/type_builder.h"
#include "engine/platform/application.h"
#include "engine/ui/button.h"

namespace ludo {

PA_DEFINE_TYPE(GenericInstallAction, "GenericInstallAction", "ludo.GenericInstallAction") {
    b.Field("myURL", &GenericInstallAction::myURL);
    b.Field("thisButton", &GenericInstallAction::thisButton);
    b.Method("OnClickThisButton", &GenericInstallAction::OnClickThisButton);
}

void GenericInstallAction::Awake() {
    // A button assigned in the scene wins; otherwise the one on the same object is used, and with
    // neither no listener is added.
    if (!thisButton) thisButton = engine::Handle<engine::Button>(GetComponent<engine::Button>());
    if (engine::Button* button = thisButton.Get()) {
        engine::Handle<GenericInstallAction> self(this);
        button->onClick.AddListener([self] {
            if (GenericInstallAction* action = self.Get()) action->OnClickThisButton();
        });
    }
}

// The link is read at click time, so it may be set after Awake.
void GenericInstallAction::OnClickThisButton() {
    // An empty link (a row without one) opens nothing.
    if (!myURL.empty()) engine::Application::OpenURL(myURL);
}

}  // namespace ludo
