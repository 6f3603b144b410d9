#pragma once
// The scene's sound service: plays sounds on named audio-source controllers,
// applies volume layers, and keeps a global mute across launches ("Mute").
// Scene components reach it; missing sounds, assets and sources are warned
// about and the request is dropped.
#include <map>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "framework/sound/sound.h"

namespace UniSound {

// Drives its audio source's volume, pitch and mute after every frame.
class AudioSourceController : public engine::Component {
    PA_TYPE(AudioSourceController, engine::Component)
  public:
    struct NotAnimatable {
        using IsRecord = void;
        float baseVolume = 1;
        float basePitch = 1;
        template <typename V>
        void Visit(V&& v) {
            v("baseVolume", baseVolume);
            v("basePitch", basePitch);
        }
    };
    NotAnimatable notAnimatable;
    float animatedVolumePercent = 1;
    float animatedPitchPercent = 1;
    float volumeScale = 1;
    float pitchScale = 1;

    engine::AudioSource* AudioSource() const { return audioSource_.Get(); }
    bool Valid() const { return isActiveAndEnabled(); }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    engine::Handle<engine::AudioSource> audioSource_;
    bool registered_ = false;
};

class AudioManager : public engine::Component {
    PA_TYPE(AudioManager, engine::Component)
  public:
    static constexpr const char* kMuteKey = "Mute";
    std::vector<engine::Handle<AudioSourceController>> defaultSoundAudioSources;
    std::vector<SoundAssetPtr> soundAssetsCallableByName;

    static AudioManager* Instance() { return instance_.Get(); }
    bool Mute() const { return mute_; }
    void SetMute(bool value);
    AudioSourceController* MainActiveAudioSourceController() const;

    // By the controller's object name; false when the name is taken.
    bool Register(AudioSourceController* controller);
    void Unregister(AudioSourceController* controller);
    AudioSourceController* FindController(const std::string& name) const;

    void PlaySound(const SoundAssetPtr& asset, float volume = 1);
    void PlaySound(const std::string& name, float volume = 1);
    void PlaySound(const SoundProperty& property, float volume = 1);
    void PlaySound(Sound* sound, float volume = 1);
    void PlaySound(const PlaySoundCommand& command, float volume = 1);
    void PlaySound(const engine::AudioClipPtr& clip, AudioSourceController* controller, float volumeScale);
    void PlaySound(const engine::AudioClipPtr& clip, float volumeScale = 1);
    void PlaySound(const engine::AudioClipPtr& clip, engine::AudioSource* source, float volumeScale = 1);
    void SetAndPlaySound(AudioSourceController* controller, const engine::AudioClipPtr& clip, float volumeScale,
                         bool loop, float pitch);

    void Awake() override;
    void OnDestroy() override;

  private:
    static engine::Handle<AudioManager> instance_;
    std::map<std::string, Sound*> soundByName_;
    std::map<std::string, engine::Handle<AudioSourceController>> audioSourceByNames_;
    bool mute_ = false;
};

// Plays a sound when the button on its object is clicked.
class PlaySoundOnClick : public engine::Component {
    PA_TYPE(PlaySoundOnClick, engine::Component)
  public:
    SoundProperty sound;
    void OnClick();
    void Awake() override;
    void OnDestroy() override;

  private:
    int uiToken_ = -1, buttonToken_ = -1;
};

// Sounds played from animations, by an animated flag or by events, with a
// filter on the direction the animation plays.
class AnimationEvent_PlaySound : public engine::Component {
    PA_TYPE(AnimationEvent_PlaySound, engine::Component)
  public:
    enum class EPlayFilter { None = 0, DontPlayInReverse = 1, PlayOnlyInReverse = 2 };
    engine::Handle<engine::Animator> animator;
    SoundProperty sound;
    EPlayFilter playFilter = EPlayFilter::None;
    bool playSound = false;  // animated

    bool CanPlay() const;
    void PlaySound();
    void PlaySoundByName(const std::string& soundName);
    // The asset at that path; anything but a sound asset is ignored.
    void PlaySoundByAsset(const std::string& soundAssetPath);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    bool soundPlayed_ = false;
};

// A preview object that removes itself once its source stops playing.
class Editor_PreviewSoundController : public engine::Component {
    PA_TYPE(Editor_PreviewSoundController, engine::Component)
  public:
    static Editor_PreviewSoundController* Create(engine::AudioSource* watchedAudioSource);
    void LateUpdate() override;

  private:
    engine::Handle<engine::AudioSource> watched_;
};

}  // namespace UniSound
