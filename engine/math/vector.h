/*
 * Supplies the two-, three- and four-component value types that the matrix, quaternion and random
 * code pass around by value. Arithmetic returns new vectors, and the compound operators and
 * Normalize write such a result back into the object. Methods that divide by a length first deal
 * with the zero-length case, so they return a defined vector or angle instead of NaN for zero
 * input. The types convert into one another: widening is implicit, narrowing must be written out.
 * The named constants are defined at the end, once the types are complete.
 */
#pragma once
// Plain float vectors. Equality is exact (component-wise IEEE comparison) so
// that it behaves the same in containers as in conditions.
#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

// Below this magnitude a vector has no usable direction; normalising gives zero.
inline constexpr float kNormalizeEpsilon = 1e-5f;

// Vector2 only needs the name here, for a reference parameter; its constructor body waits until
// Vector3 is complete.
struct Vector3;

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // Dropping z is lossy, so it is spelled out.
    constexpr explicit Vector2(const Vector3& v);

    static const Vector2 zero, one, up, down, left, right;

    // There is no range check: any index other than 0 reads or writes y.
    float& operator[](int i) { return i == 0 ? x : y; }
    float operator[](int i) const { return i == 0 ? x : y; }

    // Comparing squared lengths avoids the square root, which is why MoveTowards and
    // ClampMagnitude start from this.
    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector2 normalized() const {
        float m = magnitude();
        // The threshold also keeps the division away from zero. (3, 4) has length 5 and gives
        // (0.6, 0.8).
        return m < kNormalizeEpsilon ? Vector2() : Vector2(x / m, y / m);
    }
    void Normalize() { *this = normalized(); }

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
    // Division by zero is not caught; it yields infinities or NaN by the IEEE rules.
    friend constexpr Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
    // A NaN component makes a vector unequal even to itself, while -0 equals 0.
    friend constexpr bool operator==(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
    // The compound forms reuse the binary operators, so a change to the arithmetic is made in one
    // place. The operand is a copy, so v += v works.
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    Vector2& operator*=(float d) { return *this = *this * d; }
    Vector2& operator/=(float d) { return *this = *this / d; }

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // fmin and fmax return the other operand when one is NaN, so a NaN component does not spread.
    static Vector2 Min(Vector2 a, Vector2 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y)}; }
    static Vector2 Max(Vector2 a, Vector2 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y)}; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    // A t outside [0, 1] extrapolates past the ends. At t = 1 the result equals b only up to
    // rounding, because it is rebuilt from a.
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        Vector2 d = target - current;
        float sqr = d.sqrMagnitude();
        // Returning target itself ends the motion exactly, without overshoot. The sign test is
        // needed because squaring hides it: a step of -10 would otherwise count as reaching a
        // target 5 away. A zero distance is caught first, since the division below needs a length.
        if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta))
            return target;
        // A negative step moves away from the target. From (0, 0) towards (3, 4) with a step of 2,
        // the result is (1.2, 1.6).
        return current + d / std::sqrt(sqr) * maxDistanceDelta;
    }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        float sqr = v.sqrMagnitude();
        // A zero vector never gets past this test, so the division has a length to work with. (6,
        // 8) with maxLength 5 becomes (3, 4). maxLength should not be negative, as the comparison
        // ignores its sign but the multiplication does not.
        if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
        return v;
    }
    // Unsigned angle in degrees, 0 when either vector is (nearly) zero.
    static float Angle(Vector2 from, Vector2 to) {
        // The product of both lengths from a single square root, so the inputs need not be
        // normalised.
        float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // Rounding can push the cosine just past 1 or -1, where acos would return NaN; the clamp
        // prevents that.
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Counter-clockwise positive.
    static float SignedAngle(Vector2 from, Vector2 to) {
        // The sign comes from the 2D cross product: right to up gives 1 * 1 - 0 * 0 = 1, hence
        // +90. For exactly parallel or opposite vectors it is 0, and Mathf::Sign(0) decides the
        // result.
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
};

// Also serves as the axis and direction type of Quaternion, and as the point type of the matrix
// transforms.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // z keeps its default of 0.
    constexpr Vector3(float x_, float y_) : x(x_), y(y_) {}
    // 2D positions live in the z = 0 plane.
    constexpr Vector3(const Vector2& v) : x(v.x), y(v.y) {}

    static const Vector3 zero, one, up, down, left, right, forward, back;

    // Unchecked as well: anything other than 0 or 1 selects z.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector3 normalized() const {
        float m = magnitude();
        // The fallback is exactly zero, so callers can compare the result with Vector3::zero;
        // AngleAxis, FromToRotation and LookRotation detect unusable directions that way.
        return m < kNormalizeEpsilon ? Vector3() : Vector3(x / m, y / m, z / m);
    }
    void Normalize() { *this = normalized(); }

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float d) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator*(float d, Vector3 a) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator/(Vector3 a, float d) { return {a.x / d, a.y / d, a.z / d}; }
    friend constexpr bool operator==(Vector3 a, Vector3 b) {
        return a.x == b.x && a.y == b.y && a.z == b.z;
    }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float d) { return *this = *this * d; }
    Vector3& operator/=(float d) { return *this = *this / d; }

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Operand order matters, since swapping them flips the result. right x up = forward and up x
    // forward = right, which LookRotation relies on to build its basis. Parallel inputs give zero.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Min(Vector3 a, Vector3 b) {
        return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
    }
    static Vector3 Max(Vector3 a, Vector3 b) {
        return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
        Vector3 d = target - current;
        float sqr = d.sqrMagnitude();
        // Same rule as in Vector2: arrive exactly when within reach, and never let a negative step
        // pass as arrival.
        if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta))
            return target;
        return current + d / std::sqrt(sqr) * maxDistanceDelta;
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        float sqr = v.sqrMagnitude();
        // Only longer vectors are rescaled; others come back unchanged, without a square root.
        if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
        return v;
    }
    // Zero when onNormal has no length.
    static Vector3 Project(Vector3 v, Vector3 onNormal) {
        float sqr = onNormal.sqrMagnitude();
        if (sqr < Mathf::Epsilon) return Vector3();
        // Dividing by the squared length means onNormal need not be a unit vector. For v = (3, 4,
        // 0) and onNormal = (2, 0, 0) the factor is 6 / 4 = 1.5, giving (3, 0, 0).
        return onNormal * (Dot(v, onNormal) / sqr);
    }
    // Removes the part along the normal, so (3, 4, 0) against (2, 0, 0) leaves (0, 4, 0). With a
    // zero normal Project returns zero and v comes back unchanged.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
        return v - Project(v, planeNormal);
    }
    // Unsigned angle in degrees, 0 when either vector is (nearly) zero.
    static float Angle(Vector3 from, Vector3 to) {
        float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // The sign is that of the rotation about axis (as AngleAxis turns) taking from to to.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        // The axis only picks the sign; the size is the full angle between the vectors, not one
        // measured around the axis. right to up gives +90 about forward and -90 about back.
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }
};

