#include "games/ludo/singleton_persistance_class.h"

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "games/ludo/firebase_manager.h"
#include "services/ads/ads_all.h"

namespace ludo {

PA_DEFINE_TYPE(SingletonPersistanceClass, "SingletonPersistanceClass", "ludo.SingletonPersistanceClass") {
    using C = SingletonPersistanceClass;
    b.Field("soundManagerTemplate", &C::soundManagerTemplate);
    b.Field("scoreManagerTemplate", &C::scoreManagerTemplate);
    b.Field("adServiceTemplate", &C::adServiceTemplate);
    b.Field("remoteConfigTemplate", &C::remoteConfigTemplate);
    b.Field("promotionTemplate", &C::promotionTemplate);
}

bool SingletonPersistanceClass::AdServiceExists() {
    // The hub's service object carries the ad facade; it is kept across scenes.
    return services::AdsAll::Instance.Get() ||
           engine::World::Current().FindObjectOfType(services::AdsAll::StaticType(), true);
}

bool SingletonPersistanceClass::RemoteConfigExists() {
    return engine::World::Current().FindObjectOfType(FirebaseManager::StaticType(), true) != nullptr;
}

void SingletonPersistanceClass::Make(const engine::Handle<engine::GameObject>& source, const char* what) {
    // No template: this scene does without that manager (a missing file was logged by the loader).
    engine::GameObject* original = source.Get();
    if (!original) return;
    engine::Log::Info(engine::Concat("SingletonPersistanceClass: made the ", what));
    engine::World::Current().Instantiate(original);
}

void SingletonPersistanceClass::Awake() {
    engine::World& world = engine::World::Current();
    if (!world.FindWithTag(kSoundTag)) Make(soundManagerTemplate, "sound manager");
    if (!world.FindWithTag(kScoreTag)) Make(scoreManagerTemplate, "coin account");
    if (!AdServiceExists()) Make(adServiceTemplate, "ad service");
    if (!RemoteConfigExists()) {
        // The promotion panel first: the remote configuration hands it the game list.
        Make(promotionTemplate, "promotion panel");
        Make(remoteConfigTemplate, "remote configuration");
    }
}

}  // namespace ludo
