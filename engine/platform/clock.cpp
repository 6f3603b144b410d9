/*
 * Supplies wall-clock time, a wrapping tick count and monotonic seconds, either from the system or
 * from a manual clock that moves only when advanced. The manual state is shared behind one mutex,
 * and its readings add the same elapsed microseconds to their own start values, so they move
 * together. Calendar conversion is done with integer arithmetic on days and milliseconds, and the
 * tick helpers build on the UTC reading.
 */
#include "engine/platform/clock.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>

namespace engine {
namespace {

struct ManualClock {
    bool active = false;
    int64_t utcMilliseconds = 0;
    int utcOffsetMinutes = 0;
    int32_t tickCount = 0;
    double monotonicSeconds = 0.0;
    int64_t elapsedMicroseconds = 0;
};

std::mutex& Guard() {
    static std::mutex mutex;
    return mutex;
}

// Callers hold Guard() for as long as they use the reference.
ManualClock& Manual() {
    static ManualClock clock;
    return clock;
}

// Rounds toward negative infinity, where plain division rounds toward zero: -1 / 1000 is 0, but
// the result here is -1. Times before 1970 depend on this.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Days since 1970-01-01 of a proleptic Gregorian date; out-of-range days roll over.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Years are counted from March, so January and February belong to the previous year and a leap
    // day falls at the year's end.
    y -= m <= 2 ? 1 : 0;
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    const int64_t mp = (m + 9) % 12;
    // March-based months repeat in runs of 153 days per five months. For 1970-01-01, y is 1969, mp
    // is 10 and doy is 306; doe is then 135080, and 4 * 146097 + 135080 - 719468 = 0.
    const int64_t doy = (153 * mp + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil, with the same March-based year.
void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365: for day 0, doe is 135080 and (135080 - 92 +
    // 3 - 0) / 365 = 369.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

int64_t SystemUtcMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t SystemLocalOffsetMilliseconds(int64_t utcMilliseconds) {
    const std::time_t seconds = static_cast<std::time_t>(FloorDiv(utcMilliseconds, 1000));
    std::tm local{};
    // If the zone lookup fails, local time falls back to UTC.
    if (localtime_r(&seconds, &local) == nullptr) return 0;
    return static_cast<int64_t>(local.tm_gmtoff) * 1000;
}

// Keeps the low 32 bits, so 2147483648 becomes -2147483648.
int32_t Wrap32(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value))); }

}  // namespace

int64_t ToUnixMilliseconds(const DateTime& t) {
    const int64_t days = DaysFromCivil(t.year, t.month, t.day);
    return ((days * 24 + t.hour) * 60 + t.minute) * 60'000 + int64_t{t.second} * 1000 + t.millisecond;
}

DateTime FromUnixMilliseconds(int64_t milliseconds) {
    DateTime t;
    // Flooring keeps rest within 0 to 86399999 even for negative input: -1 gives day -1 and
    // 23:59:59.999.
    const int64_t days = FloorDiv(milliseconds, 86'400'000);
    int64_t rest = milliseconds - days * 86'400'000;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3'600'000);
    rest %= 3'600'000;
    t.minute = static_cast<int>(rest / 60'000);
    rest %= 60'000;
    t.second = static_cast<int>(rest / 1000);
    t.millisecond = static_cast<int>(rest % 1000);
    return t;
}

int64_t Clock::UtcUnixMilliseconds() {
    std::lock_guard lock(Guard());
    const ManualClock& m = Manual();
    if (m.active) return m.utcMilliseconds + m.elapsedMicroseconds / 1000;
    return SystemUtcMilliseconds();
}

DateTime Clock::UtcNow() { return FromUnixMilliseconds(UtcUnixMilliseconds()); }

DateTime Clock::LocalNow() {
    {
        // The inner block releases the lock before the system clock and time zone are queried.
        std::lock_guard lock(Guard());
        const ManualClock& m = Manual();
        if (m.active) {
            return FromUnixMilliseconds(m.utcMilliseconds + m.elapsedMicroseconds / 1000 +
                                        int64_t{m.utcOffsetMinutes} * 60'000);
        }
    }
    const int64_t utc = SystemUtcMilliseconds();
    return FromUnixMilliseconds(utc + SystemLocalOffsetMilliseconds(utc));
}

int64_t Clock::UtcTicks() { return kUnixEpochTicks + UtcUnixMilliseconds() * kTicksPerMillisecond; }

// The ticks under the flag are still UTC; no local offset is added.
int64_t Clock::LocalDateValue() { return static_cast<int64_t>(static_cast<uint64_t>(UtcTicks()) | kLocalKindFlag); }

// Clears the top two bits and keeps the lower 62.
int64_t Clock::UtcTicksOfDateValue(int64_t value) {
    return static_cast<int64_t>(static_cast<uint64_t>(value) & 0x3FFF'FFFF'FFFF'FFFFULL);
}

std::string Clock::TicksToText(int64_t ticks) {
    // The longest int64_t text has 20 characters, so the conversion always fits.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, ticks);
    return std::string(buffer, result.ptr);
}

// The whole text must be a number in range: "12a" and the empty text give nullopt. from_chars does
// not accept a plus sign, so one is removed first, and "+-5" is refused.
std::optional<int64_t> Clock::TicksFromText(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

int32_t Clock::TickCount() {
    {
        std::lock_guard lock(Guard());
        const ManualClock& m = Manual();
        // Widened to 64 bits before adding, so passing the 32-bit maximum wraps instead of
        // overflowing.
        if (m.active) return Wrap32(int64_t{m.tickCount} + m.elapsedMicroseconds / 1000);
    }
    using namespace std::chrono;
    return Wrap32(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

double Clock::MonotonicSeconds() {
    {
        std::lock_guard lock(Guard());
        const ManualClock& m = Manual();
        if (m.active) return m.monotonicSeconds + static_cast<double>(m.elapsedMicroseconds) / 1e6;
    }
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void Clock::SetManual(int64_t utcUnixMilliseconds, int utcOffsetMinutes, int32_t tickCount, double monotonicSeconds) {
    std::lock_guard lock(Guard());
    // Elapsed time restarts at zero, so earlier advances do not carry over.
    Manual() = ManualClock{true, utcUnixMilliseconds, utcOffsetMinutes, tickCount, monotonicSeconds, 0};
}

void Clock::AdvanceMilliseconds(int64_t milliseconds) {
    if (milliseconds <= 0) return;
    std::lock_guard lock(Guard());
    if (Manual().active) Manual().elapsedMicroseconds += milliseconds * 1000;
}

void Clock::AdvanceSeconds(double seconds) {
    // Written as a negation so that NaN is ignored too, along with zero and negative steps.
    if (!(seconds > 0.0)) return;
    std::lock_guard lock(Guard());
    // Microseconds keep short frames accurate: 1/60 s adds 16667, where whole milliseconds would
    // lose the fraction on each frame.
    if (Manual().active) Manual().elapsedMicroseconds += std::llround(seconds * 1e6);
}

bool Clock::IsManual() {
    std::lock_guard lock(Guard());
    return Manual().active;
}

void Clock::UseSystem() {
    std::lock_guard lock(Guard());
    Manual() = ManualClock{};
}

}  // namespace engine
