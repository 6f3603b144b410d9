/*
 * Hands the held mesh to the draw list under the object's local-to-world matrix and reports bounds
 * through that same matrix. The blend-shape weights are stored and read back beside this and feed
 * neither path.
 */
#include "engine/render/skinned_mesh_renderer.h"

#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/log/log.h"
#include "engine/render/asset_field_traits.h"
#include "engine/render/mesh_drawing.h"

namespace engine {

PA_DEFINE_TYPE(SkinnedMeshRenderer, "SkinnedMeshRenderer", "engine.SkinnedMeshRenderer") {
    b.Field("mesh", &SkinnedMeshRenderer::sharedMesh);
    b.Field("blendShapeWeights", &SkinnedMeshRenderer::blendShapeWeights);
}

namespace {
constexpr int kMaxBlendShapes = 256;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    // A slot that was never set reads 0, the value growth also fills in, so callers cannot tell
    // the two apart.
    if (index < 0 || static_cast<size_t>(index) >= blendShapeWeights.size()) return 0.0f;
    return blendShapeWeights[static_cast<size_t>(index)];
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0 || index >= kMaxBlendShapes) {
        Log::Error(Concat("SetBlendShapeWeight: no blend shape ", index));
        return;
    }
    // Grows just far enough: setting index 5 on an empty list leaves six entries, the first five
    // 0.
    if (static_cast<size_t>(index) >= blendShapeWeights.size())
        blendShapeWeights.resize(static_cast<size_t>(index) + 1, 0.0f);
    blendShapeWeights[static_cast<size_t>(index)] = weight;
}

Bounds SkinnedMeshRenderer::bounds() const {
    if (!sharedMesh || !transform()) return Renderer::bounds();
    return TransformBounds(sharedMesh->bounds, transform()->localToWorldMatrix());
}

void SkinnedMeshRenderer::BuildItems(const Camera&, std::vector<DrawItem>& out) {
    if (!sharedMesh) return;
    AppendMeshItems(*sharedMesh, transform()->localToWorldMatrix(), DrawMaterial(), MakeItem(),
                    out);
}

}  // namespace engine
