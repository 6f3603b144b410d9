/*
 * Copies of two template objects are placed at given positions. The marker is tracked so that a
 * new one replaces the last, whereas one-shot effects are not tracked here after being placed. The
 * static handle belongs to the first live component.
 */
#include "games/lines/teleport_spawner.h"

#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"

namespace lines {

engine::Handle<TeleportSpawner> TeleportSpawner::instance;

PA_DEFINE_TYPE(TeleportSpawner, "TeleportSpawner", "lines.TeleportSpawner") {
    b.Field("teleportRecicle", &TeleportSpawner::teleportRecicle);
    b.Field("teleportOneShot", &TeleportSpawner::teleportOneShot);
}

void TeleportSpawner::Awake() {
    if (instance && instance.Get() != this) {
        engine::Destroy(this);  // only the component
        return;
    }
    instance = this;
}

void TeleportSpawner::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void TeleportSpawner::SpawnTeleportRecicle(engine::Vector3 pos) {
    if (!teleportRecicle) return;
    engine::GameObject* marker = engine::Instantiate(teleportRecicle.Get());
    if (!marker) return;
    marker->transform()->set_position(pos);
    // The old marker goes only once the new one exists, so a failed copy leaves it in place. The
    // handle is assigned afterwards because this call clears it.
    DelTeleportRecicle();
    lastRecicle = marker;
}

void TeleportSpawner::DelTeleportRecicle() {
    if (lastRecicle) engine::Destroy(lastRecicle.Get());
    lastRecicle = nullptr;
}

void TeleportSpawner::SpawnTeleportOneShot(engine::Vector3 pos) {
    if (!teleportOneShot) return;
    if (engine::GameObject* effect = engine::Instantiate(teleportOneShot.Get()))
        effect->transform()->set_position(pos);
}

}  // namespace lines
