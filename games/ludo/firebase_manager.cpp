#include "games/ludo/firebase_manager.h"

#include "engine/core/type_builder.h"
#include "engine/platform/application.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "games/ludo/version_number.h"
#include "services/hub/main_all.h"

namespace ludo {

engine::Handle<FirebaseManager> FirebaseManager::instance;

PA_DEFINE_TYPE(FirebaseManager, "FirebaseManager", "ludo.FirebaseManager") {
    b.Field("APP_VERSION_NOTE_LOCAL", &FirebaseManager::APP_VERSION_NOTE_LOCAL);
    b.Field("text_updateNote", &FirebaseManager::text_updateNote);
    b.Field("panelUpdateDialog", &FirebaseManager::panelUpdateDialog);
    b.Field("updateButton", &FirebaseManager::updateButton);
    b.Method("UpdateApp", &FirebaseManager::UpdateApp);
}

void FirebaseManager::Awake() {
    instance = this;
    // A version such as "1.0.3" reads as 0 and the rest of the set-up goes on.
    APP_VERSION_VALUE_LOCAL = ParseVersionNumber(engine::Application::Version());
    const bool ios = engine::Application::IsIOS();
    APP_VERSION_VALUE_SERVER = ios ? "ios_version" : "android_version";
    APP_VERSION_NOTE_SERVER = ios ? "ios_note" : "android_note";
    if (engine::Button* button = updateButton.Get()) {
        engine::Handle<FirebaseManager> self(this);
        button->onClick.AddListener([self] {
            if (FirebaseManager* m = self.Get()) m->UpdateApp();
        });
    }
}

void FirebaseManager::UpdateApp() { services::MainAll::Rating2(); }

}  // namespace ludo
