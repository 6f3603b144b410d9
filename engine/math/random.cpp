#include "engine/math/random.h"

#include <cmath>
#include <random>
#include <utility>

#include "engine/math/mathf.h"

namespace engine {
namespace {

struct State {
    // mt19937 is fully specified by the standard: the same words everywhere.
    std::mt19937 engine{std::random_device{}()};
    Random::Source source;
};

State& GetState() {
    static State state;
    return state;
}

constexpr float kTwoPi = 2.0f * Mathf::PI;

}  // namespace

void Random::InitState(int seed) { GetState().engine.seed(static_cast<uint32_t>(seed)); }

uint32_t Random::NextUInt() {
    State& s = GetState();
    return s.source ? s.source() : static_cast<uint32_t>(s.engine());
}

void Random::SetSource(Source source) { GetState().source = std::move(source); }

void Random::ResetSource() { GetState().source = nullptr; }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // One draw per call, scaled by multiply-and-shift; the span fits in 32
    // bits and the bias (span / 2^32) is far below anything a game can see.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    uint64_t offset = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(offset));
}

float Random::Value() {
    // 24 bits fit a float exactly; dividing by the largest makes 1 reachable.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float a, float b) {
    float t = Value();
    // Weighted form: exact at both ends and free of overflow in b - a.
    float r = a * (1.0f - t) + b * t;
    float lo = std::fmin(a, b), hi = std::fmax(a, b);
    return Mathf::Clamp(r, lo, hi);
}

Vector3 Random::OnUnitSphere() {
    float z = Range(-1.0f, 1.0f);
    float phi = Value() * kTwoPi;
    float ring = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
    return {ring * std::cos(phi), ring * std::sin(phi), z};
}

Vector3 Random::InsideUnitSphere() {
    Vector3 direction = OnUnitSphere();
    // The cube root spreads points evenly through the volume.
    return direction * std::cbrt(Value());
}

Vector2 Random::InsideUnitCircle() {
    float angle = Value() * kTwoPi;
    float radius = std::sqrt(Value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

Color Random::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax,
                       float valueMin, float valueMax, float alphaMin, float alphaMax) {
    float h = Mathf::Lerp(hueMin, hueMax, Value());
    float s = Mathf::Lerp(saturationMin, saturationMax, Value());
    float v = Mathf::Lerp(valueMin, valueMax, Value());
    Color c = Color::HSVToRGB(h, s, v);
    c.a = Mathf::Lerp(alphaMin, alphaMax, Value());
    return c;
}

}  // namespace engine
