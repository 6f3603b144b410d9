/*
 * Lays a JSON text over DataGame's static fields, changing only those the text supplies in the
 * expected type. The whole text is parsed before a field is written, so malformed JSON leaves the
 * settings untouched. Ad settings sit under "ads" with targeting nested inside, while addresses
 * and the application identifier are read from the top level.
 */
#include "services/settings/data_game.h"

#include "engine/data/json.h"
#include "engine/log/log.h"

namespace services {
namespace {

// An absent key is normal and keeps the value silently; a wrong type keeps it with a warning. An
// empty text counts as a value and overwrites.
void ReadString(const engine::json::Value& doc, const char* key, std::string& out) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    if (it->is_string())
        out = it->get<std::string>();
    else
        engine::Log::Warning(engine::Concat("Service settings: \"", key, "\" is not a text; kept"));
}

void ReadStrings(const engine::json::Value& doc, const char* key, std::vector<std::string>& out) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    if (!it->is_array()) {
        engine::Log::Warning(engine::Concat("Service settings: \"", key, "\" is not a list; kept"));
        return;
    }
    // The list replaces the old one instead of extending it: ["a", 5, "b"] leaves a and b, and []
    // leaves nothing.
    out.clear();
    for (const auto& v : *it)
        if (v.is_string()) out.push_back(v.get<std::string>());
}

}  // namespace

bool DataGame::LoadFromText(const std::string& text) {
    std::string error;
    auto doc = engine::json::Parse(text, &error);
    // Valid JSON with another root, such as [1], is refused just like text that does not parse.
    if (!doc || !doc->is_object()) {
        engine::Log::Error(engine::Concat("Service settings are damaged (", error, "); defaults kept"));
        return false;
    }
    const auto& d = *doc;
    if (auto ads = d.find("ads"); ads != d.end() && ads->is_object()) {
        ReadString(*ads, "banner", AdmobBannerAndorid);
        ReadString(*ads, "interstitial", AdmobInerstitialAndorid);
        ReadString(*ads, "interstitialSplash", AdmobInerstitialAndoridSPLAT);
        ReadString(*ads, "interstitialSplashMaxEcpm", AdmobInerstitialAndoridSPLATMAXECPM);
        ReadString(*ads, "interstitialLogo", AdmobInerstitialAndoridLogo);
        ReadString(*ads, "rewarded", AdmobReWardD);
        ReadString(*ads, "native", AdmobNative);
        // Only a JSON boolean is taken; 1 or "true" leaves testAds as it was.
        if (auto t = ads->find("testMode"); t != ads->end() && t->is_boolean()) testAds = t->get<bool>();
        if (auto tg = ads->find("targeting"); tg != ads->end() && tg->is_object()) {
            ReadStrings(*tg, "testDevices", targeting.testDevices);
            ReadStrings(*tg, "keywords", targeting.keywords);
            ReadString(*tg, "gender", targeting.gender);
            ReadString(*tg, "birthday", targeting.birthday);
            if (auto c = tg->find("childDirected"); c != tg->end() && c->is_boolean())
                targeting.childDirected = c->get<bool>();
            if (auto ex = tg->find("extras"); ex != tg->end() && ex->is_object()) {
                // Extras are replaced as a whole, so keys from an earlier load do not linger.
                targeting.extras.clear();
                for (auto it = ex->begin(); it != ex->end(); ++it)
                    if (it.value().is_string()) targeting.extras[it.key()] = it.value().get<std::string>();
            }
        }
    }
    ReadString(d, "catalogueUrl", url);
    ReadString(d, "localCatalogue", localCatalogue);
    // StorePage appends applicationId with no separator, so this text must already end with
    // whatever precedes the identifier.
    ReadString(d, "storeAppDetails", storeAppDetails);
    ReadString(d, "applicationId", applicationId);
    ReadString(d, "socialPage", socialPage);
    ReadString(d, "privacyPolicy", privacyPolicy);
    // True means the root was an object, even if single fields were refused.
    return true;
}

}  // namespace services
