/*
 * Two independent components each count one kind of callback and log it. LandingLogger receives
 * collisions through the handler interface, while TapTarget offers its handler as a registered
 * method.
 */
#include "app/demo/physics_probe.h"

#include "engine/core/type_builder.h"
#include "engine/log/log.h"
#include "engine/physics2d/collision2d.h"

namespace demo {

PA_DEFINE_TYPE(LandingLogger, "LandingLogger", "demo.LandingLogger") {
    b.Field("landings", &LandingLogger::landings);
}

PA_DEFINE_TYPE(TapTarget, "TapTarget", "demo.TapTarget") {
    b.Field("taps", &TapTarget::taps);
    b.Method("OnMouseUpAsButton", &TapTarget::OnMouseUpAsButton);
}

void LandingLogger::OnCollisionEnter2D(const engine::Collision2D& collision) {
    ++landings;
    // The other object may be null; the landing still counts and the log shows a question mark.
    engine::Log::Info(engine::Concat(name(), " landed on ",
                                     collision.gameObject ? collision.gameObject->name() : "?"));
}

void TapTarget::OnMouseUpAsButton() {
    ++taps;
    engine::Log::Info(engine::Concat(name(), " tapped"));
}

}  // namespace demo
