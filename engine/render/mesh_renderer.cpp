/*
 * Draws the sibling filter's mesh by passing it, with this object's matrix and the material in
 * effect, to AppendMeshItems(). It reads sharedMesh, not mesh(), so drawing never makes a private
 * copy.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/render/mesh_drawing.h"
#include "engine/render/mesh_filter.h"

namespace engine {

PA_DEFINE_TYPE(MeshRenderer, "MeshRenderer", "engine.MeshRenderer") {}

Bounds MeshRenderer::bounds() const {
    MeshFilter* f = GetComponent<MeshFilter>();
    if (!f || !f->sharedMesh || !transform()) return Renderer::bounds();
    // Uses the mesh's stored bounds, so edited vertices count only after RecalculateBounds().
    return TransformBounds(f->sharedMesh->bounds, transform()->localToWorldMatrix());
}

void MeshRenderer::BuildItems(const Camera&, std::vector<DrawItem>& out) {
    MeshFilter* f = GetComponent<MeshFilter>();
    if (!f || !f->sharedMesh) return;
    AppendMeshItems(*f->sharedMesh, transform()->localToWorldMatrix(), DrawMaterial(), MakeItem(),
                    out);
}

}  // namespace engine
