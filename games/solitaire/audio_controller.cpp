/*
 * Plays the game's sounds through a single audio source. Placing a card uses the source's own
 * clip, while the other sounds pass a fixed index to OneShot, which either plays that clip or
 * stops the source. Muting works on the listener instead of the source.
 */
#include "games/solitaire/audio_controller.h"

#include "engine/audio/audio_fields.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/type_builder.h"

namespace solitaire {

PA_DEFINE_TYPE(AudioController, "solitaire.AudioController", "solitaire.AudioController") {
    b.Field("m_Control", &AudioController::m_Control);
    b.Field("Clip", &AudioController::Clip);
    b.Field("isMute", &AudioController::isMute);
}

void AudioController::Awake() {
    // The controller that woke last becomes the instance.
    instance = engine::Handle<AudioController>(this);
    if (!m_Control) m_Control = engine::Handle<engine::AudioSource>(GetComponent<engine::AudioSource>());
}

void AudioController::OnDestroy() {
    // Clears the instance only if it is still this one, so an old controller destroyed late does
    // not remove its successor.
    if (instance.Get() == this) instance = nullptr;
}

void AudioController::OneShot(size_t clip, bool play) {
    engine::AudioSource* source = m_Control.Get();
    if (!source) return;
    // Stops the source as a whole; the clip index plays no part in it.
    if (!play) {
        source->Stop();
        return;
    }
    // A short list or an empty slot means silence, not an error.
    if (clip < Clip.size() && Clip[clip]) source->PlayOneShot(Clip[clip]);
}

void AudioController::PlaySoundSortCard() {
    engine::AudioSource* source = m_Control.Get();
    if (!source || Clip.empty() || !Clip[0]) return;
    source->clip = Clip[0];
    source->Play();
}

void AudioController::PlaySoundWrong() { OneShot(1, true); }
void AudioController::PlayWinGame(bool play) { OneShot(2, play); }
void AudioController::PlayLoseGame(bool play) { OneShot(3, play); }
void AudioController::PlayButton(bool play) { OneShot(4, play); }
void AudioController::PlayAutoWin(bool play) { OneShot(5, play); }
void AudioController::PlayShowHint(bool play) { OneShot(6, play); }

void AudioController::Mute(bool value) {
    isMute = value;
    // The listener's volume is global, so this also silences sounds from other sources.
    engine::AudioListener::set_volume(value ? 0.0f : 1.0f);
}

void PlayButtonSound() {
    if (auto* a = AudioController::Instance()) a->PlayButton(true);
}

}  // namespace solitaire
