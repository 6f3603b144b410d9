/*
 * Records the UTC time when the component wakes and, on each CheckAway call, turns the time since
 * then into whole hours.
 */
#include "app/demo/away_timer.h"

#include "engine/core/type_builder.h"
#include "engine/log/log.h"
#include "engine/platform/clock.h"

namespace demo {

PA_DEFINE_TYPE(AwayTimer, "AwayTimer", "demo.AwayTimer") {
    b.Field("awayHours", &AwayTimer::awayHours);
    b.Method("CheckAway", &AwayTimer::CheckAway);
}

void AwayTimer::Awake() { startedMs_ = engine::Clock::UtcUnixMilliseconds(); }

void AwayTimer::CheckAway() {
    int64_t elapsed = engine::Clock::UtcUnixMilliseconds() - startedMs_;
    // Integer division drops the part hour: 7,199,999 ms gives 1, not 2.
    awayHours = static_cast<int>(elapsed / 3'600'000);
    engine::Log::Info(engine::Concat("Away for ", awayHours, " h"));
}

}  // namespace demo
