#pragma once
// Per-renderer values of material properties: a renderer given a block draws
// with its material's properties, those the block names replaced, without
// copying the material (renderers sharing one material keep sharing it).
// Setting a block on a renderer copies its values; change the block and set
// it again to change what the renderer draws.
#include <map>
#include <string>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/texture.h"

namespace engine {

class Material;

class MaterialPropertyBlock {
  public:
    bool isEmpty() const { return colors_.empty() && floats_.empty() && textures_.empty(); }
    void Clear();

    void SetColor(const std::string& property, Color c) { colors_[property] = c; }
    void SetFloat(const std::string& property, float v) { floats_[property] = v; }
    void SetInt(const std::string& property, int v) { floats_[property] = static_cast<float>(v); }
    void SetTexture(const std::string& property, TexturePtr t) { textures_[property] = std::move(t); }

    // Missing properties read as the material's defaults: clear, 0, none.
    bool HasColor(const std::string& property) const { return colors_.count(property) > 0; }
    bool HasFloat(const std::string& property) const { return floats_.count(property) > 0; }
    bool HasTexture(const std::string& property) const { return textures_.count(property) > 0; }
    Color GetColor(const std::string& property) const;
    float GetFloat(const std::string& property) const;
    int GetInt(const std::string& property) const;
    TexturePtr GetTexture(const std::string& property) const;

    // Writes the block's values over a material's.
    void ApplyTo(Material& material) const;

    bool operator==(const MaterialPropertyBlock&) const = default;

  private:
    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
    std::map<std::string, TexturePtr> textures_;
};

}  // namespace engine
