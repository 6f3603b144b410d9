#pragma once
// Draws the mesh of the MeshFilter on the same object with its material
// (default: lit, opaque, white).
#include "engine/render/renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
    PA_TYPE(MeshRenderer, Renderer)
  public:
    Bounds bounds() const override;

  protected:
    ShaderKind defaultShader() const override { return ShaderKind::LitFog; }
    void BuildItems(const Camera& camera, std::vector<DrawItem>& out) override;
};

}  // namespace engine
