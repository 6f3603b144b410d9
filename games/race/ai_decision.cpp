/*
 * Decides from plain numbers whether a racer should go now. The window nearest to the animation
 * time is shifted by the racer's speed and reduced to a half width and a distance from its centre,
 * which both rules then compare. Apart from the random rolls nothing is remembered between calls,
 * so callers ask again each frame.
 */
#include "games/race/ai_decision.h"

#include <cmath>

#include "engine/math/random.h"

namespace race {

int GetClosestTimeIntervalIndex(const std::vector<engine::Vector2>& windows, float t) {
    if (windows.empty()) return -1;
    for (size_t i = 0; i < windows.size(); ++i)
        if (windows[i].x <= t && t <= windows[i].y) return static_cast<int>(i);
    int best = 0;
    float bestGap = INFINITY;
    for (size_t i = 0; i < windows.size(); ++i) {
        // With windows 0..1 and 3..4, t = 2 is 1 away from both, and the strict comparison keeps
        // index 0.
        const float gap = t < windows[i].x ? windows[i].x - t : t - windows[i].y;
        if (gap < bestGap) {
            bestGap = gap;
            best = static_cast<int>(i);
        }
    }
    return best;
}

namespace {

// Window 1..2 at forward speed 1 becomes 1.04..2.04, so h is 0.5 and t = 1.2 gives d = 0.34. The
// window is chosen before the shift.
bool Window(const std::vector<engine::Vector2>& windows, float t, float forwardSpeed, float& h,
            float& d) {
    const int index = GetClosestTimeIntervalIndex(windows, t);
    if (index < 0) return false;
    const float shift = 0.04f * forwardSpeed;
    const float x = windows[static_cast<size_t>(index)].x + shift;
    const float y = windows[static_cast<size_t>(index)].y + shift;
    const float c = (x + y) / 2;
    h = (y - x) / 2;
    d = std::fabs(t - c);
    return true;
}

}  // namespace

bool IsCurrentTimeProper(const std::vector<engine::Vector2>& windows, float t, float forwardSpeed,
                         bool makeMistake, bool instantly, const AiSkill& skill) {
    float h = 0, d = 0;
    if (!Window(windows, t, forwardSpeed, h, d)) return false;
    if (instantly) return d < h;
    const float P = static_cast<float>(skill.aiPower);
    const float scale = std::pow(100.0f, skill.mathPower);
    // Lets few polls through at low power: with P = 10 and p = 2 the gate is 300 of 10000, or 3
    // percent. At P = 100 it exceeds the scale, so each poll passes.
    const float gate = scale / 50.0f + std::pow(P, skill.mathPower);
    if (!(engine::Random::Range(0.0f, scale) < gate)) return false;
    if (!makeMistake) return d < h * (0.9f + 0.1f * P / 100.0f);
    const float g = 0.1f + 0.35f * (1.0f - P / 100.0f);
    // Accepts a band just outside the window: P = 10 gives g = 0.415, so with h = 0.5 d must lie
    // between 0.6245 and 0.915.
    return h + 0.3f * g < d && d < h + g;
}

bool IsCurrentTimeProperFormer(const std::vector<engine::Vector2>& windows, float t,
                               float forwardSpeed, bool instantly, float mistakeRate, float frameTime) {
    float h = 0, d = 0;
    if (!Window(windows, t, forwardSpeed, h, d)) return false;
    if (instantly) return d < h;
    const float m = (mistakeRate + 1.0f) * h;
    if (m <= 0.0f || frameTime <= 0.0f) return false;
    // A chance per frame that grows with frame time: d = 0, m = 0.8 and 0.02 seconds give 2.5
    // percent. From d = m outwards it is never met.
    return engine::Random::Range(0.0f, 1.0f) < (1.0f - d / m) / (m / frameTime);
}

float MistakeRate(int aiPower, float defaultRate, float minRate) {
    return (1.0f - static_cast<float>(aiPower) / 100.0f) * defaultRate + minRate;
}

float FormerMistakeRate(int aiPower) { return 1.0f - static_cast<float>(aiPower) / 100.0f; }

int CharacterChanceForSeason(int season) {
    if (season <= 2) return 0;
    if (season == 3) return 10;
    if (season == 4) return 15;
    if (season == 5) return 20;
    return 25;
}

}  // namespace race
