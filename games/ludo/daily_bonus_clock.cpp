/*
 * Keeps the last claim as six integer preferences and turns it into remaining seconds.
 * StoreBonusClaim and StoredBonusClaim share one key table, and BonusSecondsLeft works purely on
 * the times it is given, so it can be used without touching the preferences.
 */
#include "games/ludo/daily_bonus_clock.h"

#include <algorithm>
#include <array>

#include "engine/log/log.h"
#include "engine/prefs/prefs.h"

namespace ludo {

namespace {

// The order matches the field order in the load and store functions. The spellings are the saved
// keys, so changing one loses existing claims.
const std::array<const char*, 6> kKeys = {"year", "month", "day", "hour", "minit", "second"};

bool Valid(const engine::DateTime& t) {
    return t.year >= 1970 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= 31 &&
           t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59 && t.second >= 0 && t.second <= 59;
}

}  // namespace

std::optional<engine::DateTime> StoredBonusClaim() {
    // The year key alone decides whether a claim exists.
    if (!engine::Prefs::HasKey(kKeys[0])) return std::nullopt;
    engine::DateTime t;
    t.year = engine::Prefs::GetInt(kKeys[0]);
    t.month = engine::Prefs::GetInt(kKeys[1]);
    t.day = engine::Prefs::GetInt(kKeys[2]);
    t.hour = engine::Prefs::GetInt(kKeys[3]);
    t.minute = engine::Prefs::GetInt(kKeys[4]);
    t.second = engine::Prefs::GetInt(kKeys[5]);
    if (!Valid(t)) {
        engine::Log::Warning("daily bonus: the stored claim time is damaged; the bonus is available");
        return std::nullopt;
    }
    return t;
}

void StoreBonusClaim(const engine::DateTime& t) {
    engine::Prefs::SetInt(kKeys[0], t.year);
    engine::Prefs::SetInt(kKeys[1], t.month);
    engine::Prefs::SetInt(kKeys[2], t.day);
    engine::Prefs::SetInt(kKeys[3], t.hour);
    engine::Prefs::SetInt(kKeys[4], t.minute);
    engine::Prefs::SetInt(kKeys[5], t.second);
    engine::Prefs::Save();
}

int BonusSecondsLeft(const std::optional<engine::DateTime>& claim, const engine::DateTime& now) {
    if (!claim) return 0;
    engine::DateTime from = *claim;
    engine::DateTime to = now;
    // Milliseconds are not stored, so both sides drop them and whole seconds are compared.
    from.millisecond = to.millisecond = 0;
    const long long elapsed =
        std::max<long long>((engine::ToUnixMilliseconds(to) - engine::ToUnixMilliseconds(from)) / 1000, 0);
    if (elapsed > kBonusPeriodSeconds) return 0;
    // 23 - hours, 59 - minutes, 59 - seconds of the elapsed time.
    return static_cast<int>(std::max<long long>(kBonusPeriodSeconds - 1 - elapsed, 0));
}

// Negative input shows as "0:0:0"; 3661 gives "1:1:1".
std::string FormatBonusCountdown(int seconds) {
    seconds = std::max(seconds, 0);
    return std::to_string(seconds / 3600) + ":" + std::to_string(seconds / 60 % 60) + ":" +
           std::to_string(seconds % 60);
}

}  // namespace ludo
