/*
 * Tests calendar conversion, tick text and a clock that can be switched between system time and
 * manual control. In manual mode one set of values drives UTC, local time, the tick count and
 * monotonic seconds, so advancing moves them together. Ticks count from the first day of year 1,
 * with 10,000 per millisecond. The clock mode is global, so the fixture resets it after each test.
 */
#include "engine/platform/clock.h"

#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "engine/platform/platform_services.h"

namespace engine {
namespace {

class ClockTest : public ::testing::Test {
protected:
    void TearDown() override { PlatformServices::ResetForTests(); }
};

TEST_F(ClockTest, CivilConversionRoundTrips) {
    struct Case { DateTime t; int64_t ms; };
    const Case cases[] = {
        {{1970, 1, 1, 0, 0, 0, 0}, 0},
        {{1969, 12, 31, 23, 59, 59, 999}, -1},
        {{2000, 2, 29, 12, 30, 15, 250}, 951827415250},
        {{2024, 12, 31, 23, 59, 59, 999}, 1735689599999},
        {{1, 1, 1, 0, 0, 0, 0}, -62135596800000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToUnixMilliseconds(c.t), c.ms);
        EXPECT_EQ(FromUnixMilliseconds(c.ms), c.t);
    }
    // Tick zero is the first day of year 1.
    EXPECT_EQ(ToUnixMilliseconds({1, 1, 1}) * Clock::kTicksPerMillisecond + Clock::kUnixEpochTicks, 0);
}

TEST_F(ClockTest, ManualClockSetsAndAdvancesEveryClockTogether) {
    // The arguments are UTC milliseconds, the local offset in minutes, the tick count and
    // monotonic seconds. The 120 minute offset already puts local time in the next year.
    Clock::SetManual(ToUnixMilliseconds({2024, 12, 31, 23, 59, 59, 500}), 120, 1000, 10.0);
    EXPECT_TRUE(Clock::IsManual());
    EXPECT_EQ(Clock::UtcNow(), (DateTime{2024, 12, 31, 23, 59, 59, 500}));
    EXPECT_EQ(Clock::LocalNow(), (DateTime{2025, 1, 1, 1, 59, 59, 500}));

    Clock::AdvanceMilliseconds(600);
    // 59.500 s plus 0.600 s carries through the minute, hour, day, month and year.
    EXPECT_EQ(Clock::UtcNow(), (DateTime{2025, 1, 1, 0, 0, 0, 100}));
    EXPECT_EQ(Clock::TickCount(), 1600);
    EXPECT_DOUBLE_EQ(Clock::MonotonicSeconds(), 10.6);

    Clock::AdvanceSeconds(0.25);
    EXPECT_EQ(Clock::UtcNow().millisecond, 350);
    EXPECT_DOUBLE_EQ(Clock::MonotonicSeconds(), 10.85);

    Clock::AdvanceMilliseconds(-5000);  // ignored: time never runs backwards
    Clock::AdvanceSeconds(-1.0);
    EXPECT_DOUBLE_EQ(Clock::MonotonicSeconds(), 10.85);
    // Ticks are derived from UTC milliseconds, so the two agree after any mix of advances.
    EXPECT_EQ(Clock::UtcTicks(), Clock::kUnixEpochTicks + Clock::UtcUnixMilliseconds() * 10'000);

    Clock::UseSystem();
    EXPECT_FALSE(Clock::IsManual());
}

TEST_F(ClockTest, TickCountWrapsAsSigned32Bit) {
    Clock::SetManual(0, 0, std::numeric_limits<int32_t>::max() - 5);
    Clock::AdvanceMilliseconds(10);
    // The start is 5 below the maximum: five steps reach it, the sixth wraps to the minimum, and
    // four more give minimum + 4. The wrap needs unsigned arithmetic, since signed overflow is
    // undefined.
    EXPECT_EQ(Clock::TickCount(), std::numeric_limits<int32_t>::min() + 4);
    Clock::AdvanceMilliseconds(int64_t{1} << 32);  // a whole turn
    EXPECT_EQ(Clock::TickCount(), std::numeric_limits<int32_t>::min() + 4);
}

TEST_F(ClockTest, TickTextRoundTripsAndMalformedTextIsAbsent) {
    // The lowest value matters because its magnitude has no positive int64_t form, so parsing
    // cannot simply build a positive number and negate it.
    for (const int64_t v : {int64_t{0}, int64_t{-1}, std::numeric_limits<int64_t>::min(),
                            std::numeric_limits<int64_t>::max(), int64_t{638400000000000000}}) {
        EXPECT_EQ(Clock::TicksFromText(Clock::TicksToText(v)), v);
    }
    EXPECT_EQ(Clock::TicksToText(-8586000000000000000), "-8586000000000000000");
    EXPECT_EQ(Clock::TicksFromText("+42"), 42);
    // The whole text must be a decimal number with at most one sign. 9223372036854775808 is one
    // above the int64_t maximum and must be refused, not wrapped.
    for (const char* bad : {"", "+", "-", "12a", " 5", "5 ", "1.0", "9223372036854775808", "--1", "+-1", "0x1F"}) {
        EXPECT_FALSE(Clock::TicksFromText(bad).has_value()) << bad;
    }
}

TEST_F(ClockTest, LocalDateValueCarriesTheLocalFlag) {
    Clock::SetManual(ToUnixMilliseconds({2024, 6, 1, 8, 0, 0, 0}), 180);
    const int64_t value = Clock::LocalDateValue();
    // The local flag makes the number negative, so it cannot be used as a plain tick count.
    EXPECT_LT(value, 0);
    // Decoding gives back UTC ticks, so the 180 minute offset must not leak into the result.
    EXPECT_EQ(Clock::UtcTicksOfDateValue(value), Clock::UtcTicks());
    EXPECT_EQ(Clock::TicksFromText(Clock::TicksToText(value)), value);
}

TEST_F(ClockTest, SystemClocksAreSane) {
    Clock::UseSystem();
    const double first = Clock::MonotonicSeconds();
    // Equal readings are allowed, because two calls can fall within one clock step.
    EXPECT_GE(Clock::MonotonicSeconds(), first);
    // Real time cannot be compared with a fixed value, so just plausible bounds are used; the
    // machine's date must be set.
    EXPECT_GE(Clock::UtcNow().year, 2020);
    const DateTime local = Clock::LocalNow();
    EXPECT_GE(local.month, 1);
    EXPECT_LE(local.month, 12);
}

}  // namespace
}  // namespace engine
