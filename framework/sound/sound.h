#pragma once
// Sounds as data assets: volume layers, play commands, and sequences of
// commands that play in order, shuffled or at random. A sound keeps one
// command object and refills it for every play, so the last play stays
// readable. Assets: data/PATH.json, e.g.
//   {"type": "SoundSequenceAsset", "soundSequence": {"sequenceType": "Shuffle",
//    "sounds": [{"sound": {"audioClip": "hit", "volume": 0.8}}]}}
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_fields.h"
#include "engine/core/data_asset.h"
#include "engine/core/field_traits.h"
#include "engine/core/resources.h"

namespace UniSound {

enum class ESoundSequenceType { Sequential = 0, Shuffle = 1, Random = 2 };

// A volume that multiplies every layer above it.
struct SoundLayer : engine::DataAsset {
    std::shared_ptr<SoundLayer> parent;
    float volume = 1;
    float EffectiveVolume() const;
    template <typename V>
    void Visit(V&& v) {
        v("parent", parent);
        v("volume", volume);
    }
};
using SoundLayerPtr = std::shared_ptr<SoundLayer>;

struct SoundAsset;

// One play request.
struct PlaySoundCommand {
    using IsRecord = void;
    engine::AudioClipPtr audioClip;
    float volume = 1;
    bool setAndPlay = false;  // false: a one-shot; true: set the clip on the source and play it
    std::string audioSourceName;  // empty: the default source
    bool loop = false;
    float pitch = 1;
    SoundLayerPtr soundlayer;
    std::shared_ptr<SoundAsset> fallbackSoundAsset;  // used when there is no clip

    // The volume with the layer's effective volume applied.
    float Volume() const { return soundlayer ? volume * soundlayer->EffectiveVolume() : volume; }
    void Clear();
    void UpdatePlaySoundCommand(PlaySoundCommand& target) const;
    template <typename V>
    void Visit(V&& v) {
        v("audioClip", audioClip);
        v("volume", volume);
        v("setAndPlay", setAndPlay);
        v("audioSourceName", audioSourceName);
        v("loop", loop);
        v("pitch", pitch);
        v("soundlayer", soundlayer);
        v("fallbackSoundAsset", fallbackSoundAsset);
    }
};

class Sound {
  public:
    virtual ~Sound() = default;
    // Fills the reused command for the next play and returns it.
    PlaySoundCommand& NextPlaySoundCommand();
    const PlaySoundCommand& LastPlaySoundCommand() const { return playSoundCommand; }
    virtual void UpdatePlaySoundCommand(PlaySoundCommand& command) = 0;

    PlaySoundCommand playSoundCommand;
};

struct SoundSequenceEntry {
    using IsRecord = void;
    PlaySoundCommand sound;
    template <typename V>
    void Visit(V&& v) { v("sound", sound); }
};

class SoundSequence : public Sound {
  public:
    using IsRecord = void;
    ESoundSequenceType sequenceType = ESoundSequenceType::Sequential;
    std::vector<SoundSequenceEntry> sounds{SoundSequenceEntry{}};
    std::string audioSourceName;
    float masterVolume = 1;
    SoundLayerPtr soundLayer;

    void UpdatePlaySoundCommand(PlaySoundCommand& command) override;
    // The entry to play next; -1 for an empty sequence.
    int GetNextAudioClipIndex();
    void Shuffle(int lastIndex = -1);
    int currentIndex() const { return currentIndex_; }

    template <typename V>
    void Visit(V&& v) {
        v("sequenceType", sequenceType);
        v("sounds", sounds);
        v("audioSourceName", audioSourceName);
        v("masterVolume", masterVolume);
        v("soundLayer", soundLayer);
    }

  private:
    int currentIndex_ = 0;
    std::vector<int> shuffledIndices_;
    int currentShuffleIndex_ = -1;
};

// The base of sound assets; a file names its concrete type.
struct SoundAsset : engine::DataAsset {
    virtual Sound* sound() { return nullptr; }
    template <typename V>
    void Visit(V&&) {}
};
using SoundAssetPtr = std::shared_ptr<SoundAsset>;

struct SoundSequenceAsset : SoundAsset {
    SoundSequence soundSequence;
    Sound* sound() override { return &soundSequence; }
    template <typename V>
    void Visit(V&& v) { v("soundSequence", soundSequence); }
};

// A sound named either by asset or by its name in the manager.
struct SoundProperty {
    using IsRecord = void;
    enum class EPropertyType { Asset = 0, ByName = 1 };
    EPropertyType type = EPropertyType::Asset;
    SoundAssetPtr soundAsset;
    std::string soundName;
    bool Valid() const { return type == EPropertyType::ByName || soundAsset != nullptr; }
    std::string ToString() const;
    template <typename V>
    void Visit(V&& v) {
        v("type", type);
        v("soundAsset", soundAsset);
        v("soundName", soundName);
    }
};

// Makes the sound asset types known to asset files.
void RegisterSoundAssets();

}  // namespace UniSound

namespace engine {
template <>
struct EnumNames<UniSound::ESoundSequenceType> {
    using E = UniSound::ESoundSequenceType;
    static const std::vector<std::pair<const char*, E>>& Table() {
        static const std::vector<std::pair<const char*, E>> t = {
            {"Sequential", E::Sequential}, {"Shuffle", E::Shuffle}, {"Random", E::Random}};
        return t;
    }
};
template <>
struct EnumNames<UniSound::SoundProperty::EPropertyType> {
    using E = UniSound::SoundProperty::EPropertyType;
    static const std::vector<std::pair<const char*, E>>& Table() {
        static const std::vector<std::pair<const char*, E>> t = {{"Asset", E::Asset}, {"ByName", E::ByName}};
        return t;
    }
};
}  // namespace engine
