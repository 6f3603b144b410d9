#pragma once
// The global random generator. Every draw is one 32-bit word from the current
// source (a seedable Mersenne Twister unless a test injects its own) mapped by
// our own arithmetic, so a seed gives the same values with every standard
// library. Single-threaded, like the frame loop that uses it.
#include <cstdint>
#include <functional>

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {

class Random {
  public:
    using Source = std::function<uint32_t()>;

    // Reseeds the built-in generator (an injected source is left in place).
    static void InitState(int seed);

    // [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // [a, b], both ends reachable; the order of a and b does not matter.
    static float Range(float a, float b);
    // [0, 1], both ends reachable. Callers that index with floor(Value() * n)
    // must clamp the index.
    static float Value();

    // Uniform in the unit ball; three draws: direction (two), then radius.
    static Vector3 InsideUnitSphere();
    // Uniform on the unit sphere; two draws: height, then longitude.
    static Vector3 OnUnitSphere();
    // Uniform in the unit disc; two draws: angle, then radius.
    static Vector2 InsideUnitCircle();
    // Draws hue, saturation, value, then alpha, each between its bounds.
    static Color ColorHSV(float hueMin = 0.0f, float hueMax = 1.0f, float saturationMin = 0.0f,
                          float saturationMax = 1.0f, float valueMin = 0.0f, float valueMax = 1.0f,
                          float alphaMin = 1.0f, float alphaMax = 1.0f);

    // One raw 32-bit draw from the current source.
    static uint32_t NextUInt();

    // Routes every draw through source, so tests can dictate values.
    static void SetSource(Source source);
    // Back to the built-in generator, in the state it was left in.
    static void ResetSource();
};

}  // namespace engine
