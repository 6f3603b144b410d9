/*
 * Looks up named material values and settles the draw queue. Lookups use find() instead of
 * operator[], so reading a missing name never creates an entry that HasProperty() would then
 * report.
 */
#include "engine/render/material.h"

namespace engine {

// 2000 falls below the 2500 limit tested by Material::opaque(), so these two shaders draw as
// opaque by default; 3000 puts the others past it.
int DefaultRenderQueue(ShaderKind shader) {
    switch (shader) {
        case ShaderKind::UnlitTexture:
        case ShaderKind::LitFog:
            return 2000;
        case ShaderKind::UnlitSprite:
        case ShaderKind::Particle:
        case ShaderKind::UI:
            break;
    }
    return 3000;
}

Material::Material(ShaderKind shader) : shader_(shader) { colors_["_Color"] = Color::white; }

int Material::renderQueue() const {
    // Any negative value defers to the shader, so a later set_shader() also moves the queue.
    return renderQueue_ >= 0 ? renderQueue_ : DefaultRenderQueue(shader_);
}

// Setting just a texture's offset or scale creates its slot, so this can be true while
// GetTexture() returns null.
bool Material::HasProperty(const std::string& p) const {
    return colors_.count(p) || floats_.count(p) || textures_.count(p);
}

Color Material::GetColor(const std::string& p) const {
    auto it = colors_.find(p);
    return it == colors_.end() ? Color::clear : it->second;
}

float Material::GetFloat(const std::string& p) const {
    auto it = floats_.find(p);
    return it == floats_.end() ? 0.0f : it->second;
}

TexturePtr Material::GetTexture(const std::string& p) const {
    auto it = textures_.find(p);
    return it == textures_.end() ? nullptr : it->second.texture;
}

Vector2 Material::GetTextureOffset(const std::string& p) const {
    auto it = textures_.find(p);
    return it == textures_.end() ? Vector2(0, 0) : it->second.offset;
}

Vector2 Material::GetTextureScale(const std::string& p) const {
    auto it = textures_.find(p);
    return it == textures_.end() ? Vector2(1, 1) : it->second.scale;
}

}  // namespace engine
