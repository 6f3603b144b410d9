/*
 * Reads the music's length and position, asks NextArpeggioNote for an effect name and hands it to
 * PlaySound. The counters sit in the one registered instance, which the static PlayKey looks up,
 * so blocks need no reference to it.
 */
#include "games/blocklight/arpeggio_player.h"

#include "engine/audio/audio_source.h"
#include "engine/core/type_builder.h"
#include "games/blocklight/pelodu_sound_manager.h"
#include "games/blocklight/singletons.h"

namespace blocklight {

PA_DEFINE_TYPE(ArpeggioPlayer, "ArpeggioPlayer", "blocklight.ArpeggioPlayer") {
    b.Field("useChords", &ArpeggioPlayer::useChords);
    b.Field("chords", &ArpeggioPlayer::chords);
    b.Field("notes", &ArpeggioPlayer::notes);
}

ArpeggioPlayer* ArpeggioPlayer::Instance() { return Singleton<ArpeggioPlayer>::FindOrLoad(); }

void ArpeggioPlayer::Awake() { Singleton<ArpeggioPlayer>::Register(this); }
void ArpeggioPlayer::OnDestroy() { Singleton<ArpeggioPlayer>::Unregister(this); }

void ArpeggioPlayer::PlayKey() {
    ArpeggioPlayer* p = Instance();
    if (!p) return;
    // No music clip yet (music off since launch): position 0, the first chord.
    float length = 0, position = 0;
    PeloduSoundManager* sound = PeloduSoundManager::Instance();
    // Position and length are read only when both source and clip exist, because a source without
    // a clip has no length to divide.
    if (engine::AudioSource* music = sound ? sound->musicSource() : nullptr; music && music->clip) {
        length = music->clip->length();
        position = music->time();
    }
    std::string note = NextArpeggioNote(p->useChords, p->chords, p->notes, length, position, p->counters_);
    if (!note.empty()) PeloduSoundManager::PlaySound(note);
}

}  // namespace blocklight
