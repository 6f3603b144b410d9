#include "engine/spline/spline_computer.h"

#include <cstring>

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

namespace {
// Bitwise the same points build the same path, so the element-wise compare
// (which tells -0 from 0 apart from nothing and NaN from nothing) is needed
// only when the bits differ.
bool SamePoints(const std::vector<Vector3>& a, const std::vector<Vector3>& b) {
    if (a.size() != b.size()) return false;
    if (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Vector3)) == 0) return true;
    return a == b;
}
}  // namespace

const Spline& SplineComputer::spline() const {
    if (cache_.type() != type) cache_.set_type(type);
    if (!SamePoints(cache_.points(), points)) cache_.SetPoints(points);
    return cache_;
}

}  // namespace engine
