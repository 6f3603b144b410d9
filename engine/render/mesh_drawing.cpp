/*
 * Converts a mesh to world-space draw items. The vertices are transformed and tinted once into a
 * base item, which is then copied for each sub-mesh that can be drawn and given that sub-mesh's
 * indices. Because every item carries the full vertex array, mesh indices are used without
 * remapping.
 */
#include "engine/render/mesh_drawing.h"

namespace engine {

void AppendMeshItems(const Mesh& mesh, const Matrix4x4& toWorld, const Material& material,
                     const DrawItem& keys, std::vector<DrawItem>& out) {
    if (mesh.vertices.empty()) return;
    const size_t n = mesh.vertices.size();
    // The inverse transpose keeps normals perpendicular to their surface when the transform scales
    // its axes unequally; the plain matrix would tilt them.
    Matrix4x4 normalMatrix = toWorld.inverse().transpose();
    Color tint = material.color();
    Vector2 scale = material.mainTextureScale(), offset = material.mainTextureOffset();
    // An optional stream counts only if it has one entry per vertex. A shorter one would be read
    // past its end below, so fallbacks are used instead.
    bool hasNormals = mesh.normals.size() == n, hasUv = mesh.uv.size() == n,
         hasColors = mesh.colors32.size() == n;

    DrawItem base = keys;
    base.texture = material.mainTexture();
    base.opaque3D = material.opaque();
    base.lit = material.shader() == ShaderKind::LitFog;
    base.renderQueue = material.renderQueue();
    // 2D fans are wound either way, so meshes draw both faces.
    base.twoSided = true;
    base.vertices.resize(n);
    for (size_t i = 0; i < n; ++i) {
        DrawVertex& v = base.vertices[i];
        v.position = toWorld.MultiplyPoint3x4(mesh.vertices[i]);
        v.normal =
            hasNormals ? normalMatrix.MultiplyVector(mesh.normals[i]).normalized() : Vector3::back;
        Vector2 uv = hasUv ? mesh.uv[i] : Vector2();
        // With scale 2 and offset 0.25, a coordinate of 0.5 becomes 1.25.
        v.uv = {uv.x * scale.x + offset.x, uv.y * scale.y + offset.y};
        v.color = hasColors ? tint * Color(mesh.colors32[i]) : tint;
    }
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& idx = mesh.GetIndices(s);
        MeshTopology topo = mesh.GetTopology(s);
        if (topo != MeshTopology::Triangles && topo != MeshTopology::Quads)
            continue;  // lines and points are not drawn
        // The last pass may take the base item's storage because no later pass reads it; earlier
        // passes must copy.
        DrawItem item = s + 1 < mesh.subMeshCount() ? base : std::move(base);
        item.indices.clear();
        // Vertices can be removed after the indices were checked, so each index is tested again. A
        // primitive with one bad index is dropped whole.
        auto ok = [&](int i) { return i >= 0 && static_cast<size_t>(i) < n; };
        if (topo == MeshTopology::Triangles) {
            for (size_t t = 0; t + 2 < idx.size(); t += 3)
                if (ok(idx[t]) && ok(idx[t + 1]) && ok(idx[t + 2]))
                    for (int k = 0; k < 3; ++k)
                        item.indices.push_back(
                            static_cast<uint32_t>(idx[t + static_cast<size_t>(k)]));
        } else {
            // A quad 0 1 2 3 becomes triangles 0 1 2 and 0 2 3, sharing its first and third
            // corners.
            for (size_t q = 0; q + 3 < idx.size(); q += 4)
                if (ok(idx[q]) && ok(idx[q + 1]) && ok(idx[q + 2]) && ok(idx[q + 3]))
                    for (size_t k : {0u, 1u, 2u, 0u, 2u, 3u})
                        item.indices.push_back(static_cast<uint32_t>(idx[q + k]));
        }
        if (!item.indices.empty()) out.push_back(std::move(item));
    }
}

}  // namespace engine
