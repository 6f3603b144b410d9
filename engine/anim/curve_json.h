#pragma once
// The JSON form of a curve, shared by scene fields and animation files:
//   [[time, value], ...]                      zero tangents
//   [[time, value, inTangent, outTangent], ...]
//   [{"time": t, "value": v, "inTangent": a, "outTangent": b}, ...]
//   {"keys": <any of the above>}
// A tangent may be "Infinity" or "-Infinity" (a step).
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/animation_curve.h"
#include "engine/core/field_traits.h"

namespace engine {

// False, with `error` filled, when the value is not a curve; `out` is then untouched.
bool ReadCurve(const nlohmann::json& j, AnimationCurve& out, std::string& error);
nlohmann::json WriteCurve(const AnimationCurve& curve);

template <>
struct FieldTraits<AnimationCurve> {
    static void Read(const nlohmann::json& j, AnimationCurve& out, LoadContext& ctx) {
        std::string error;
        if (!ReadCurve(j, out, error))
            Log::Warning("Expected a curve at " + ctx.where + ": " + error);
    }
    static nlohmann::json Write(const AnimationCurve& v) { return WriteCurve(v); }
    static void Remap(AnimationCurve&, const CopyContext&) {}
};

}  // namespace engine
