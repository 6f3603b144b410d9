/*
 * Passes each ad request to the currently selected AdsCaller, and does no more than log it when
 * none is selected. A selector's Start hands the AdsCaller on its own object to Select, so the
 * manager's Awake has to run earlier for that choice to take effect. A rewarded request goes down
 * with a callback and its result comes back up through it; with no caller the result is an
 * immediate false.
 */
#include "framework/ads/ads_call_manager.h"

#include <algorithm>

#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {
template <>
struct EnumNames<RuntimePlatform> {
    static const std::vector<std::pair<const char*, RuntimePlatform>>& Table() {
        static const std::vector<std::pair<const char*, RuntimePlatform>> t = {
            {"Linux", RuntimePlatform::Linux}, {"Windows", RuntimePlatform::Windows},
            {"MacOS", RuntimePlatform::MacOS}, {"Android", RuntimePlatform::Android},
            {"IOS", RuntimePlatform::IOS}};
        return t;
    }
};
}  // namespace engine

namespace UniAds {

engine::Handle<AdsCallManager> AdsCallManager::instance_;

PA_DEFINE_TYPE(AdsCaller, "UniAds.AdsCaller", "UniAds.AdsCaller") {}
PA_DEFINE_TYPE(AdsCallManager, "UniAds.AdsCallManager", "UniAds.AdsCallManager") {}
PA_DEFINE_TYPE(AdsCallerSelector, "UniAds.AdsCallerSelector", "UniAds.AdsCallerSelector") {}
PA_DEFINE_TYPE(AdsCallerSelector_Always, "UniAds.AdsCallerSelector_Always", "UniAds.AdsCallerSelector_Always") {}
PA_DEFINE_TYPE(AdsCallerSelector_ByRuntimePlatform, "UniAds.AdsCallerSelector_ByRuntimePlatform",
               "UniAds.AdsCallerSelector_ByRuntimePlatform") {
    b.Field("invert", &AdsCallerSelector_ByRuntimePlatform::invert);
    b.Field("runtimePlatforms", &AdsCallerSelector_ByRuntimePlatform::runtimePlatforms);
}

// The first manager to wake keeps the instance; a later one destroys its whole game object, other
// components included.
void AdsCallManager::Awake() {
    if (instance_ && instance_.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = engine::Handle<AdsCallManager>(this);
}

// A duplicate is destroyed while another manager holds the instance, so only the holder may clear
// it.
void AdsCallManager::OnDestroy() {
    if (instance_.Get() == this) instance_ = nullptr;
}

// The old caller is terminated before the new one is initialised, so the two do not overlap.
// Selecting the current caller again restarts it, and null leaves none selected.
void AdsCallManager::Select(AdsCaller* caller) {
    if (AdsCaller* current = caller_.Get()) current->Terminate();
    caller_ = engine::Handle<AdsCaller>(caller);
    if (caller) caller->Initialize();
}

void AdsCallManager::ShowInterstitial() {
    engine::Log::Info("AdsCallManager : ShowInterstitial");
    if (AdsCaller* c = caller_.Get()) c->ShowInterstitial();
}

void AdsCallManager::ShowBanner(bool visible) {
    engine::Log::Info(std::string("AdsCallManager : ShowBanner : ") + (visible ? "True" : "False"));
    if (AdsCaller* c = caller_.Get()) c->ShowBanner(visible);
}

void AdsCallManager::DestroyBanner() {
    engine::Log::Info("AdsCallManager : DestroyBanner");
    if (AdsCaller* c = caller_.Get()) c->DestroyBanner();
}

void AdsCallManager::ShowRewardedAd(std::function<void(bool)> onEnd) {
    engine::Log::Info("AdsCallManager : ShowRewardedAd");
    onRewardAdEnd_ = std::move(onEnd);
    AdsCaller* c = caller_.Get();
    if (!c) {
        // No back end: the ad ends unwatched now, so no caller waits for ever.
        engine::Log::Info("AdsCallManager : OnRewardedAdEnd : False");
        // Moved into a local first, so a callback that asks for another ad does not overwrite the
        // function being run.
        if (auto end = std::move(onRewardAdEnd_)) end(false);
        return;
    }
    // The caller stores the lambda and may outlive this manager, hence a handle checked at call
    // time and not a raw this.
    engine::Handle<AdsCallManager> self(this);
    c->ShowRewardedAd([self](bool success) {
        engine::Log::Info(std::string("AdsCallManager : OnRewardedAdEnd : ") + (success ? "True" : "False"));
        if (AdsCallManager* s = self.Get())
            if (s->onRewardAdEnd_) s->onRewardAdEnd_(success);
    });
}

void AdsCallerSelector::Start() {
    if (!ShouldSelect()) return;
    if (AdsCallManager* m = AdsCallManager::Instance()) m->Select(GetComponent<AdsCaller>());
}

// With Android and IOS listed, Windows gives false, or true under invert. An empty list matches
// nothing, so invert then selects on every platform.
bool AdsCallerSelector_ByRuntimePlatform::ShouldSelect() const {
    bool listed = std::find(runtimePlatforms.begin(), runtimePlatforms.end(), engine::Application::Platform()) !=
                  runtimePlatforms.end();
    return invert ? !listed : listed;
}

}  // namespace UniAds
