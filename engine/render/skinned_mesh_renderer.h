#pragma once
// A mesh renderer that holds its own mesh. Rigs are hierarchies of rigid
// parts, so the mesh is drawn unskinned; blend-shape weights are kept for
// the code that reads and writes them.
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
    PA_TYPE(SkinnedMeshRenderer, Renderer)
  public:
    MeshPtr sharedMesh;
    std::vector<float> blendShapeWeights;

    float GetBlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float weight);
    Bounds bounds() const override;

  protected:
    ShaderKind defaultShader() const override { return ShaderKind::LitFog; }
    void BuildItems(const Camera& camera, std::vector<DrawItem>& out) override;
};

}  // namespace engine
