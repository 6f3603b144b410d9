/*
 * Lets the engine's field system load and save a board point as a JSON number array.
 */
#pragma once
// Board positions in scene JSON as [x, y, z] (z optional).
#include "engine/core/field_traits.h"
#include "games/ludo/board_point.h"

namespace engine {

template <>
struct FieldTraits<ludo::BoardPoint> {
    static void Read(const nlohmann::json& j, ludo::BoardPoint& out, LoadContext& ctx) {
        // The array and size tests come first so that indexing stays in range. A rejected value
        // leaves `out` as it was.
        if (!j.is_array() || j.size() < 2 || !j[0].is_number() || !j[1].is_number()) {
            Log::Warning("Expected a board position [x, y, z] at " + ctx.where);
            return;
        }
        out.x = j[0].get<float>();
        out.y = j[1].get<float>();
        // A missing or non-numeric z becomes 0 with no warning.
        out.z = j.size() > 2 && j[2].is_number() ? j[2].get<float>() : 0.0f;
    }
    static nlohmann::json Write(const ludo::BoardPoint& p) { return nlohmann::json::array({p.x, p.y, p.z}); }
    // A point holds only numbers, so a copy has no object references to redirect.
    static void Remap(ludo::BoardPoint&, const CopyContext&) {}
};

}  // namespace engine
