/*
 * Puts generated geometry on game objects and recolours it for a block's lit state. SetMesh makes
 * sure the object has a filter, a renderer and a material; SetMeshColor later changes just the
 * colour of that material, and PaintBlock uses it on a block's child objects without rebuilding
 * meshes.
 */
#include "games/blocklight/block_look.h"

#include <memory>

#include "engine/core/world.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "games/blocklight/block_controller.h"

namespace blocklight {

void SetMesh(engine::GameObject* object, const MeshData& data, engine::Color color, int sortingOrder) {
    auto* filter = object->GetComponent<engine::MeshFilter>();
    if (!filter) filter = object->AddComponent<engine::MeshFilter>();
    auto* renderer = object->GetComponent<engine::MeshRenderer>();
    if (!renderer) renderer = object->AddComponent<engine::MeshRenderer>();
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->vertices = data.vertices;
    // The fills carry no uv, and a uv list must match the vertices one to one.
    if (data.uv.size() == data.vertices.size()) mesh->uv = data.uv;
    mesh->set_triangles(data.triangles);
    mesh->RecalculateBounds();
    filter->set_mesh(mesh);
    // An existing material is kept and recoloured, so other renderers sharing it change too.
    if (!renderer->sharedMaterial) {
        auto mat = std::make_shared<engine::Material>(engine::ShaderKind::UnlitSprite);
        mat->set_renderQueue(3000);
        renderer->sharedMaterial = mat;
    }
    renderer->sharedMaterial->set_color(color);
    renderer->sortingOrder = sortingOrder;
}

void SetMeshColor(engine::GameObject* object, engine::Color color) {
    if (auto* r = object->GetComponent<engine::MeshRenderer>())
        if (r->sharedMaterial) r->sharedMaterial->set_color(color);
}

engine::Color SpikeColor() { return {0.93f, 0.25f, 0.3f, 1}; }

void PaintBlock(BlockController& block, engine::Color c, bool lit) {
    // Dark blocks show a dim fill inside a full-colour line; lit ones a full fill with a line
    // halfway to white. For (1, 0.5, 0) the dark fill is (0.27, 0.16, 0.07) and the lit line (1,
    // 0.75, 0.5).
    engine::Color fill = lit ? c : engine::Color(c.r * 0.22f + 0.05f, c.g * 0.22f + 0.05f, c.b * 0.22f + 0.07f, 1);
    engine::Color line = lit ? engine::Color(0.5f + c.r * 0.5f, 0.5f + c.g * 0.5f, 0.5f + c.b * 0.5f, 1) : c;
    for (engine::GameObject* child : block.gameObject()->children()) {
        if (!child || child->destroyed()) continue;
        // Matched by name among direct children, so renaming these objects stops their
        // recolouring.
        if (child->name() == "Fill") SetMeshColor(child, fill);
        else if (child->name() == "LineMesher") SetMeshColor(child, line);
    }
}

}  // namespace blocklight
