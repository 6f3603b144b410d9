#include "engine/anim/event_window.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A step this long against a tiny clip would cross more cycles than anyone
// can see; only the last ones fire.
constexpr long kMaxCycles = 256;

bool InWindow(double g, double from, double to, bool forward, bool includeStart) {
    if (forward) return (includeStart ? g >= from : g > from) && g <= to;
    return g >= to && (includeStart ? g <= from : g < from);
}

}  // namespace

void CollectCrossedEvents(const AnimationClip& clip, double from, double to, bool includeStart,
                          std::vector<const AnimationEvent*>& out) {
    const auto& events = clip.events();
    if (events.empty() || std::isnan(from) || std::isnan(to)) return;
    const double len = clip.length();
    const bool forward = to >= from;
    const int n = static_cast<int>(events.size());

    if (!clip.looping() || len <= 0) {
        double lo = std::clamp(from, 0.0, std::max(len, 0.0));
        double hi = std::clamp(to, 0.0, std::max(len, 0.0));
        for (int k = 0; k < n; ++k) {
            const AnimationEvent& e = events[forward ? k : n - 1 - k];
            if (InWindow(e.time, lo, hi, forward, includeStart)) out.push_back(&e);
        }
        return;
    }

    const bool pingPong = clip.wrapMode == WrapMode::PingPong;
    long first = static_cast<long>(std::floor(std::min(from, to) / len)) - 1;
    long last = static_cast<long>(std::floor(std::max(from, to) / len)) + 1;
    if (last - first > kMaxCycles) {
        if (forward)
            first = last - kMaxCycles;
        else
            last = first + kMaxCycles;
    }
    for (long i = 0; i <= last - first; ++i) {
        long c = forward ? first + i : last - i;
        bool reversed = pingPong && (c % 2 != 0);
        // Crossing order inside the cycle: ascending global time when moving forward.
        bool ascending = forward != reversed;
        for (int k = 0; k < n; ++k) {
            const AnimationEvent& e = events[ascending ? k : n - 1 - k];
            // A ping-pong turn shows the end key once, not once per direction.
            if (pingPong && reversed && e.time >= len) continue;
            if (pingPong && !reversed && c != 0 && e.time <= 0) continue;
            double g = c * len + (reversed ? len - e.time : e.time);
            if (InWindow(g, from, to, forward, includeStart)) out.push_back(&e);
        }
    }
}

}  // namespace engine
