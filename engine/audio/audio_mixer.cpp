/*
 * Keeps a mixer's groups and their attenuation, and turns decibels into the linear gain that
 * sources multiply into their voices. Levels live in the mixer by group name, not in the groups,
 * so a change reaches every source routed there the next time it asks for its gain.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"

namespace engine {

// Multiplies the gains up the parent chain: a group at -20 dB under a Master at -20 dB gives 0.1 x
// 0.1 = 0.01.
float AudioMixerGroup::Gain() const {
    float gain = mixer_ ? AudioMixer::DecibelsToGain(mixer_->DecibelsOf(*this)) : 1.0f;
    return parent_ ? gain * parent_->Gain() : gain;
}

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {
    // Master must be the first group, since master() returns the front of the list.
    groups_.push_back(std::make_shared<AudioMixerGroup>(this, "Master", nullptr));
}

AudioMixerGroupPtr AudioMixer::Group(const std::string& name) {
    if (name.empty() || name == "Master") return master();
    for (auto& g : groups_)
        if (g->name() == name) return g;
    groups_.push_back(std::make_shared<AudioMixerGroup>(this, name, master()));
    return groups_.back();
}

std::vector<AudioMixerGroupPtr> AudioMixer::FindMatchingGroups(const std::string& subPath) const {
    std::vector<AudioMixerGroupPtr> out;
    for (auto& g : groups_) {
        std::string path = g == master() ? "Master" : "Master/" + g->name();
        if (path.find(subPath) != std::string::npos) out.push_back(g);
    }
    return out;
}

// "SoundVolume" gives "Sound"; plain "Volume" is refused because no group name would be left. On
// false, group is untouched.
bool AudioMixer::GroupOfParameter(const std::string& parameter, std::string& group) const {
    static const std::string suffix = "Volume";
    if (parameter.size() <= suffix.size() ||
        parameter.compare(parameter.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    group = parameter.substr(0, parameter.size() - suffix.size());
    return true;
}

bool AudioMixer::SetFloat(const std::string& name, float decibels) {
    std::string group;
    if (!GroupOfParameter(name, group)) {
        Log::Warning(Concat("Audio mixer ", name_, " exposes no parameter ", name));
        return false;
    }
    // Makes the group if needed, so a level can be set before any source uses it.
    Group(group);
    // std::clamp would let NaN through, and it would then spread into every gain.
    if (std::isnan(decibels)) decibels = 0.0f;
    decibels_[group] = std::clamp(decibels, kSilentDecibels, kMaxDecibels);
    return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& decibels) const {
    std::string group;
    if (!GroupOfParameter(name, group)) return false;
    auto it = decibels_.find(group);
    decibels = it == decibels_.end() ? 0.0f : it->second;
    return true;
}

bool AudioMixer::ClearFloat(const std::string& name) {
    std::string group;
    if (!GroupOfParameter(name, group)) return false;
    decibels_.erase(group);
    return true;
}

float AudioMixer::DecibelsOf(const AudioMixerGroup& group) const {
    auto it = decibels_.find(group.name());
    return it == decibels_.end() ? 0.0f : it->second;
}

float AudioMixer::DecibelsToGain(float decibels) {
    // The floor is true silence; the formula alone would still give 0.0001 at -80 dB.
    if (decibels <= kSilentDecibels) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

}  // namespace engine
