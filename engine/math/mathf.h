#pragma once
// Scalar helpers shared by every game. Plain IEEE float arithmetic: a division
// by zero yields an infinity and is never hidden, because callers rely on it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine::Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
// The smallest positive float; the floor of the tolerance in Approximately.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

inline bool Approximately(float a, float b) {
    return std::fabs(b - a) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

inline float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

inline int Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

inline float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

inline float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

// Where value lies between a and b, clamped to [0, 1]; 0 when a equals b.
inline float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

// Wraps t into [0, length].
inline float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// Runs t back and forth between 0 and length.
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

// 1 for zero and positive values (also -0), -1 for negative ones.
inline float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

inline float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

// Rounds half to even (2.5 -> 2, 3.5 -> 4), whatever the FPU rounding mode is.
inline float Round(float f) {
    if (!std::isfinite(f)) return f;
    float lower = std::floor(f);
    float diff = f - lower;
    if (diff < 0.5f) return lower;
    if (diff > 0.5f) return lower + 1.0f;
    return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
}

// Rounds half away from zero (2.5 -> 3, -2.5 -> -3).
inline float RoundHalfAwayFromZero(float f) { return std::round(f); }

// Float to int without undefined behaviour: NaN gives 0, values outside the
// int range saturate.
inline int SaturatingToInt(float f) {
    if (std::isnan(f)) return 0;
    // 2^31 is exactly representable; every float below it fits in an int.
    if (f >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (f < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(f);
}

inline int RoundToInt(float f) { return SaturatingToInt(Round(f)); }
inline int RoundHalfAwayFromZeroToInt(float f) { return SaturatingToInt(RoundHalfAwayFromZero(f)); }
inline int FloorToInt(float f) { return SaturatingToInt(std::floor(f)); }
inline int CeilToInt(float f) { return SaturatingToInt(std::ceil(f)); }

// a mod n in [0, |n|), for indices that step backwards past zero. A zero
// modulus gives 0 rather than a division fault.
inline int PositiveMod(int a, int n) {
    if (n == 0) return 0;
    int64_t m = n < 0 ? -static_cast<int64_t>(n) : static_cast<int64_t>(n);
    int64_t r = static_cast<int64_t>(a) % m;
    return static_cast<int>(r < 0 ? r + m : r);
}

}  // namespace engine::Mathf
