#pragma once
// Fire-and-forget sounds: each request makes a short-lived object that plays
// the clip and destroys itself when the clip is over. A direct repeat of the
// last accepted clip within one frame is dropped.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/handle.h"
#include "engine/math/vector.h"
#include "engine/render/camera.h"
#include "toolkit/scene_singleton.h"

namespace engine {
class AudioSource;
}

namespace toolkit {

class AudioPlayer : public SceneSingleton<AudioPlayer> {
    PA_TYPE(AudioPlayer, engine::Component)
  public:
    engine::AudioMixerPtr audioMixer;
    engine::AudioMixerGroupPtr soundMixerGroup;

    // At the main camera; none (and an error) without a live main camera.
    engine::AudioSource* Play(const engine::AudioClipPtr& clip);
    engine::AudioSource* PlayLoop(const engine::AudioClipPtr& clip);
    engine::AudioSource* Play(const engine::AudioClipPtr& clip, engine::GameObject* emitter, float volume = 1,
                              float pitch = 1, bool loop = false);
    // At a world point, with no parent and the default output.
    engine::AudioSource* Play(const engine::AudioClipPtr& clip, engine::Vector3 point, float volume = 1,
                              float pitch = 1);
    void SetVolume(bool on);

  protected:
    void OnAwake() override;
    bool OrderKeepAcrossScenes() const override { return true; }
    void OnSceneLoaded(const engine::SceneInfo&, engine::LoadSceneMode) override;

  private:
    engine::Handle<engine::Camera> _mainCamera;
    engine::AudioMixerGroupPtr _defaultAudioMixerGroup;
    engine::AudioClipPtr prevClip;
    int64_t prevFrameCount = 0;
};

// Plays a clip when its scene starts.
class AudioPlayerTask : public engine::Component {
    PA_TYPE(AudioPlayerTask, engine::Component)
  public:
    engine::AudioClipPtr targetClip;
    void Start() override;
};

}  // namespace toolkit
