/*
 * Registers the fog and ambient light fields with the type system and picks which settings
 * component applies in a world.
 */
#include "engine/render/render_settings.h"

#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"

namespace engine {

PA_DEFINE_TYPE(RenderSettings, "RenderSettings", "engine.RenderSettings") {
    b.Field("fog", &RenderSettings::fog);
    b.Field("fogColor", &RenderSettings::fogColor, true);
    b.Field("fogStartDistance", &RenderSettings::fogStartDistance, true);
    b.Field("fogEndDistance", &RenderSettings::fogEndDistance, true);
    b.Field("ambientLight", &RenderSettings::ambientLight, true);
}

// Disabled components are skipped, so null can also mean that settings exist but are all switched
// off.
RenderSettings* RenderSettings::Active(const World& world) {
    for (Component* c : world.FindObjectsOfType(RenderSettings::StaticType()))
        if (c->isActiveAndEnabled()) return static_cast<RenderSettings*>(c);
    return nullptr;
}

}  // namespace engine
