#pragma once
// A clip: float curves bound to properties of an object tree, root-motion
// curves and events, over a length with a wrap mode.
#include <string>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/core/type_info.h"

namespace engine {

enum class WrapMode { Once, Loop, PingPong, ClampForever };

// Where a curve writes: a path relative to the animated object ("" is the
// object itself, "a/b" a descendant), a component type name and a property.
// docs/animation.md lists the properties.
struct CurveBinding {
    std::string path;
    std::string type;
    std::string property;

    friend bool operator==(const CurveBinding&, const CurveBinding&) = default;
    friend auto operator<=>(const CurveBinding&, const CurveBinding&) = default;
    // Root-motion channels ("Animator" RootT.x/y/z, RootR.x/y/z) move the
    // animator's object as a whole instead of writing a property.
    bool IsRootMotion() const;
};

struct ClipCurve {
    CurveBinding binding;
    AnimationCurve curve;
};

// A named method called on the animated object's components at `time`.
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    MethodArg argument;
};

class AnimationClip {
  public:
    std::string name;
    WrapMode wrapMode = WrapMode::Once;

    // Replaces the curve of the same binding; an empty curve removes it.
    void SetCurve(const std::string& path, const std::string& type, const std::string& property,
                  AnimationCurve curve);
    // Events stay in time order; events of one time keep the order they were added in.
    void AddEvent(AnimationEvent event);
    void ClearCurves() { curves_.clear(); }

    const std::vector<ClipCurve>& curves() const { return curves_; }
    const std::vector<AnimationEvent>& events() const { return events_; }

    // The set length, or else the last key or event time. Inline: every
    // step of every state asks.
    float length() const { return length_ > 0 ? length_ : EndTime(); }
    void set_length(float seconds) { length_ = seconds > 0 ? seconds : 0; }
    bool looping() const { return wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong; }
    // Clip time for an unwrapped playback time, after the wrap mode.
    float WrapTime(double time) const;

  private:
    float EndTime() const;

    std::vector<ClipCurve> curves_;
    std::vector<AnimationEvent> events_;
    float length_ = 0;
};

}  // namespace engine
