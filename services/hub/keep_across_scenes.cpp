/*
 * On waking, asks the current world to keep the whole carrying object, not just this component.
 */
#include "services/hub/keep_across_scenes.h"

#include "engine/core/type_builder.h"
#include "engine/core/world.h"

namespace services {

PA_DEFINE_TYPE(KeepAcrossScenes, "KeepAcrossScenes", "services.KeepAcrossScenes") {}

void KeepAcrossScenes::Awake() { engine::World::Current().KeepAcrossScenes(gameObject()); }

}  // namespace services
