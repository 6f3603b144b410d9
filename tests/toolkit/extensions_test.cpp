// The small shared operations.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/type_builder.h"
#include "engine/testing/harness.h"
#include "toolkit/extensions.h"
#include "toolkit/u_toggle_button.h"

namespace toolkit {
namespace {

// Both ends of the range matter here: 4000 and -1 give "0", while 0 itself gives an empty string.
// 3999 is the largest number that still converts, and 1994 splits into M, CM, XC and IV.
TEST(Extensions, RomanNumerals) {
    struct Case {
        int n;
        const char* text;
    } cases[] = {{4000, "0"}, {-1, "0"}, {0, ""}, {3999, "MMMCMXCIX"}, {1994, "MCMXCIV"}, {4, "IV"}};
    for (const Case& c : cases) EXPECT_EQ(Extensions::ToRoman(c.n), c.text) << c.n;
}

TEST(Extensions, ShuffleMovesEveryItemAndSeededPicksRepeat) {
    engine::testing::Harness h;
    // When no item may keep its place, two items have only one possible result, so twenty repeats
    // would expose a shuffle that sometimes leaves them alone.
    for (int i = 0; i < 20; ++i) {
        std::vector<int> two{1, 2};
        Extensions::Shuffle(two);
        EXPECT_EQ(two, (std::vector<int>{2, 1}));
    }
    std::vector<int> items{10, 20, 30, 40, 50};
    // Two generators with the same seed must advance in step, so every pair of picks agrees.
    SeededRandom r1(42), r2(42);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(Extensions::GetRandomElement(items, r1), Extensions::GetRandomElement(items, r2));
}

TEST(Extensions, SegmentIntersection) {
    engine::Vector2 at;
    EXPECT_TRUE(Math2d::LineSegmentsIntersection({0, 0}, {2, 2}, {0, 2}, {2, 0}, at));
    EXPECT_FLOAT_EQ(at.x, 1);
    EXPECT_FLOAT_EQ(at.y, 1);
    // Parallel segments have no single crossing point and must report false.
    EXPECT_FALSE(Math2d::LineSegmentsIntersection({0, 0}, {1, 0}, {0, 1}, {1, 1}, at));
    EXPECT_TRUE(Math2d::LineSegmentsIntersection({0, 0}, {1, 0}, {1, 0}, {1, 1}, at));  // touching ends
}

TEST(Extensions, TweenAndDelayedCallRunOnScaledTime) {
    engine::testing::Harness h;
    h.AddScene("S", R"({"objects": [{"id": 1, "name": "Host", "components": [{"type": "UToggleButton"}]}]})");
    // The scene text names the type, so it must be registered before LoadScene builds the
    // component.
    engine::RegisterType<UToggleButton>();
    ASSERT_TRUE(h.LoadScene("S"));
    engine::Component* host = h.world().Find("Host")->GetComponent<UToggleButton>();
    std::vector<float> values;
    Extensions::Tween(host, 0.5f, 0, 10, [&](float v) { values.push_back(v); });
    bool called = false;
    Extensions::Invoke(host, 0.25f, [&] { called = true; });
    // No frame has run yet, so the tween must deliver its start value inside the call itself.
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.front(), 0);
    // 0.2 s is short of the 0.25 s delay. The next step brings the total to 0.7 s, past both the
    // delay and the 0.5 s tween.
    h.StepSeconds(0.2f);
    EXPECT_FALSE(called);
    h.StepSeconds(0.5f);
    EXPECT_TRUE(called);
    EXPECT_EQ(values.back(), 10);
    for (size_t i = 1; i < values.size(); ++i) EXPECT_GE(values[i], values[i - 1]);
}

TEST(UToggleButton, EverySetRaisesAndAClickFlips) {
    engine::testing::Harness h;
    engine::RegisterType<UToggleButton>();
    h.AddScene("S", R"({"objects": [{"id": 1, "name": "T", "components": [{"type": "Button"}, {"type": "UToggleButton", "fields": {"button": {"ref": 1, "component": "Button"}}}]}]})");
    ASSERT_TRUE(h.LoadScene("S"));
    auto* t = h.world().Find("T")->GetComponent<UToggleButton>();
    std::vector<bool> seen;
    t->onValueChangedEvent.AddListener([&](bool v) { seen.push_back(v); });
    // Setting the value it already has still raises the event, which is why the list starts with
    // false before the flip adds true.
    t->SetIsOn(t->IsOn());
    t->ToggleValue();
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_TRUE(t->IsOn());
}

}  // namespace
}  // namespace toolkit
