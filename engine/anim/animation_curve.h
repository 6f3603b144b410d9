#pragma once
// A float curve of keys joined by cubic Hermite segments. Keys stay sorted
// by time; keys that share a time keep the order they were added in, and at
// exactly that time the later one applies. Outside the keys the curve holds
// its end values.
#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/anim/keyframe.h"

namespace engine {

class AnimationCurve {
  public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    // (time, value) pairs with zero tangents: every key eases in and out.
    AnimationCurve(std::initializer_list<std::pair<float, float>> pairs);

    // Returns the index the key landed at.
    int AddKey(float time, float value);
    int AddKey(const Keyframe& key);
    void Clear() { keys_.clear(); }

    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    // Time of the last key (0 without keys).
    float endTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    float Evaluate(float time) const;

  private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
