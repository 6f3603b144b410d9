/*
 * Teaches FieldTraits the maths types, so that components, lists and nested records can hold them
 * like numbers or strings. Each Read hands the JSON to one of the three helpers declared here and,
 * when that fails, logs a warning with the place from the LoadContext and leaves the field alone.
 * Each Write gives a plain array in the member order that the matching Read expects. The Remap
 * functions are empty because these types hold no references to objects.
 */
#pragma once
// Scene JSON forms of the maths types: vectors as [x, y, z] (or {"x":..}),
// rotations as Euler degrees [x, y, z] or a quaternion {"x","y","z","w"},
// colours as [r, g, b, a] in 0..1 or "#RRGGBB[AA]".
#include "engine/core/field_traits.h"
#include "engine/math/color.h"
#include "engine/math/geometry.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

bool ReadFloats(const nlohmann::json& j, float* out, int count, const char* const* names);
bool ReadColor(const nlohmann::json& j, Color& out);
bool ReadRotation(const nlohmann::json& j, Quaternion& out);

// A specialisation must be declared before the first use that would instantiate it, so code that
// reads or writes a field of these types has to include this header.
template <>
struct FieldTraits<Vector2> {
    static void Read(const nlohmann::json& j, Vector2& v, LoadContext& ctx) {
        static const char* const names[] = {"x", "y"};
        // Seeded with the current value: {"y": 5} on (1, 2) gives (1, 5), and a failed read spoils
        // only this copy.
        float f[2] = {v.x, v.y};
        if (ReadFloats(j, f, 2, names)) v = {f[0], f[1]};
        else Log::Warning("Expected a Vector2 at " + ctx.where);
    }
    static nlohmann::json Write(const Vector2& v) { return nlohmann::json::array({v.x, v.y}); }
    static void Remap(Vector2&, const CopyContext&) {}
};

template <>
struct FieldTraits<Vector3> {
    static void Read(const nlohmann::json& j, Vector3& v, LoadContext& ctx) {
        static const char* const names[] = {"x", "y", "z"};
        float f[3] = {v.x, v.y, v.z};
        if (ReadFloats(j, f, 3, names)) v = {f[0], f[1], f[2]};
        else Log::Warning("Expected a Vector3 at " + ctx.where);
    }
    static nlohmann::json Write(const Vector3& v) { return nlohmann::json::array({v.x, v.y, v.z}); }
    static void Remap(Vector3&, const CopyContext&) {}
};

template <>
struct FieldTraits<Vector4> {
    static void Read(const nlohmann::json& j, Vector4& v, LoadContext& ctx) {
        static const char* const names[] = {"x", "y", "z", "w"};
        float f[4] = {v.x, v.y, v.z, v.w};
        if (ReadFloats(j, f, 4, names)) v = {f[0], f[1], f[2], f[3]};
        else Log::Warning("Expected a Vector4 at " + ctx.where);
    }
    static nlohmann::json Write(const Vector4& v) { return nlohmann::json::array({v.x, v.y, v.z, v.w}); }
    static void Remap(Vector4&, const CopyContext&) {}
};

template <>
struct FieldTraits<Quaternion> {
    static void Read(const nlohmann::json& j, Quaternion& q, LoadContext& ctx) {
        if (!ReadRotation(j, q)) Log::Warning("Expected a rotation at " + ctx.where);
    }
    // Four numbers, so that reading them back takes the quaternion form; an array of three would
    // be taken as Euler angles.
    static nlohmann::json Write(const Quaternion& q) { return nlohmann::json::array({q.x, q.y, q.z, q.w}); }
    static void Remap(Quaternion&, const CopyContext&) {}
};

template <>
struct FieldTraits<Color> {
    static void Read(const nlohmann::json& j, Color& c, LoadContext& ctx) {
        if (!ReadColor(j, c)) Log::Warning("Expected a colour at " + ctx.where);
    }
    static nlohmann::json Write(const Color& c) { return nlohmann::json::array({c.r, c.g, c.b, c.a}); }
    static void Remap(Color&, const CopyContext&) {}
};

template <>
struct FieldTraits<Rect> {
    static void Read(const nlohmann::json& j, Rect& r, LoadContext& ctx) {
        static const char* const names[] = {"x", "y", "width", "height"};
        // This order serves the array form, the names above and the constructor below; all have to
        // change together.
        float f[4] = {r.x, r.y, r.width, r.height};
        if (ReadFloats(j, f, 4, names)) r = Rect(f[0], f[1], f[2], f[3]);
        else Log::Warning("Expected a Rect at " + ctx.where);
    }
    static nlohmann::json Write(const Rect& r) { return nlohmann::json::array({r.x, r.y, r.width, r.height}); }
    static void Remap(Rect&, const CopyContext&) {}
};

}  // namespace engine
