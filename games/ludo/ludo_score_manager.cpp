/*
 * Keeps the coin count in the preferences store and nowhere else, so the static calls work with or
 * without a live object. The component adds the named methods for scenes and survives scene loads
 * as a single copy.
 */
#include "games/ludo/ludo_score_manager.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"

namespace ludo {

engine::Handle<LudoScoreManager> LudoScoreManager::instance;

PA_DEFINE_TYPE(LudoScoreManager, "LudoScoreManager", "ludo.LudoScoreManager") {
    using C = LudoScoreManager;
    b.Method("IncreaseCurrentScore", &C::IncreaseCurrentScore);
    b.Method("DecreaseCurrentScore", &C::DecreaseCurrentScore);
}

void LudoScoreManager::Awake() {
    // A scene loaded again brings its own copy; the kept one stays.
    if (LudoScoreManager* kept = instance.Get(); kept && kept != this) {
        engine::World::Current().Destroy(gameObject());
        return;
    }
    instance = this;
    engine::World::Current().KeepAcrossScenes(gameObject());
}

int LudoScoreManager::Stored() { return engine::Prefs::GetInt(kScoreKey, kStartingCoins); }

void LudoScoreManager::Add(int n) {
    // The sum is made in 64 bits so that it cannot overflow before the clamp: 500 with -700 gives
    // -200 and is stored as 0, and a sum above 2147483647 is stored as that limit.
    const long long next = static_cast<long long>(Stored()) + n;
    engine::Prefs::SetInt(kScoreKey, static_cast<int>(std::clamp<long long>(next, 0, 2147483647LL)));
}

}  // namespace ludo
