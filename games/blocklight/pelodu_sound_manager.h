#pragma once
// The puzzle's sounds: generated tones for the effects, a looping tone
// pattern as music, and the arpeggio notes that lit blocks play. Switches
// come from the player record.
#include <map>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "games/blocklight/arpeggio.h"

namespace engine {
class AudioSource;
}

namespace blocklight {

class PeloduSoundManager : public engine::Component {
    PA_TYPE(PeloduSoundManager, engine::Component)
public:
    // The live manager, made on first use.
    static PeloduSoundManager* Instance();
    // Static doors that do nothing when the scene has no manager.
    static void PlaySound(const std::string& name);
    static void PlayMusic(const std::string& name);
    static void StopMusic();
    static void PlayKey();

    // Every sound played this run, in order (tests read it).
    static std::vector<std::string>& Played();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::AudioClipPtr Clip(const std::string& name);
    engine::AudioSource* effects_ = nullptr;
    engine::AudioSource* music_ = nullptr;
    std::map<std::string, engine::AudioClipPtr> clips_;
    ArpeggioTable arpeggio_ = ArpeggioTable::Default();
    ArpeggioCursor cursor_;
};

}  // namespace blocklight
