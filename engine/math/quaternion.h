#pragma once
// Unit quaternions for rotations. Euler angles are in degrees and apply z,
// then x, then y (q = qY * qX * qZ); scene content is authored in that order.
#include <cmath>
#include <numbers>

#include "engine/math/mathf.h"
#include "engine/math/vector.h"

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static const Quaternion identity;

    friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
                a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    Quaternion& operator*=(Quaternion o) { return *this = *this * o; }

    // Rotates a vector: v' = q v q*.
    friend Vector3 operator*(Quaternion q, Vector3 v) {
        Vector3 u(q.x, q.y, q.z);
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * q.w + Vector3::Cross(u, t);
    }

    friend constexpr bool operator==(Quaternion a, Quaternion b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }

    static float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }

    // Identity when the quaternion has no length.
    Quaternion normalized() const {
        float m = std::sqrt(Dot(*this, *this));
        if (m < Mathf::Epsilon) return identity;
        return {x / m, y / m, z / m, w / m};
    }
    void Normalize() { *this = normalized(); }

    static Quaternion Inverse(Quaternion q) {
        float n = Dot(q, q);
        return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
    }

    // Identity for a zero axis.
    static Quaternion AngleAxis(float angleDegrees, Vector3 axis) {
        Vector3 n = axis.normalized();
        if (n == Vector3::zero) return identity;
        float half = angleDegrees * Mathf::Deg2Rad * 0.5f;
        float s = std::sin(half);
        return {n.x * s, n.y * s, n.z * s, std::cos(half)};
    }

    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees) {
        double hx = xDegrees * (std::numbers::pi / 360.0);
        double hy = yDegrees * (std::numbers::pi / 360.0);
        double hz = zDegrees * (std::numbers::pi / 360.0);
        double cx = std::cos(hx), sx = std::sin(hx);
        double cy = std::cos(hy), sy = std::sin(hy);
        double cz = std::cos(hz), sz = std::sin(hz);
        // qY * qX * qZ expanded.
        return {static_cast<float>(cy * sx * cz + sy * cx * sz),
                static_cast<float>(sy * cx * cz - cy * sx * sz),
                static_cast<float>(cy * cx * sz - sy * sx * cz),
                static_cast<float>(cy * cx * cz + sy * sx * sz)};
    }
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

    // The Euler angles of this rotation, each in [0, 360).
    Vector3 eulerAngles() const;

    // Rotation taking the from direction onto the to direction.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    // Rotation whose forward (+z) is forward and whose up is as close to up as
    // possible. Identity for a zero forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up);

    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }

    // Angle in degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b) {
        float d = std::fmin(std::fabs(Dot(a, b)), 1.0f);
        return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
    }
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace engine
