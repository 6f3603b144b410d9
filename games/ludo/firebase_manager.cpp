/*
 * Reads the bundled remote values at start and passes the game list on to the promotion panel.
 * Awake prepares the version and key names and wires the update button; Start then delivers the
 * list, when the panel's own Awake has had its chance to publish its instance.
 */
#include "games/ludo/firebase_manager.h"

#include "engine/core/type_builder.h"
#include "engine/data/json.h"
#include "engine/log/log.h"
#include "engine/platform/application.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "games/ludo/cross_promotion_utility.h"
#include "games/ludo/version_number.h"
#include "services/hub/main_all.h"

namespace ludo {

engine::Handle<FirebaseManager> FirebaseManager::instance;

PA_DEFINE_TYPE(FirebaseManager, "FirebaseManager", "ludo.FirebaseManager") {
    b.Field("APP_VERSION_NOTE_LOCAL", &FirebaseManager::APP_VERSION_NOTE_LOCAL);
    b.Field("text_updateNote", &FirebaseManager::text_updateNote);
    b.Field("panelUpdateDialog", &FirebaseManager::panelUpdateDialog);
    b.Field("updateButton", &FirebaseManager::updateButton);
    b.Field("remoteDefaults", &FirebaseManager::remoteDefaults);
    b.Method("UpdateApp", &FirebaseManager::UpdateApp);
}

void FirebaseManager::Awake() {
    instance = this;
    // A version such as "1.0.3" reads as 0 and the rest of the set-up goes on.
    APP_VERSION_VALUE_LOCAL = ParseVersionNumber(engine::Application::Version());
    const bool ios = engine::Application::IsIOS();
    // Despite the field names, these receive the platform's key names and not values from a
    // server.
    APP_VERSION_VALUE_SERVER = ios ? "ios_version" : "android_version";
    APP_VERSION_NOTE_SERVER = ios ? "ios_note" : "android_note";
    if (engine::Button* button = updateButton.Get()) {
        engine::Handle<FirebaseManager> self(this);
        button->onClick.AddListener([self] {
            if (FirebaseManager* m = self.Get()) m->UpdateApp();
        });
    }
}

void FirebaseManager::Start() { ApplyRemoteValues(); }

// Each missing piece ends the work early: no asset, an absent key or an empty value silently,
// broken JSON or a missing panel with a warning.
void FirebaseManager::ApplyRemoteValues() {
    if (!remoteDefaults) return;
    std::string error;
    const auto values = engine::json::Parse(remoteDefaults->text(), &error);
    if (!values || !values->is_object()) {
        engine::Log::Warning(engine::Concat("Remote values in '", remoteDefaults->path(),
                                            "' are not a JSON object; none applied ", error));
        return;
    }
    const auto found = values->find(MORE_GAMES_KEY);
    // The value may be quoted text or plain JSON. An object such as {"gameList": []} is written
    // back to compact text, because SetGamesJsonData takes a string and parses it itself.
    if (found == values->end()) return;
    // A remote value is text; a list written out as JSON in the file is taken as its text.
    MORE_GAMES_VALUE = found->is_string() ? found->get<std::string>() : engine::json::WriteCompact(*found);
    if (MORE_GAMES_VALUE.empty()) return;
    if (CrossPromotionUtility* promo = CrossPromotionUtility::instance.Get())
        promo->SetGamesJsonData(MORE_GAMES_VALUE);
    else
        engine::Log::Warning("Remote values: no promotion panel for the game list");
}

void FirebaseManager::UpdateApp() { services::MainAll::Rating2(); }

}  // namespace ludo
