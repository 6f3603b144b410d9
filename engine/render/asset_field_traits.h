/*
 * Converts asset pointers to and from JSON paths: one template holds the shared logic, and the
 * specialisations at the end bind each pointer type to its loader.
 */
#pragma once
// Scene fields that name render assets by path: "sprite": "ui/button" reads
// content/sprites/ui/button.json (or .png); textures, materials and meshes
// likewise (render_assets.h). null clears the field.
#include "engine/core/field_traits.h"
#include "engine/render/render_assets.h"

namespace engine {

template <typename A, A (*Load)(const std::string&)>
struct AssetFieldTraits {
    static void Read(const nlohmann::json& j, A& out, LoadContext& ctx) {
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        // A value of the wrong type leaves out as it was, whereas a failed load below overwrites
        // it with null; both only warn.
        if (!j.is_string()) {
            Log::Warning("Expected an asset path at " + ctx.where);
            return;
        }
        out = Load(j.get<std::string>());
        if (!out)
            Log::Warning("Asset '" + j.get<std::string>() + "' could not be loaded at " +
                         ctx.where);
    }
    static nlohmann::json Write(const A& v) {
        if (!v) return nullptr;
        std::string path = AssetPathOf(v.get());
        // An asset without a path gets a marker string, so it stays distinct from a null field.
        return path.empty() ? nlohmann::json("<run-time>") : nlohmann::json(path);
    }
    // Nothing to remap: the pointer is left as it is.
    static void Remap(A&, const CopyContext&) {}
};

template <>
struct FieldTraits<SpritePtr> : AssetFieldTraits<SpritePtr, &LoadSprite> {};
template <>
struct FieldTraits<TexturePtr> : AssetFieldTraits<TexturePtr, &LoadTexture> {};
template <>
struct FieldTraits<MaterialPtr> : AssetFieldTraits<MaterialPtr, &LoadMaterial> {};
template <>
struct FieldTraits<MeshPtr> : AssetFieldTraits<MeshPtr, &LoadMesh> {};

}  // namespace engine
