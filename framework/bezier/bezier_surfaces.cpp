/*
 * Turns a sampled BezierCurve into geometry: an edge collider that follows the curve, and a mesh
 * that fills the area between the curve and a flat bottom. Both take the curve's world-space
 * vertices and convert them to the local space of the object that receives them. The mesh consists
 * of rows of n vertices, one column per curve sample, so triangles and colours both rely on the
 * index row * n + column. Later changes to the curve show only after another update call.
 */
#include "framework/bezier/bezier_surfaces.h"

#include "engine/core/field_traits_math.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "toolkit/procedural_mesh.h"

namespace engine {
template <>
struct EnumNames<UniBezier::BezierCurve_2DMesh_HeightSurface::EVertexColorMode> {
    using E = UniBezier::BezierCurve_2DMesh_HeightSurface::EVertexColorMode;
    static const std::vector<std::pair<const char*, E>>& Table() {
        static const std::vector<std::pair<const char*, E>> t = {
            {"None", E::None}, {"Uniform", E::Uniform}, {"Gradient", E::Gradient}};
        return t;
    }
};
}  // namespace engine

namespace UniBezier {

using HeightSurface = BezierCurve_2DMesh_HeightSurface;

PA_DEFINE_TYPE(BezierCurve_2DCollider, "UniBezier.BezierCurve_2DCollider", "UniBezier.BezierCurve_2DCollider") {
    b.Method("UpdateCollider", &BezierCurve_2DCollider::UpdateCollider);
}
PA_DEFINE_TYPE(BezierCurve_2DMesh_HeightSurface, "UniBezier.BezierCurve_2DMesh_HeightSurface",
               "UniBezier.BezierCurve_2DMesh_HeightSurface") {
    b.Field("bezierCurve", &HeightSurface::bezierCurve);
    b.Field("bottomHeight", &HeightSurface::bottomHeight);
    b.Field("flip", &HeightSurface::flip);
    b.Field("skinThickness", &HeightSurface::skinThickness);
    b.Field("vertexColorMode", &HeightSurface::vertexColorMode);
    b.Field("uniformColor", &HeightSurface::uniformColor);
    b.Field("skinColor", &HeightSurface::skinColor);
    b.Field("topColor", &HeightSurface::topColor);
    b.Field("bottomColor", &HeightSurface::bottomColor);
    b.Method("UpdateMesh", &HeightSurface::UpdateMesh);
}

void BezierCurve_2DCollider::UpdateCollider() {
    auto* curve = GetComponent<BezierCurve>();
    auto* collider = GetComponent<engine::EdgeCollider2D>();
    if (!curve || !collider) return;
    std::vector<engine::Vector2> points;
    // The edge is two-dimensional, so the local z is dropped after the conversion.
    for (const engine::Vector3& v : curve->ComputeVertices()) {
        engine::Vector3 local = collider->transform()->InverseTransformPoint(v);
        points.push_back({local.x, local.y});
    }
    // An edge needs two points; a curve too short keeps the last shape.
    if (points.size() >= 2) collider->points = std::move(points);
}

// Until this has cached the filter, UpdateMesh returns without doing anything.
void HeightSurface::Awake() { meshFilter_ = engine::Handle<engine::MeshFilter>(GetComponent<engine::MeshFilter>()); }

void HeightSurface::UpdateMesh() {
    BezierCurve* curve = bezierCurve.Get();
    engine::MeshFilter* filter = meshFilter_.Get();
    if (!curve || !filter) return;
    // One mesh object is kept and refilled between updates, so the filter can go on holding it.
    if (!mesh_) mesh_ = std::make_shared<engine::Mesh>();
    else mesh_->Clear();

    std::vector<engine::Vector3> curveLocal;
    for (const engine::Vector3& v : curve->ComputeVertices()) curveLocal.push_back(transform()->InverseTransformPoint(v));
    const int n = static_cast<int>(curveLocal.size());
    // Zero thickness leaves out the middle row, which would otherwise form a strip of no height.
    const bool skin = skinThickness != 0;
    std::vector<engine::Vector3> vertices;
    auto addRow = [&](auto make) {
        for (const engine::Vector3& p : curveLocal) vertices.push_back(make(p));
    };
    auto moved = [&](engine::Vector3 p) { return p + engine::Vector3::up * skinThickness; };
    auto same = [](engine::Vector3 p) { return p; };
    // bottomHeight is a local y level and not a depth below the curve, so the lower edge is flat.
    auto bottom = [&](engine::Vector3 p) { return engine::Vector3{p.x, bottomHeight, p.z}; };
    if (!skin) {
        addRow(same);
        addRow(bottom);
    } else {
        // The first row has to be the upper one. A positive thickness moves the extra row above
        // the curve and a negative one moves it below, so swapping the order keeps the triangle
        // winding the same in both cases.
        if (skinThickness > 0) addRow(moved), addRow(same);
        else addRow(same), addRow(moved);
        addRow(bottom);
    }
    std::vector<int> triangles;
    // Two triangles fill each quad between neighbouring columns. With n = 20 and i = 0 the indices
    // passed are (0, 1, 20) and (20, 1, 21), and a skin adds (20, 21, 40) and (40, 21, 41) for the
    // lower strip. An empty curve makes no triangles.
    for (int i = 0; i + 1 < n; ++i) {
        toolkit::qx::ProceduralMeshUtility::AddTriangle(triangles, i, i + 1, n + i, 0, flip);
        toolkit::qx::ProceduralMeshUtility::AddTriangle(triangles, n + i, i + 1, n + i + 1, 0, flip);
        if (skin) {
            toolkit::qx::ProceduralMeshUtility::AddTriangle(triangles, n + i, n + i + 1, 2 * n + i, 0, flip);
            toolkit::qx::ProceduralMeshUtility::AddTriangle(triangles, 2 * n + i, n + i + 1, 2 * n + i + 1, 0, flip);
        }
    }
    mesh_->vertices = std::move(vertices);
    if (vertexColorMode != EVertexColorMode::None) {
        std::vector<engine::Color> rows;
        // There is one colour per vertex row, three with a skin and two without, and this count
        // has to match the rows added above.
        if (vertexColorMode == EVertexColorMode::Uniform) rows.assign(skin ? 3 : 2, uniformColor);
        else if (skin) rows = {skinColor, topColor, bottomColor};
        else rows = {topColor, bottomColor};
        // Colours are appended row by row in vertex order, which gives one for each vertex.
        for (const engine::Color& c : rows)
            for (int i = 0; i < n; ++i) mesh_->colors32.push_back(engine::Color32(c));
    }
    mesh_->set_triangles(triangles);
    // Normals are derived from the vertices and triangles, so both have to be set first.
    mesh_->RecalculateNormals();
    mesh_->name = curve->gameObject()->name() + "_HeightSurface";
    // The filter is handed the mesh only when it does not already hold it.
    if (filter->sharedMesh != mesh_) filter->set_mesh(mesh_);
}

}  // namespace UniBezier
