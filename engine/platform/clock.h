#pragma once
// Wall clocks, the system tick count and a monotonic clock, all behind one
// injectable source: the system by default, a manual clock that tests and the
// scenario runner set and advance.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Civil date and time fields; month 1-12, day 1-31.
struct DateTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    bool operator==(const DateTime&) const = default;
};

// Milliseconds since 1970-01-01 00:00 for the given fields (proleptic Gregorian).
int64_t ToUnixMilliseconds(const DateTime& t);
DateTime FromUnixMilliseconds(int64_t milliseconds);

class Clock {
public:
    // 100-nanosecond intervals since 0001-01-01 00:00.
    static constexpr int64_t kTicksPerMillisecond = 10'000;
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
    // The flag that marks a stored date value as local time (the top bit).
    static constexpr uint64_t kLocalKindFlag = 0x8000'0000'0000'0000ULL;

    static DateTime LocalNow();
    static DateTime UtcNow();
    static int64_t UtcUnixMilliseconds();
    // Ticks of the current UTC time.
    static int64_t UtcTicks();
    // The current time as a stored date value: UTC ticks with the local-kind
    // flag, as kept in preference strings. Negative because of the flag.
    static int64_t LocalDateValue();
    // Strips the kind flags from a stored date value, giving UTC ticks.
    static int64_t UtcTicksOfDateValue(int64_t value);

    // Decimal text of a tick or date value, and back. A text that is not
    // exactly an optionally signed decimal integer in range reads as none.
    static std::string TicksToText(int64_t ticks);
    static std::optional<int64_t> TicksFromText(std::string_view text);

    // Milliseconds since the system started, wrapping as a signed 32-bit value.
    static int32_t TickCount();
    // Seconds from an arbitrary origin; never goes backwards.
    static double MonotonicSeconds();

    // Switches to the manual clock: UTC time, local offset, and the tick count
    // and monotonic seconds it starts from.
    static void SetManual(int64_t utcUnixMilliseconds, int utcOffsetMinutes = 0, int32_t tickCount = 0,
                          double monotonicSeconds = 0.0);
    // Moves every manual clock forward together; negative amounts are ignored
    // (SetManual sets the wall clock back).
    static void AdvanceMilliseconds(int64_t milliseconds);
    static void AdvanceSeconds(double seconds);
    static bool IsManual();
    // Back to the system clocks.
    static void UseSystem();
};

}  // namespace engine
