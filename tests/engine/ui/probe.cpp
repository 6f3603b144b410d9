/*
 * Defines Probe's engine type and exposes Ping for binding by name.
 */
#include "tests/engine/ui/probe.h"

#include "engine/core/type_builder.h"

namespace engine::uitest {

PA_DEFINE_TYPE(Probe, "UiProbe", "uitest.UiProbe") { b.Method("Ping", &Probe::Ping); }

}  // namespace engine::uitest
