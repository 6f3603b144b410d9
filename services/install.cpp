/*
 * Registers the component types of the hub, its popups and the ads with the engine, then lays the
 * deployment settings over DataGame's static fields. Registration does not depend on the settings:
 * a world with no content library, or with no settings file in it, still gets the types and runs
 * on the values DataGame already holds.
 */
#include "services/install.h"

#include "engine/core/scene_library.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "services/ads/ads_admob.h"
#include "services/ads/ads_all.h"
#include "services/house_ads/inter_my_ads.h"
#include "services/house_ads/my_ads.h"
#include "services/house_ads/native_ad_click_handler.h"
#include "services/house_ads/native_ads_method.h"
#include "services/house_ads/remove_ads_by_install_game.h"
#include "services/hub/check_unlock_mini_game.h"
#include "services/hub/keep_across_scenes.h"
#include "services/hub/main_all.h"
#include "services/logo/loading_back_mm.h"
#include "services/logo/looogo.h"
#include "services/rate/my_rate.h"
#include "services/settings/data_game.h"
#include "services/toast/my_tip_view.h"

namespace services {
namespace {

// A world without a library is accepted silently, while a library without the settings file logs a
// warning. LoadFromText's result is dropped because it logs damaged text itself.
void LoadSettings(engine::World& world) {
    engine::SceneLibrary* library = world.sceneLibrary();
    if (!library) return;
    if (auto text = library->Text(kServicesSettingsPath))
        DataGame::LoadFromText(*text);
    else
        engine::Log::Warning(engine::Concat("No service settings at ", kServicesSettingsPath, "; defaults kept"));
}

}  // namespace

void Install(engine::World& world) {
    // The hub and its flow.
    engine::RegisterType<MainAll>();
    engine::RegisterType<CheckUnlockMiniGame>();
    engine::RegisterType<KeepAcrossScenes>();
    engine::RegisterType<Looogo>();
    engine::RegisterType<LoadingBackMM>();
    engine::RegisterType<MyTipView>();
    engine::RegisterType<MyRate>();
    // The ads side.
    engine::RegisterType<AdsAll>();
    engine::RegisterType<AdsAdmob>();
    engine::RegisterType<MyAds>();
    engine::RegisterType<InterMyAds>();
    engine::RegisterType<NativeAdsMethod>();
    engine::RegisterType<NativeAdClickHandler>();
    engine::RegisterType<RemoveAdsByInstallGame>();
    // Neither absent nor damaged settings are reported to the caller.
    LoadSettings(world);
}

}  // namespace services
