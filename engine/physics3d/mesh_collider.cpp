/*
 * Keeps a triangle mesh as vertex and index lists, exposes both as fields and hands out a scaled
 * copy as the collision shape.
 */
#include "engine/physics3d/mesh_collider.h"

#include "engine/core/field_traits_math.h"

namespace engine {

PA_DEFINE_TYPE(MeshCollider, "MeshCollider", "engine.MeshCollider") { MeshCollider::Describe(b); }

void MeshCollider::Describe(TypeBuilder<MeshCollider>& b) {
    b.Field("vertices", &MeshCollider::vertices_);
    b.Field("triangles", &MeshCollider::triangles_);
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    ShapeChanged();
}

ColliderShape MeshCollider::Shape(Vector3 s) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Mesh;
    shape.vertices.reserve(vertices_.size());
    // The scale goes into the vertices themselves: (1, 2, 3) under scale (2, 1, 1) becomes (2, 2,
    // 3). The order is kept, so the indices stay valid.
    for (const Vector3& v : vertices_) shape.vertices.push_back(Vector3::Scale(v, s));
    shape.triangles = triangles_;
    return shape;
}

}  // namespace engine
