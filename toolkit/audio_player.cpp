/*
 * Turns a clip into a sound by creating a temporary object with an audio source on it. The
 * camera-based calls check the cached main camera, then hand over to the emitter overload, which
 * does the checks and the repeat guard. That guard lives in prevClip and prevFrameCount, and the
 * world-point overload neither reads nor updates it. AudioPlayerTask goes through the shared
 * instance and its camera-based call.
 */
#include "toolkit/audio_player.h"

#include "engine/audio/audio_fields.h"
#include "engine/audio/audio_source.h"
#include "engine/core/type_builder.h"
#include "toolkit/extensions.h"

namespace toolkit {

PA_DEFINE_TYPE(AudioPlayer, "AudioPlayer", "toolkit.AudioPlayer") {
    b.Field("audioMixer", &AudioPlayer::audioMixer);
    b.Field("soundMixerGroup", &AudioPlayer::soundMixerGroup);
}

PA_DEFINE_TYPE(AudioPlayerTask, "AudioPlayerTask", "toolkit.AudioPlayerTask") {
    b.Field("targetClip", &AudioPlayerTask::targetClip);
}

void AudioPlayer::OnAwake() {
    _mainCamera = engine::Camera::main();
    // Later emitter sounds use this copy, so changing soundMixerGroup after awake does not reroute
    // them.
    _defaultAudioMixerGroup = soundMixerGroup;
}

void AudioPlayer::OnSceneLoaded(const engine::SceneInfo&, engine::LoadSceneMode) {
    // The player outlives scene changes but the camera may not, so the handle is fetched again
    // here.
    _mainCamera = engine::Camera::main();
}

engine::AudioSource* AudioPlayer::Play(const engine::AudioClipPtr& clip) {
    if (!_mainCamera) {
        engine::Log::Error("Main Camera destroyed !!! Cannot play sound !!!");
        return nullptr;
    }
    return Play(clip, _mainCamera->gameObject(), 1, 1, false);
}

engine::AudioSource* AudioPlayer::PlayLoop(const engine::AudioClipPtr& clip) {
    if (!_mainCamera) _mainCamera = engine::Camera::main();
    if (!_mainCamera) {
        // Nothing to place the sound at: the same answer as Play.
        engine::Log::Error("Main Camera destroyed !!! Cannot play sound !!!");
        return nullptr;
    }
    return Play(clip, _mainCamera->gameObject(), 1, 1, true);
}

engine::AudioSource* AudioPlayer::Play(const engine::AudioClipPtr& clip, engine::GameObject* emitter, float volume,
                                       float pitch, bool loop) {
    if (!clip) {
        engine::Log::Error("Error! AudioClip = null");
        return nullptr;
    }
    if (!emitter || emitter->destroyed()) {
        engine::Log::Error("No emitter for sound " + clip->name());
        return nullptr;
    }
    engine::World& world = engine::World::Current();
    int64_t frame = world.time().frameCount;
    // Only the last accepted clip is remembered: in one frame A, A plays once, while A, B, A plays
    // three times. Calls rejected above leave the guard untouched.
    if (frame != prevFrameCount) {
        prevFrameCount = frame;
    } else if (clip == prevClip) {
        return nullptr;
    }
    prevClip = clip;
    engine::GameObject* object = world.CreateObject("Audio: " + clip->name());
    object->transform()->set_position(emitter->transform()->position());
    // The position is set first and the parent after it, keeping the world placement, so the sound
    // starts at the emitter and then moves with it.
    object->transform()->SetParent(emitter->transform(), true);
    auto* source = object->AddComponent<engine::AudioSource>();
    source->clip = clip;
    source->volume = volume;
    source->pitch = pitch;
    source->outputAudioMixerGroup = _defaultAudioMixerGroup;
    source->Play();
    // A looping object gets no timed destruction, so the caller has to end it through the returned
    // source. Otherwise the delay is length times time scale: a 4 second clip at scale 0.5 passes
    // 2.
    if (loop)
        source->loop = true;
    else
        world.Destroy(object, clip->length() * world.time().timeScale);
    return source;
}

engine::AudioSource* AudioPlayer::Play(const engine::AudioClipPtr& clip, engine::Vector3 point, float volume,
                                       float pitch) {
    if (!clip) {
        engine::Log::Error("Error! AudioClip = null");
        return nullptr;
    }
    engine::World& world = engine::World::Current();
    engine::GameObject* object = world.CreateObject("Audio: " + clip->name());
    object->transform()->set_position(point);
    auto* source = object->AddComponent<engine::AudioSource>();
    source->clip = clip;
    source->volume = volume;
    source->pitch = pitch;
    source->Play();
    world.Destroy(object, clip->length());
    return source;
}

void AudioPlayer::SetVolume(bool on) { Extensions::EnableAudio(audioMixer.get(), "SoundVolume", on); }

void AudioPlayerTask::Start() { AudioPlayer::GetOrCreateInstance()->Play(targetClip); }

}  // namespace toolkit
