#pragma once
// The remote-configuration holder: key names with empty values, the update
// dialog whose button opens the store page, and the link of the online
// board-game app, which stays empty. The game list of the promotion panel is
// the one remote value it reads.
#include <string>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"

namespace engine {
class Button;
class Text;
}

namespace ludo {

class FirebaseManager : public engine::Component {
    PA_TYPE(FirebaseManager, engine::Component)
  public:
    static engine::Handle<FirebaseManager> instance;
    static inline std::string tessarineOnlineUrl;
    static inline std::string istessarineOnlineAdAvailable;

    // The update dialog (scene content; nothing shows it or writes its text).
    engine::Handle<engine::Text> text_updateNote;
    engine::Handle<engine::GameObject> panelUpdateDialog;
    engine::Handle<engine::Button> updateButton;

    double APP_VERSION_VALUE_LOCAL = 0;
    std::string APP_VERSION_NOTE_LOCAL = "Updated version with bug fix";
    std::string APP_VERSION_VALUE_SERVER;
    std::string APP_VERSION_NOTE_SERVER;
    std::string AD_PRIORITY_KEY = "ads_priority";
    std::string AD_PRIORITY_VALUE = "0";
    std::string ANDROID_TESSARINEONLINE_AD_FLAG_KEY = "android_tessarineonline_ad_flag";
    bool ANDROID_TESSARINEONLINE_AD_FLAG_VALUE = false;
    std::string ANDROID_TESSARINEONLINE_AD_URL_KEY = "android_tessarineonline_url";
    std::string ANDROID_TESSARINEONLINE_AD_URL_VALUE;
    // The ad units' remote keys; their values stay empty.
    std::string BANNER_AD_UNIT_KEY = "banner_ad_unit_id";
    std::string BANNER_AD_UNIT_VALUE;
    std::string INTERSTITIAL_AD_UNIT_KEY = "interstitial_ad_unit_id";
    std::string INTERSTITIAL_AD_UNIT_VALUE;
    std::string REWARDED_AD_UNIT_KEY = "rewarded_ad_unit_id";
    std::string REWARDED_AD_UNIT_VALUE;
    std::string SECOND_INTERSTITIAL_AD_UNIT_KEY = "second_network_interstitial_ad_unit_id";
    std::string SECOND_INTERSTITIAL_AD_UNIT_VALUE;
    std::string NATIVE_AD_UNIT_KEY = "native_ad_unit_id";
    std::string NATIVE_AD_UNIT_VALUE;
    std::string MORE_GAMES_KEY = "more_games_list";
    std::string MORE_GAMES_VALUE;

    // The remote values the program ships with (there is no server to fetch
    // them from): a JSON object of key to value; only the game list is read.
    engine::TextAssetPtr remoteDefaults;

    void Awake() override;
    void Start() override;
    void UpdateApp();
    // Takes the game list's value from the shipped remote values and hands a
    // non-empty one to the promotion panel.
    void ApplyRemoteValues();
    // Remote configuration is not fetched here: these do nothing.
    void FirebaseDepedencyCheck() {}
    void InitializeFirebase() {}
};

}  // namespace ludo
