#pragma once
// The deployment settings of the hub's services: ad unit ids, the house-ad
// catalogue address, store and web addresses, and the fixed ad targeting.
// They come from a content file; nothing is built into the code.
#include <map>
#include <string>
#include <vector>

namespace services {

struct AdTargeting {
    std::vector<std::string> testDevices;
    std::vector<std::string> keywords;
    std::string gender;
    std::string birthday;  // YYYY-MM-DD
    bool childDirected = false;
    std::map<std::string, std::string> extras;
};

struct DataGame {
    static inline std::string AdmobBannerAndorid;
    static inline std::string AdmobInerstitialAndorid;
    static inline std::string AdmobInerstitialAndoridSPLAT;
    static inline std::string AdmobInerstitialAndoridSPLATMAXECPM;
    static inline std::string AdmobInerstitialAndoridLogo;
    static inline std::string AdmobReWardD;
    static inline std::string AdmobNative;
    static inline bool testAds = false;
    static inline std::string url;           // the house-ad catalogue
    static inline std::string localCatalogue;  // content folder served when there is no ad network
    static inline std::string storeAppDetails;  // followed by the application identifier
    static inline std::string applicationId;
    static inline std::string socialPage;
    static inline std::string privacyPolicy;
    static inline AdTargeting targeting;

    // Reads the settings text; a damaged text or field is logged and the
    // field keeps its value. False when the text is not a JSON object.
    static bool LoadFromText(const std::string& text);
    static std::string StorePage() { return storeAppDetails + applicationId; }
};

inline constexpr const char* kServicesSettingsPath = "settings/services.json";

}  // namespace services
