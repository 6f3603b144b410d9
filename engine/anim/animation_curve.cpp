/*
 * Keeps keys in time order on construction and insertion, and evaluates the Hermite segment around
 * a given time. The binary search in Evaluate relies on that order.
 */
#include "engine/anim/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
bool TimeLess(float t, const Keyframe& k) { return t < k.time; }
}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve::AnimationCurve(std::initializer_list<std::pair<float, float>> pairs) {
    for (const auto& [t, v] : pairs) AddKey(t, v);
}

int AnimationCurve::AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }

int AnimationCurve::AddKey(const Keyframe& key) {
    // After every key of the same time, so that the later key wins there.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), key.time, TimeLess);
    it = keys_.insert(it, key);
    return static_cast<int>(it - keys_.begin());
}

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0;
    // NaN would fail both range checks and leave the search without a valid segment.
    if (std::isnan(t) || t < keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // The last key at or before t; zero-length segments are passed over.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), t, TimeLess);
    const Keyframe& k1 = *it;
    const Keyframe& k0 = *(it - 1);
    // Above zero, since k0 lies at or before t and k1 after it.
    float span = k1.time - k0.time;
    // An infinite tangent on either side makes a step: k0's value holds until k1's time.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
    float s = (t - k0.time) / span;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // Tangents are slopes per unit of time, hence the factor span. Keys (0, 0) and (2, 10) with
    // flat tangents give 1.5625 at t = 0.5, where s is 0.25.
    return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

}  // namespace engine
