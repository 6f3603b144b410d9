#pragma once
// The remote-configuration holder: key names with empty values, and the
// link of the online board-game app, which stays empty.
#include <string>

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace ludo {

class FirebaseManager : public engine::Component {
    PA_TYPE(FirebaseManager, engine::Component)
  public:
    static engine::Handle<FirebaseManager> instance;
    static inline std::string tessarineOnlineUrl;
    static inline std::string istessarineOnlineAdAvailable;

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
    std::string MORE_GAMES_KEY = "more_games_list";
    std::string MORE_GAMES_VALUE;

    void Awake() override;
    void UpdateApp();
};

}  // namespace ludo
