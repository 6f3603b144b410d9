#pragma once
// Materials: one of the engine's fixed shaders plus named properties
// (colours, floats, textures with offset and scale) and a render queue.
// Materials are shared assets; Renderer::material() makes a renderer's own copy.
#include <map>
#include <memory>
#include <string>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/texture.h"

namespace engine {

enum class ShaderKind { UnlitSprite, UnlitTexture, LitFog, Particle, UI };

class Material {
  public:
    explicit Material(ShaderKind shader = ShaderKind::UnlitSprite);
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    std::string name;
    ShaderKind shader() const { return shader_; }
    void set_shader(ShaderKind s) { shader_ = s; }

    // -1 (the default) means the shader's own queue.
    int renderQueue() const;
    void set_renderQueue(int q) { renderQueue_ = q; }
    // Queues below 2500 are opaque: drawn first, depth-tested and written.
    bool opaque() const { return renderQueue() < 2500; }

    bool HasProperty(const std::string& property) const;
    void SetColor(const std::string& property, Color c) { colors_[property] = c; }
    Color GetColor(const std::string& property) const;  // clear when missing
    void SetFloat(const std::string& property, float v) { floats_[property] = v; }
    float GetFloat(const std::string& property) const;  // 0 when missing
    void SetTexture(const std::string& property, TexturePtr t) {
        textures_[property].texture = std::move(t);
    }
    TexturePtr GetTexture(const std::string& property) const;
    void SetTextureOffset(const std::string& property, Vector2 v) {
        textures_[property].offset = v;
    }
    Vector2 GetTextureOffset(const std::string& property) const;
    void SetTextureScale(const std::string& property, Vector2 v) { textures_[property].scale = v; }
    Vector2 GetTextureScale(const std::string& property) const;

    Color color() const { return GetColor("_Color"); }
    void set_color(Color c) { SetColor("_Color", c); }
    TexturePtr mainTexture() const { return GetTexture("_MainTex"); }
    void set_mainTexture(TexturePtr t) { SetTexture("_MainTex", std::move(t)); }
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void set_mainTextureOffset(Vector2 v) { SetTextureOffset("_MainTex", v); }
    Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void set_mainTextureScale(Vector2 v) { SetTextureScale("_MainTex", v); }

  private:
    struct TextureSlot {
        TexturePtr texture;
        Vector2 offset{0, 0};
        Vector2 scale{1, 1};
    };
    ShaderKind shader_;
    int renderQueue_ = -1;
    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
    std::map<std::string, TextureSlot> textures_;
};
using MaterialPtr = std::shared_ptr<Material>;

int DefaultRenderQueue(ShaderKind shader);

}  // namespace engine
