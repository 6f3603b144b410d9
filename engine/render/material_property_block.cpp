/*
 * Stores property overrides by name and writes them over a material on request. Integers share the
 * float map, so an int and a float set under one name replace each other.
 */
#include "engine/render/material_property_block.h"

#include <cmath>

#include "engine/render/material.h"

namespace engine {

void MaterialPropertyBlock::Clear() {
    colors_.clear();
    floats_.clear();
    textures_.clear();
}

Color MaterialPropertyBlock::GetColor(const std::string& p) const {
    auto it = colors_.find(p);
    return it == colors_.end() ? Color::clear : it->second;
}

float MaterialPropertyBlock::GetFloat(const std::string& p) const {
    auto it = floats_.find(p);
    return it == floats_.end() ? 0.0f : it->second;
}

int MaterialPropertyBlock::GetInt(const std::string& p) const {
    float v = GetFloat(p);
    // Converting a float that int cannot hold is undefined, so NaN, infinities and magnitudes from
    // 2e9 up read as 0; 2.9 becomes 2.
    return std::isfinite(v) && std::fabs(v) < 2e9f ? static_cast<int>(v) : 0;
}

TexturePtr MaterialPropertyBlock::GetTexture(const std::string& p) const {
    auto it = textures_.find(p);
    return it == textures_.end() ? nullptr : it->second;
}

void MaterialPropertyBlock::ApplyTo(Material& m) const {
    for (const auto& [name, c] : colors_) m.SetColor(name, c);
    for (const auto& [name, v] : floats_) m.SetFloat(name, v);
    // Replaces the texture alone; the material's offset and scale for that name stay.
    for (const auto& [name, t] : textures_) m.SetTexture(name, t);
}

}  // namespace engine
