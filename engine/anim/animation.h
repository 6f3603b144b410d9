#pragma once
// The legacy clip player: clips kept by name, one playing at a time, in
// scaled time. A play-once clip ends on its final values and stops.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/property_accessor.h"
#include "engine/core/object.h"

namespace engine {

class Animation : public Component {
    PA_TYPE(Animation, Component)
  public:
    // Serialised.
    std::string clip;                // name of the default clip
    std::vector<std::string> clips;  // clip files under animations/, added at creation

    // Replaces a clip of the same name.
    void AddClip(std::shared_ptr<const AnimationClip> value, const std::string& name);
    std::shared_ptr<const AnimationClip> GetClip(const std::string& name) const;
    int GetClipCount() const { return static_cast<int>(clips_.size()); }

    // Stops the others and starts from 0; false when there is no such clip.
    bool Play(const std::string& name);
    bool Play();  // the default clip
    void Stop();
    bool IsPlaying(const std::string& name) const { return !playing_.empty() && playing_ == name; }
    bool isPlaying() const { return !playing_.empty(); }

    // The animation step.
    void Advance(float deltaTime);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    const PropertyAccessor& Accessor(const CurveBinding& binding);

    std::map<std::string, std::shared_ptr<const AnimationClip>> clips_;
    std::string playing_;
    double time_ = 0;
    bool startPending_ = false;
    std::map<CurveBinding, PropertyAccessor> accessors_;
};

}  // namespace engine
