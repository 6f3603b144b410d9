#pragma once
// Mixers route sources through groups that attenuate in decibels. Every group
// G of a mixer exposes its attenuation as the float parameter "GVolume"
// ("SoundVolume" for the group "Sound"); groups sit under "Master".
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioMixer;

class AudioMixerGroup {
  public:
    AudioMixerGroup(AudioMixer* mixer, std::string name, std::shared_ptr<AudioMixerGroup> parent)
        : mixer_(mixer), name_(std::move(name)), parent_(std::move(parent)) {}

    const std::string& name() const { return name_; }
    AudioMixer* audioMixer() const { return mixer_; }
    const std::shared_ptr<AudioMixerGroup>& parent() const { return parent_; }
    // Linear gain through this group and every parent.
    float Gain() const;

  private:
    AudioMixer* mixer_;
    std::string name_;
    std::shared_ptr<AudioMixerGroup> parent_;
};
using AudioMixerGroupPtr = std::shared_ptr<AudioMixerGroup>;

class AudioMixer {
  public:
    static constexpr float kSilentDecibels = -80.0f;
    static constexpr float kMaxDecibels = 20.0f;

    explicit AudioMixer(std::string name);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    const std::string& name() const { return name_; }
    const AudioMixerGroupPtr& master() const { return groups_.front(); }
    // The group of that name, made under Master when it does not exist yet.
    AudioMixerGroupPtr Group(const std::string& name);
    // Groups whose path "Master/Name" contains the text, in creation order.
    std::vector<AudioMixerGroupPtr> FindMatchingGroups(const std::string& subPath) const;

    // Exposed parameters, in dB (clamped to -80..20). False for a name that is
    // not "<Group>Volume".
    bool SetFloat(const std::string& name, float decibels);
    bool GetFloat(const std::string& name, float& decibels) const;
    // Back to 0 dB.
    bool ClearFloat(const std::string& name);

    float DecibelsOf(const AudioMixerGroup& group) const;
    static float DecibelsToGain(float decibels);

  private:
    bool GroupOfParameter(const std::string& parameter, std::string& group) const;
    std::string name_;
    std::vector<AudioMixerGroupPtr> groups_;
    std::map<std::string, float> decibels_;  // by group name
};
using AudioMixerPtr = std::shared_ptr<AudioMixer>;

}  // namespace engine
