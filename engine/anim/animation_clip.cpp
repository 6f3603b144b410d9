/*
 * Stores a clip's curves and time-ordered events, and folds unwrapped playback time into the
 * clip's range. Without a set length the clip lasts until its last key or event, so adding either
 * can change how WrapTime folds.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool CurveBinding::IsRootMotion() const {
    return type == "Animator" &&
           (property.rfind("RootT.", 0) == 0 || property.rfind("RootR.", 0) == 0);
}

void AnimationClip::SetCurve(const std::string& path, const std::string& type,
                             const std::string& property, AnimationCurve curve) {
    CurveBinding binding{path, type, property};
    auto it = std::find_if(curves_.begin(), curves_.end(),
                           [&](const ClipCurve& c) { return c.binding == binding; });
    if (curve.length() == 0) {
        if (it != curves_.end()) curves_.erase(it);
        return;
    }
    if (it != curves_.end())
        it->curve = std::move(curve);
    else
        curves_.push_back(ClipCurve{std::move(binding), std::move(curve)});
}

void AnimationClip::AddEvent(AnimationEvent event) {
    auto it = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(it, std::move(event));
}

float AnimationClip::EndTime() const {
    float end = 0;
    for (const ClipCurve& c : curves_) end = std::max(end, c.curve.endTime());
    for (const AnimationEvent& e : events_) end = std::max(end, e.time);
    return end;
}

float AnimationClip::WrapTime(double time) const {
    double len = length();
    // An empty clip has the single time 0; this also keeps zero out of the fmod divisors below.
    if (len <= 0) return 0;
    switch (wrapMode) {
        case WrapMode::Loop: {
            // With length 2, time 5 gives 1 and -0.5 gives 1.5, while 4 gives 2, the end pose.
            double t = std::fmod(time, len);
            if (t < 0) t += len;
            // The end of a cycle shows the last pose, not the first.
            if (t == 0 && time > 0) t = len;
            return static_cast<float>(t);
        }
        case WrapMode::PingPong: {
            // A full cycle is there and back: with length 2, time 3 gives 1 on the way back, and
            // -1 folds to 3 and gives 1 as well.
            double t = std::fmod(time, 2 * len);
            if (t < 0) t += 2 * len;
            return static_cast<float>(t <= len ? t : 2 * len - t);
        }
        case WrapMode::Once:
        case WrapMode::ClampForever:
            break;
    }
    return static_cast<float>(std::clamp(time, 0.0, len));
}

}  // namespace engine
