/*
 * Gathers the registration of the demo components in one function, which main calls before it runs
 * the program.
 */
#include "app/demo/demo_types.h"

#include "app/demo/away_timer.h"
#include "app/demo/blinker.h"
#include "app/demo/controls.h"
#include "app/demo/counter.h"
#include "app/demo/physics_probe.h"
#include "engine/core/type_builder.h"

namespace demo {

// A new demo component needs a call here besides its PA_DEFINE_TYPE block.
void RegisterDemoTypes() {
    engine::RegisterType<Counter>();
    engine::RegisterType<Blinker>();
    engine::RegisterType<Controls>();
    engine::RegisterType<AwayTimer>();
    engine::RegisterType<LandingLogger>();
    engine::RegisterType<TapTarget>();
}

}  // namespace demo
