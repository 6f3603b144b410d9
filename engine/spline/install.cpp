/*
 * Registers the spline component's type; the world argument is not used.
 */
#include "engine/spline/install.h"

#include "engine/core/type_builder.h"
#include "engine/spline/spline_computer.h"

namespace engine {

void InstallSpline(World&) { RegisterType<SplineComputer>(); }

}  // namespace engine
