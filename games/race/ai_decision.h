#pragma once
// The computer racers' decisions at a dangerous spot: in which window of the
// obstacle's animation time passing is safe, whether this frame is the
// moment, and how often they err.
#include <vector>

#include "engine/math/vector.h"

namespace race {

struct AiSkill {
    int aiPower = 10;             // P
    float mathPower = 2.0f;       // p
};

// The first window holding t, else the nearest (the first on ties); -1 for
// an empty list.
int GetClosestTimeIntervalIndex(const std::vector<engine::Vector2>& windows, float t);

// The current rule. An empty window list is never proper.
bool IsCurrentTimeProper(const std::vector<engine::Vector2>& windows, float t, float forwardSpeed,
                         bool makeMistake, bool instantly, const AiSkill& skill);
// The former rule.
bool IsCurrentTimeProperFormer(const std::vector<engine::Vector2>& windows, float t,
                               float forwardSpeed, bool instantly, float mistakeRate, float frameTime);

// (1 - P / 100) x default + min.
float MistakeRate(int aiPower, float defaultRate, float minRate);
float FormerMistakeRate(int aiPower);
// The chance in percent that a computer racer wears another body.
int CharacterChanceForSeason(int season);

}  // namespace race
