#pragma once
// The daily coin bonus's time arithmetic: the stored local time of the last
// claim and the seconds left until the next one.
#include <optional>
#include <string>

#include "engine/platform/clock.h"

namespace ludo {

inline constexpr int kBonusPeriodSeconds = 24 * 60 * 60;

// The last claim, or none when never claimed or when the stored fields are
// damaged (the bonus is then simply available again).
std::optional<engine::DateTime> StoredBonusClaim();
void StoreBonusClaim(const engine::DateTime& localTime);

// Seconds of countdown left; 0 means the bonus is available. More than
// 24 hours since the claim makes it available; a claim in the future (the
// clock set back) counts as a claim made now.
int BonusSecondsLeft(const std::optional<engine::DateTime>& claim, const engine::DateTime& now);

// "h:m:s" as the panel shows it, without padding.
std::string FormatBonusCountdown(int seconds);

}  // namespace ludo
