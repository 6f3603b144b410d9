/*
 * Turns shape parameters into index lists and mesh contents. The quad and triangle builders share
 * one path: pick an axis basis, place corners from it, write indices and UVs, then let the mesh
 * derive normals and bounds. The colour, copy and tangent helpers work on a mesh that is already
 * filled, and the colour and tangent ones size their output by its vertex count, so vertices have
 * to be in place first. No state is kept between calls.
 */
#include "toolkit/procedural_mesh.h"

namespace toolkit::qx {

using engine::Vector3;

// Flipping swaps the last two indices, which reverses the winding and so the visible side. For
// example 0, 1, 2 with offset 4 and flip appends 4, 6, 5.
void ProceduralMeshUtility::AddTriangle(std::vector<int>& list, int a, int b, int c, int offset, bool flip) {
    list.push_back(a + offset);
    list.push_back((flip ? c : b) + offset);
    list.push_back((flip ? b : c) + offset);
}

// Here start is a write cursor into a preallocated array. It moves on by three, so consecutive
// calls with the same variable lay triangles end to end.
void ProceduralMeshUtility::AddTriangle(std::vector<int>& array, int& start, int a, int b, int c, int offset, bool flip) {
    // Grows the array only when three slots from start do not fit: size 4 with start 3 becomes 6.
    // A larger array keeps its length and whatever lies past the cursor.
    if (start < 0 || static_cast<size_t>(start) + 3 > array.size()) array.resize(static_cast<size_t>(std::max(start, 0)) + 3);
    array[static_cast<size_t>(start)] = a + offset;
    array[static_cast<size_t>(start) + 1] = (flip ? c : b) + offset;
    array[static_cast<size_t>(start) + 2] = (flip ? b : c) + offset;
    start += 3;
}

// Corners are given in order around the outline. The quad is split along the b-d diagonal, and
// both halves wind the same way: 0, 1, 2, 3 becomes 0, 1, 3 and 3, 1, 2.
void ProceduralMeshUtility::AddQuad(std::vector<int>& list, int a, int b, int c, int d, int offset, bool flip) {
    AddTriangle(list, a, b, d, offset, flip);
    AddTriangle(list, d, b, c, offset, flip);
}

void ProceduralMeshUtility::AddQuad(std::vector<int>& array, int& start, int a, int b, int c, int d, int offset, bool flip) {
    // Both calls advance the shared cursor, so one quad moves start by six.
    AddTriangle(array, start, a, b, d, offset, flip);
    AddTriangle(array, start, d, b, c, offset, flip);
}

Vector3 qxMeshCreationUtility::GetMeshCreationAxisVector(EMeshCreationAxis axis) {
    return GetMeshCreationAxisVectors(axis)[2];
}

// In each row, X cross Y is the negated axis. The builders rely on this: one fixed corner order
// then faces the chosen axis in all six cases. A row that broke it would turn its shapes inside
// out.
std::array<Vector3, 3> qxMeshCreationUtility::GetMeshCreationAxisVectors(EMeshCreationAxis axis) {
    const Vector3 up{0, 1, 0}, down{0, -1, 0}, forward{0, 0, 1}, back{0, 0, -1}, right{1, 0, 0}, left{-1, 0, 0};
    switch (axis) {
        case EMeshCreationAxis::Up: return {right, forward, up};
        case EMeshCreationAxis::Down: return {left, forward, down};
        case EMeshCreationAxis::Forward: return {left, up, forward};
        case EMeshCreationAxis::Back: return {right, up, back};
        case EMeshCreationAxis::Right: return {forward, up, right};
        case EMeshCreationAxis::Left: return {back, up, left};
    }
    // Reached only by a value outside the enumerators, such as a cast integer, which is treated as
    // Up.
    return {right, forward, up};
}

engine::MeshPtr qxQuadMeshUtility::CreateQuadMesh(EMeshCreationAxis axis, engine::Vector2 size, Vector3 offset) {
    auto mesh = std::make_shared<engine::Mesh>();
    MakeIntoAQuadMesh(*mesh, axis, size, offset);
    return mesh;
}

void qxQuadMeshUtility::MakeIntoAQuadMesh(engine::Mesh& mesh, EMeshCreationAxis axis, engine::Vector2 size, Vector3) {
    auto v = qxMeshCreationUtility::GetMeshCreationAxisVectors(axis);
    float a = size.x / 2, b = size.y / 2;
    // Old contents go first, so no index or colour of a previous shape is left to refer to a
    // vertex the new one lacks.
    mesh.Clear();
    // Corners are centred on the origin and start at minus X, minus Y. Size 2 by 4 facing Up gives
    // (-1,0,-2), (-1,0,2), (1,0,2), (1,0,-2). The UVs below follow this same order.
    mesh.vertices = {v[0] * -a + v[1] * -b, v[0] * -a + v[1] * b, v[0] * a + v[1] * b, v[0] * a + v[1] * -b};
    mesh.set_triangles({0, 1, 2, 0, 2, 3});
    mesh.uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // Normals are derived from the positions and indices, so this has to follow both.
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
}

engine::MeshPtr qxTriangleMeshUtility::CreateTriangleMesh(ETriangleType type, EMeshCreationAxis axis, engine::Vector2 size,
                                                         Vector3 offset) {
    auto mesh = std::make_shared<engine::Mesh>();
    MakeIntoATriangleMesh(type, *mesh, axis, size, offset);
    return mesh;
}

void qxTriangleMeshUtility::MakeIntoATriangleMesh(ETriangleType type, engine::Mesh& mesh, EMeshCreationAxis axis,
                                                  engine::Vector2 size, Vector3) {
    auto v = qxMeshCreationUtility::GetMeshCreationAxisVectors(axis);
    float a = size.x / 2, b = size.y / 2;
    mesh.Clear();
    // The first case fills the whole size box, with the base at -b and the apex at +b. The other
    // has equal sides only if size.x equals size.y: size 2 by 2 gives corners at (-0.866,-0.5),
    // (0,1) and (0.866,-0.5), each side about 1.732 long.
    if (type == ETriangleType::Isoceles)
        mesh.vertices = {v[0] * -a + v[1] * -b, v[1] * b, v[0] * a + v[1] * -b};
    else
        mesh.vertices = {v[0] * (-a * 0.8660254f) + v[1] * (-b * 0.5f), v[1] * b, v[0] * (a * 0.8660254f) + v[1] * (-b * 0.5f)};
    mesh.set_triangles({0, 1, 2});
    mesh.uv = {{0, 0}, {0.5f, 1}, {1, 0}};
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
}

void qxMeshColorUtility::SetVertexColor(engine::Mesh& mesh, engine::Color colour) {
    std::vector<engine::Color32> colors = mesh.colors32;
    // A list at least as long as the vertices keeps its length; a shorter one, including an empty
    // one, is replaced by one entry per vertex.
    if (colors.size() < mesh.vertices.size()) colors.assign(mesh.vertices.size(), {});
    for (auto& c : colors) c = engine::Color32(colour);
    mesh.colors32 = colors;
}

// Fills the caller's buffer and assigns it as it is, with no check against the vertex count. A
// buffer from CreateVertexColorBuffer fits as long as the mesh keeps its number of vertices.
void qxMeshColorUtility::SetVertexColor(engine::Mesh& mesh, engine::Color colour, std::vector<engine::Color32>& buffer) {
    for (auto& c : buffer) c = engine::Color32(colour);
    mesh.colors32 = buffer;
}

void qxMeshColorUtility::SetVertexColorAlpha(engine::Mesh* mesh, float alpha) {
    if (!mesh) return;
    // On a count mismatch every colour is reset to opaque white, so previous tints are lost and
    // only the alpha below shows.
    if (mesh->colors32.size() != mesh->vertices.size()) mesh->colors32.assign(mesh->vertices.size(), engine::Color32(255, 255, 255, 255));
    // The alpha passes through a whole Color32 so that it is converted just as full colours are;
    // the zero channels are discarded.
    for (auto& c : mesh->colors32) c.a = engine::Color32(engine::Color{0, 0, 0, alpha}).a;
}

// Writes one grey level to the three colour channels and leaves alpha alone. Unlike the alpha
// setter it creates no entries, so a mesh without colours stays without them.
void qxMeshColorUtility::SetVertexColorIntensity(engine::Mesh* mesh, float intensity) {
    if (!mesh) return;
    uint8_t v = engine::Color32(engine::Color{intensity, 0, 0, 0}).r;
    for (auto& c : mesh->colors32) c.r = c.g = c.b = v;
}

std::vector<engine::Color32> qxMeshColorUtility::CreateVertexColorBuffer(const engine::Mesh& mesh) {
    return std::vector<engine::Color32>(mesh.vertices.size());
}

engine::MeshPtr qxMeshCopyUtility::CopyMesh(const engine::Mesh& mesh) {
    auto copy = std::make_shared<engine::Mesh>();
    CopyMesh(&mesh, *copy);
    return copy;
}

void qxMeshCopyUtility::CopyMesh(const engine::Mesh* from, engine::Mesh& to) {
    // Clearing comes before the null check, so a null source yields an empty mesh. It also comes
    // before any read, so from and to have to be different meshes.
    to.Clear();
    if (!from) return;
    to.vertices = from->vertices;
    to.uv = from->uv;
    to.uv2 = from->uv2;
    to.colors32 = from->colors32;
    to.tangents = from->tangents;
    to.normals = from->normals;
    to.boneWeights = from->boneWeights;
    to.bindposes = from->bindposes;
    to.bounds = from->bounds;
    to.name = from->name;
    // The count is set before the loop so that each sub-mesh index has a slot to receive its
    // indices and topology.
    to.set_subMeshCount(from->subMeshCount());
    for (int i = 0; i < from->subMeshCount(); ++i) to.SetIndices(from->GetIndices(i), from->GetTopology(i), i);
    to.RecalculateBounds();
}

// Sums, at each vertex, the directions in which u and v grow over the adjoining triangles, then
// makes the u direction perpendicular to the normal. Indices, UVs and normals should be final
// before the call.
void qxMeshTangentUtility::CalculateMeshTangents(engine::Mesh& mesh) {
    size_t n = mesh.vertices.size();
    std::vector<Vector3> s(n), t(n);
    std::vector<int> tris = mesh.triangles();
    // A missing UV reads as zero instead of running past the list.
    auto uvAt = [&](int i) { return static_cast<size_t>(i) < mesh.uv.size() ? mesh.uv[static_cast<size_t>(i)] : engine::Vector2{}; };
    for (size_t k = 0; k + 2 < tris.size(); k += 3) {
        int i1 = tris[k], i2 = tris[k + 1], i3 = tris[k + 2];
        Vector3 p1 = mesh.vertices[static_cast<size_t>(i1)], p2 = mesh.vertices[static_cast<size_t>(i2)],
                p3 = mesh.vertices[static_cast<size_t>(i3)];
        engine::Vector2 w1 = uvAt(i1), w2 = uvAt(i2), w3 = uvAt(i3);
        Vector3 e1 = p2 - p1, e2 = p3 - p1;
        float s1 = w2.x - w1.x, s2 = w3.x - w1.x, t1 = w2.y - w1.y, t2 = w3.y - w1.y;
        float det = s1 * t2 - s2 * t1;
        // Triangles whose UVs enclose no area have a zero determinant; they then add nothing
        // rather than dividing by zero.
        float r = det == 0 ? 0 : 1 / det;
        Vector3 sdir = (e1 * t2 - e2 * t1) * r;
        Vector3 tdir = (e2 * s1 - e1 * s2) * r;
        for (int i : {i1, i2, i3}) {
            s[static_cast<size_t>(i)] = s[static_cast<size_t>(i)] + sdir;
            t[static_cast<size_t>(i)] = t[static_cast<size_t>(i)] + tdir;
        }
    }
    mesh.tangents.assign(n, {});
    for (size_t i = 0; i < n; ++i) {
        Vector3 normal = i < mesh.normals.size() ? mesh.normals[i] : Vector3{0, 1, 0};
        // Removes the part along the normal: a sum of (1,1,0) with normal (0,1,0) leaves (1,0,0).
        Vector3 tangent = s[i] - normal * Vector3::Dot(normal, s[i]);
        tangent = tangent.normalized();
        // The sign records whether the v direction agrees with normal cross tangent, which tells
        // mirrored UVs from unmirrored ones.
        float w = Vector3::Dot(Vector3::Cross(normal, s[i]), t[i]) < 0 ? -1.0f : 1.0f;
        mesh.tangents[i] = {tangent.x, tangent.y, tangent.z, w};
    }
}

}  // namespace toolkit::qx
