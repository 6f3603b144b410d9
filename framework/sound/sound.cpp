/*
 * Turns sound descriptions into commands that are ready to play. NextPlaySoundCommand asks a Sound
 * to fill its own command; a sequence picks an entry, lets it write its values, then adds its
 * defaults and master volume. An entry without a clip hands over to its fallback asset's Sound,
 * which may recurse further, so a per-thread depth counter limits the chain.
 */
#include "framework/sound/sound.h"

#include <set>

#include "engine/log/log.h"
#include "engine/math/random.h"

namespace UniSound {

namespace {
// Fallback assets may point back at each other; a chain this deep is a loop.
constexpr int kMaxFallbackDepth = 8;
// Raised around each nested fallback call and lowered after it, so it is back at 0 when the
// outermost call returns.
thread_local int fallbackDepth = 0;
}  // namespace

// Multiplies the volumes up the parent chain: a layer at 0.5 under a parent at 0.8 gives 0.4. If
// the chain loops, each layer still counts only once.
float SoundLayer::EffectiveVolume() const {
    float v = 1;
    std::set<const SoundLayer*> seen;
    for (const SoundLayer* l = this; l; l = l->parent.get()) {
        if (!seen.insert(l).second) {
            engine::Log::Warning("Sound layer '" + name() + "' is its own parent");
            break;
        }
        v *= l->volume;
    }
    return v;
}

void PlaySoundCommand::Clear() {
    audioClip = nullptr;
    fallbackSoundAsset = nullptr;
    soundlayer = nullptr;
    setAndPlay = loop = false;
    volume = pitch = 1;
    audioSourceName.clear();
}

void PlaySoundCommand::UpdatePlaySoundCommand(PlaySoundCommand& target) const {
    // With a fallback, this command's own volume, source name and layer are not used; the
    // fallback's Sound fills the target instead. The early returns leave the target as it was.
    if (!audioClip && fallbackSoundAsset) {
        Sound* fallback = fallbackSoundAsset->sound();
        if (!fallback) return;
        if (fallbackDepth >= kMaxFallbackDepth) {
            engine::Log::Warning("Sound fallback chain too deep at '" + fallbackSoundAsset->name() + "'");
            return;
        }
        ++fallbackDepth;
        fallback->UpdatePlaySoundCommand(target);
        --fallbackDepth;
        return;
    }
    target.audioClip = audioClip;
    target.volume = volume;
    target.audioSourceName = audioSourceName;
    target.setAndPlay = setAndPlay;
    target.loop = loop;
    target.pitch = pitch;
    target.soundlayer = soundlayer;
    target.fallbackSoundAsset = nullptr;
}

// Returns the member itself, so the next call overwrites what an earlier reference shows.
PlaySoundCommand& Sound::NextPlaySoundCommand() {
    UpdatePlaySoundCommand(playSoundCommand);
    return playSoundCommand;
}

void SoundSequence::UpdatePlaySoundCommand(PlaySoundCommand& command) {
    // Cleared first, so an empty sequence yields a command without a clip instead of the previous
    // one.
    command.Clear();
    int index = GetNextAudioClipIndex();
    if (index < 0) return;
    currentIndex_ = index;
    sounds[index].sound.UpdatePlaySoundCommand(command);
    // The entry's own source name and layer win; the sequence only fills the gaps. The volume is
    // multiplied instead: 0.5 with a master of 0.8 becomes 0.4.
    if (!audioSourceName.empty() && command.audioSourceName.empty()) command.audioSourceName = audioSourceName;
    if (soundLayer && !command.soundlayer) command.soundlayer = soundLayer;
    command.volume *= masterVolume;
}

int SoundSequence::GetNextAudioClipIndex() {
    const int count = static_cast<int>(sounds.size());
    if (count == 0) return -1;
    switch (sequenceType) {
        case ESoundSequenceType::Sequential:
            // Wraps at the end: with three sounds, index 2 is followed by 0.
            return (currentIndex_ + 1) % count;
        case ESoundSequenceType::Shuffle: {
            // Reshuffles when there is no order yet, when the number of sounds has changed, or
            // when the pass is used up. With three sounds the fourth request finds position 3 and
            // starts a new pass.
            if (shuffledIndices_.empty() || static_cast<int>(shuffledIndices_.size()) != count ||
                currentShuffleIndex_ < 0 || currentShuffleIndex_ >= count)
                Shuffle(currentIndex_);
            int index = shuffledIndices_[currentShuffleIndex_];
            currentIndex_ = index;
            ++currentShuffleIndex_;
            return index;
        }
        case ESoundSequenceType::Random:
            return engine::Random::Range(0, count);
    }
    return 0;
}

void SoundSequence::Shuffle(int) {
    shuffledIndices_.clear();
    currentShuffleIndex_ = 0;
    std::vector<int> left;
    for (int i = 0; i < static_cast<int>(sounds.size()); ++i) left.push_back(i);
    while (!left.empty()) {
        // Drawn without putting back, so each index appears once per pass. The result indexes
        // left, so Range must exclude its upper bound.
        int pick = engine::Random::Range(0, static_cast<int>(left.size()));
        shuffledIndices_.push_back(left[pick]);
        left.erase(left.begin() + pick);
    }
}

std::string SoundProperty::ToString() const {
    std::string s = "[SoundProperty] Type : ";
    if (type == EPropertyType::ByName) return s + "ByName Sound Name : " + soundName;
    return s + "Asset Sound Asset : " + (soundAsset ? soundAsset->name() : std::string("None"));
}

void RegisterSoundAssets() {
    engine::Resources::RegisterType<SoundLayer>("SoundLayer");
    engine::Resources::RegisterType<SoundSequenceAsset>("SoundSequenceAsset");
}

}  // namespace UniSound
