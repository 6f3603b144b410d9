#include "engine/spline/spline_computer.h"

#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"

namespace engine {

PA_DEFINE_TYPE(SplineComputer, "SplineComputer", "engine.SplineComputer") {
    b.Field("points", &SplineComputer::points);
    b.Field("type", &SplineComputer::type);
}

void SplineComputer::SetPoint(int index, Vector3 position) {
    if (index >= 0 && index < pointCount()) points[index] = position;
}

const Spline& SplineComputer::spline() const {
    if (cache_.type() != type) cache_.set_type(type);
    if (cache_.points() != points) cache_.SetPoints(points);
    return cache_;
}

}  // namespace engine
