/*
 * Computes world boxes and nearest points for the plain shape data, with one case per kind. Both
 * functions work from the shape's centre, except for meshes, whose vertices are used directly. A
 * capsule is handled as a core segment with a radius around it, which reduces it to the sphere's
 * arithmetic.
 */
#include "engine/physics3d/collider_shape.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Values other than 0 and 2 fall back to the y axis.
Vector3 Axis(int direction) {
    return direction == 0 ? Vector3::right : direction == 2 ? Vector3::forward : Vector3::up;
}

// Height includes the caps: height 2 and radius 0.5 leave 0.5 on each side of the centre. A
// capsule shorter than its caps gets 0 and behaves as a sphere.
float HalfSegment(const ColliderShape& s) { return std::max(0.0f, s.height * 0.5f - s.radius); }

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

}  // namespace

Bounds ShapeBounds(const ColliderShape& s, Vector3 position, Quaternion rotation) {
    Vector3 c = position + rotation * s.center;
    Bounds b;
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            // Extents of a rotated box: the absolute rotation applied to the half extents.
            Vector3 ex = Abs(rotation * Vector3(s.halfExtents.x, 0, 0)) +
                         Abs(rotation * Vector3(0, s.halfExtents.y, 0)) +
                         Abs(rotation * Vector3(0, 0, s.halfExtents.z));
            b.center = c;
            b.extents = ex;
            return b;
        }
        case ColliderShape::Kind::Sphere:
            b.center = c;
            b.extents = Vector3::one * s.radius;
            return b;
        case ColliderShape::Kind::Capsule: {
            Vector3 seg = Abs(rotation * (Axis(s.direction) * HalfSegment(s)));
            b.center = c;
            b.extents = seg + Vector3::one * s.radius;
            return b;
        }
        case ColliderShape::Kind::Mesh: {
            if (s.vertices.empty()) {
                b.center = position;
                return b;
            }
            // Seeding the box with a real vertex keeps the world origin out of it when the mesh
            // lies elsewhere.
            Vector3 first = position + rotation * s.vertices.front();
            b.center = first;
            for (const Vector3& v : s.vertices) b.Encapsulate(position + rotation * v);
            return b;
        }
    }
    return b;
}

Vector3 ShapeClosestPoint(const ColliderShape& s, Vector3 local) {
    Vector3 p = local - s.center;
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            Vector3 h = s.halfExtents;
            // Clamping leaves an inside point as it is. With half extents (1, 1, 1), the point (3,
            // 0.5, 0) becomes (1, 0.5, 0).
            Vector3 q(std::clamp(p.x, -h.x, h.x), std::clamp(p.y, -h.y, h.y),
                      std::clamp(p.z, -h.z, h.z));
            return q + s.center;
        }
        case ColliderShape::Kind::Sphere: {
            float d = p.magnitude();
            // A point at the very centre returns here too, before the division by d.
            if (d <= s.radius) return local;
            return s.center + p * (s.radius / d);
        }
        case ColliderShape::Kind::Capsule: {
            Vector3 axis = Axis(s.direction);
            float half = HalfSegment(s);
            // The nearest point of the core segment acts as a sphere's centre. With a y axis, half
            // 0.5 and radius 0.5, p = (0, 3, 0) gives onSegment (0, 0.5, 0) and off (0, 2.5, 0),
            // so the result is (0, 1, 0), the tip of the cap.
            Vector3 onSegment = axis * std::clamp(Vector3::Dot(p, axis), -half, half);
            Vector3 off = p - onSegment;
            float d = off.magnitude();
            if (d <= s.radius) return local;
            return s.center + onSegment + off * (s.radius / d);
        }
        case ColliderShape::Kind::Mesh:
            // A triangle soup has no inside; callers are told (MeshCollider).
            return local;
    }
    return local;
}

}  // namespace engine
