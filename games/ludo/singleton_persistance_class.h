#pragma once
// The loader of the second front-end's shared managers: at creation it makes,
// from templates, each manager that does not exist yet (the sound manager,
// the coin account, the ad service, the remote configuration with the
// promotion panel), so a scene opened first and a scene opened again both
// end up with exactly one of each.
#include <string>

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace ludo {

class SingletonPersistanceClass : public engine::Component {
    PA_TYPE(SingletonPersistanceClass, engine::Component)
  public:
    static inline const std::string kSoundTag = "sound";
    static inline const std::string kScoreTag = "score";

    engine::Handle<engine::GameObject> soundManagerTemplate;
    engine::Handle<engine::GameObject> scoreManagerTemplate;
    engine::Handle<engine::GameObject> adServiceTemplate;
    engine::Handle<engine::GameObject> remoteConfigTemplate;
    engine::Handle<engine::GameObject> promotionTemplate;

    void Awake() override;

    // Whether the hub's kept service object (or one made earlier) is present.
    static bool AdServiceExists();
    static bool RemoteConfigExists();

  private:
    static void Make(const engine::Handle<engine::GameObject>& source, const char* what);
};

}  // namespace ludo
