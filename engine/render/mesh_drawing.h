#pragma once
// Turns a mesh under a transform and a material into draw items, one per
// triangle or quad sub-mesh. Shared by the mesh renderers.
#include <vector>

#include "engine/math/matrix4x4.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

void AppendMeshItems(const Mesh& mesh, const Matrix4x4& toWorld, const Material& material,
                     const DrawItem& keys, std::vector<DrawItem>& out);

}  // namespace engine
