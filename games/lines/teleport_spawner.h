#pragma once
// `TeleportSpawner`: the marker on the ball chosen for a teleport and the
// one-shot effect at both ends of a teleport.
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"

namespace lines {

class TeleportSpawner : public engine::Component {
    PA_TYPE(TeleportSpawner, engine::Component)
  public:
    static engine::Handle<TeleportSpawner> instance;
    engine::Handle<engine::GameObject> teleportRecicle;
    engine::Handle<engine::GameObject> teleportOneShot;
    engine::Handle<engine::GameObject> lastRecicle;

    void SpawnTeleportRecicle(engine::Vector3 pos);
    void DelTeleportRecicle();
    void SpawnTeleportOneShot(engine::Vector3 pos);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace lines
