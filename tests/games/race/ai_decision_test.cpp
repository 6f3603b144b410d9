// The computer racers' decisions: the window chosen, the reaction gate,
// mistakes just outside the window, and the guards of the edge cases.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/random.h"
#include "games/race/ai_decision.h"
#include "games/race/conversion_extensions.h"
#include "games/race/fps_calculator.h"

namespace race {
namespace {

using V = engine::Vector2;

TEST(RaceAi, TheWindowHoldingTheTimeElseTheNearestFirstOnTies) {
    const std::vector<V> w{{2, 4}, {6, 8}};
    EXPECT_EQ(GetClosestTimeIntervalIndex(w, 3), 0);
    EXPECT_EQ(GetClosestTimeIntervalIndex(w, 7), 1);
    EXPECT_EQ(GetClosestTimeIntervalIndex(w, 5), 0);    // equal gaps: the earlier
    EXPECT_EQ(GetClosestTimeIntervalIndex(w, 5.5f), 1);
    EXPECT_EQ(GetClosestTimeIntervalIndex({}, 1), -1);
}

TEST(RaceAi, AnEmptyWindowListIsNeverProper) {
    EXPECT_FALSE(IsCurrentTimeProper({}, 0.5f, 1, false, true, {}));
    EXPECT_FALSE(IsCurrentTimeProper({}, 0.5f, 1, false, false, {}));
    EXPECT_FALSE(IsCurrentTimeProperFormer({}, 0.5f, 1, true, 0.2f, 1 / 60.0f));
}

TEST(RaceAi, InstantPointsGoExactlyInsideTheShiftedWindow) {
    const std::vector<V> w{{2, 4}};
    EXPECT_TRUE(IsCurrentTimeProper(w, 3.04f, 1, false, true, {}));
    EXPECT_TRUE(IsCurrentTimeProper(w, 4.03f, 1, false, true, {}));  // shifted by 0.04
    EXPECT_FALSE(IsCurrentTimeProper(w, 2.02f, 1, false, true, {}));
}

TEST(RaceAi, TheReactionGateFollowsTheStrength) {
    const std::vector<V> w{{0, 10}};
    for (int power : {10, 90}) {
        engine::Random::InitState(3);
        int passed = 0;
        const int n = 20000;
        for (int i = 0; i < n; ++i) passed += IsCurrentTimeProper(w, 5.04f, 1, false, false, AiSkill{power, 2});
        const double expected = (200.0 + power * power) / 10000.0;
        EXPECT_NEAR(passed / double(n), expected, 0.02) << power;
    }
}

TEST(RaceAi, AMistakeGoesJustOutsideTheWindow) {
    const std::vector<V> w{{2, 4}};
    // P = 10: g = 0.415, h = 1; a mistake goes when 1.1245 < d < 1.415.
    engine::Random::SetSource([] { return 0u; });  // the gate always passes
    EXPECT_TRUE(IsCurrentTimeProper(w, 3.04f + 1.3f, 1, true, false, AiSkill{10, 2}));
    EXPECT_FALSE(IsCurrentTimeProper(w, 3.04f + 1.0f, 1, true, false, AiSkill{10, 2}));
    EXPECT_FALSE(IsCurrentTimeProper(w, 3.04f + 1.5f, 1, true, false, AiSkill{10, 2}));
    EXPECT_TRUE(IsCurrentTimeProper(w, 3.04f, 1, false, false, AiSkill{10, 2}));
    engine::Random::ResetSource();
}

TEST(RaceAi, MistakeRatesAndBodyChances) {
    EXPECT_NEAR(MistakeRate(10, 0.1f, 0.2f), 0.29f, 1e-6);
    EXPECT_NEAR(FormerMistakeRate(10), 0.9f, 1e-6);
    EXPECT_EQ(CharacterChanceForSeason(1), 0);
    EXPECT_EQ(CharacterChanceForSeason(3), 10);
    EXPECT_EQ(CharacterChanceForSeason(5), 20);
    EXPECT_EQ(CharacterChanceForSeason(40), 25);
}

TEST(RaceGuards, DivisionsWithNothingToDivideBy) {
    // A contact on the racer's vertical axis gives no direction: no push.
    const engine::Vector3 p = ProjectedVector({1, 2, 3}, engine::Vector3::zero);
    EXPECT_EQ(p, engine::Vector3::zero);
    EXPECT_FALSE(std::isnan(p.x));
    const engine::Vector3 q = ProjectedVector({1, 0, 0}, {1, 0, 0});
    EXPECT_FLOAT_EQ(q.x, 1);
    // A frame-rate window of no length is 0 fps.
    EXPECT_EQ(AverageFps(100, 5.0f, 5.0f), 0);
    EXPECT_EQ(AverageFps(120, 2.0f, 4.0f), 60);
}

}  // namespace
}  // namespace race
