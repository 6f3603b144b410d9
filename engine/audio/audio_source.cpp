/*
 * Holds the playback state of one source: a main clip with its position, and a list of one-shots
 * that run beside it. Playing calls change that state, the audio system moves it on with Advance,
 * and CollectVoices turns it into voices for the output. One pause flag covers clip and one-shots
 * alike. A static count of sources that are not silent spans all worlds, so each change of what
 * plays must be followed by NoteAudible.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_fields.h"
#include "engine/audio/audio_system.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"

namespace engine {

PA_DEFINE_TYPE(AudioSource, "AudioSource", "engine.AudioSource") {
    b.Field("clip", &AudioSource::clip);
    b.Field("volume", &AudioSource::volume, true);
    b.Field("pitch", &AudioSource::pitch, true);
    b.Field("loop", &AudioSource::loop);
    b.Field("mute", &AudioSource::mute);
    b.Field("playOnAwake", &AudioSource::playOnAwake);
    b.Field("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup);
    b.Method("Play", &AudioSource::Play);
    b.Method("Stop", &AudioSource::Stop);
    b.Method("Pause", &AudioSource::Pause);
    b.Method("UnPause", &AudioSource::UnPause);
}

namespace {
// Ids start at 1 and are shared by clips and one-shots of all sources, so no two voices collide.
uint64_t NextVoiceId() {
    static uint64_t next = 0;
    return ++next;
}
}  // namespace

// Calling it again restarts the clip under a new voice id and lifts a pause. Without a clip only
// the main playback ends; one-shots go on.
void AudioSource::Play() {
    if (!isActiveAndEnabled()) return;  // an inactive source cannot play
    if (!clip) {
        playing_ = false;
        NoteAudible();
        return;
    }
    playing_ = true;
    paused_ = false;
    time_ = pitch < 0 ? clip->length() : 0.0;  // a reversed clip starts at its end
    voiceId_ = NextVoiceId();
    NoteAudible();
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0;
    oneShots_.clear();
    NoteAudible();
}

void AudioSource::Pause() {
    // Ignored when nothing plays, so no pause is left behind for a later one-shot.
    if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning(Concat(ToString(), ": PlayOneShot without a clip"));
        return;
    }
    if (!isActiveAndEnabled()) return;
    oneShots_.push_back(OneShot{NextVoiceId(), oneShot, 0.0, volumeScale});
    NoteAudible();
}

bool AudioSource::isPlaying() const { return !paused_ && (playing_ || !oneShots_.empty()); }

void AudioSource::set_time(float seconds) {
    float length = clip ? clip->length() : 0.0f;
    time_ = std::isnan(seconds)
                ? 0.0
                : std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(length));
}

void AudioSource::Advance(double realSeconds) {
    if (paused_ || !(realSeconds > 0)) return;
    if (silent()) return;  // nothing moves
    if (playing_) {
        double length = clip ? clip->length() : 0.0;
        // Moving comes before the end test, so a reversed clip that starts at its length is not
        // ended at once: at pitch -1, a 2 s clip goes from 2 to 1.98 after 0.02 s.
        time_ += realSeconds * pitch;
        if (!clip || length <= 0) {
            playing_ = false;
            time_ = 0;
        } else if (loop) {
            // fmod keeps the sign, so backward loops need the correction below: with a 2 s clip,
            // -0.25 becomes 1.75.
            time_ = std::fmod(time_, length);
            if (time_ < 0) time_ += length;
        } else if (time_ >= length || time_ < 0) {
            playing_ = false;
            time_ = 0;
        }
    }
    // One-shots play at the source's pitch, forwards.
    double step = realSeconds * std::fabs(pitch);
    for (auto& s : oneShots_) s.position += step;
    // The clip needs no null check here, as PlayOneShot refuses a missing one.
    std::erase_if(oneShots_, [](const OneShot& s) { return s.position >= s.clip->length(); });
    NoteAudible();
}

AudioSource::~AudioSource() {
    // Takes back this source's share of the count if it is destroyed while still playing;
    // otherwise anyAudible would stay true for good.
    if (counted_) --audible_;
}

// Acts only when silence begins or ends, so repeated calls do not count a source twice. The system
// hears only of starts; it drops silent sources in its own pass.
void AudioSource::NoteAudible() {
    const bool audible = !silent();
    if (audible == counted_) return;
    counted_ = audible;
    audible_ += audible ? 1 : -1;
    if (audible && system_) system_->NoteAudible(this);
}

void AudioSource::CollectVoices(std::vector<Voice>& out) const {
    // A muted source gives no voices but still advances, so unmuting picks it up further on.
    if (paused_ || mute) return;
    float gain = volume * GroupGain();
    if (playing_ && clip) out.push_back(Voice{voiceId_, clip, time_, pitch, gain, loop});
    for (const auto& s : oneShots_)
        out.push_back(
            Voice{s.id, s.clip, s.position, std::fabs(pitch), gain * s.volumeScale, false});
}

void AudioSource::OnEnable() {
    // Added before Play, so that NoteAudible already finds system_ set.
    if (AudioSystem* system = AudioSystem::Of(World::CurrentOrNull())) system->Add(this);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    // Stopping also clears the one-shots and the position, so nothing resumes when the source is
    // enabled again.
    Stop();
    if (AudioSystem* system = AudioSystem::Of(World::CurrentOrNull())) system->Remove(this);
}

}  // namespace engine