// Holds homogeneous coordinates and matrix rows or columns; w counts as an ordinary component in
// lengths, products and comparisons.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // The default w of 0 makes a direction, which a matrix's translation column does not move.
    // Points need w = 1, as MultiplyPoint passes.
    constexpr Vector4(const Vector3& v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}
    // Drops w without dividing by it; MultiplyPoint does that division itself afterwards.
    constexpr explicit operator Vector3() const { return {x, y, z}; }

    static const Vector4 zero, one;

    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

    float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector4 normalized() const {
        float m = magnitude();
        // The length includes w, so this is not a perspective divide.
        return m < kNormalizeEpsilon ? Vector4() : Vector4(x / m, y / m, z / m, w / m);
    }
    void Normalize() { *this = normalized(); }

    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend constexpr Vector4 operator*(Vector4 a, float d) {
        return {a.x * d, a.y * d, a.z * d, a.w * d};
    }
    friend constexpr Vector4 operator*(float d, Vector4 a) { return a * d; }
    friend constexpr Vector4 operator/(Vector4 a, float d) {
        return {a.x / d, a.y / d, a.z / d, a.w / d};
    }
    friend constexpr bool operator==(Vector4 a, Vector4 b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }
    Vector4& operator+=(Vector4 o) { return *this = *this + o; }
    Vector4& operator-=(Vector4 o) { return *this = *this - o; }
    Vector4& operator*=(float d) { return *this = *this * d; }
    Vector4& operator/=(float d) { return *this = *this / d; }

    // Matrix times vector is built from this, one call per matrix row.
    static float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static Vector4 Scale(Vector4 a, Vector4 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static float Distance(Vector4 a, Vector4 b) { return (a - b).magnitude(); }
    static Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) { return a + (b - a) * t; }
    static Vector4 Lerp(Vector4 a, Vector4 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
        Vector4 d = target - current;
        float sqr = d.sqrMagnitude();
        // The distance covers all four components, so w moves towards its target along with the
        // rest.
        if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta))
            return target;
        return current + d / std::sqrt(sqr) * maxDistanceDelta;
    }
};

// Must come after Vector3 because it reads its members. Being constexpr makes it implicitly
// inline, so the header can be included in many sources.
constexpr Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

// A class is incomplete inside its own body, so its constants can only be declared there and get
// their values here. inline gives them one shared definition across all sources.
inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};

inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
// Forward is +z, the direction LookRotation aligns, whereas the projection matrices expect the
// camera to look down -z.
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};

inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace engine
