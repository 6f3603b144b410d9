/*
 * Plays sounds on audio sources through one shared manager. A request by name, asset or property
 * is narrowed down to a Sound, which produces a command with clip, volume and source name; the
 * command then ends as a one-shot or as a clip set on the source. Controllers register with the
 * manager under their object's name and rewrite their source's volume, pitch and mute in
 * LateUpdate. The click and animation components are callers that reach the manager through its
 * instance and do nothing when there is none.
 */
#include "framework/sound/audio_manager.h"

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "framework/button/button.h"
#include "framework/utility/singleton.h"

namespace engine {
// Placed ahead of the type definitions because a template specialization must be declared before
// the first use that would instantiate it.
template <>
struct EnumNames<UniSound::AnimationEvent_PlaySound::EPlayFilter> {
    using E = UniSound::AnimationEvent_PlaySound::EPlayFilter;
    static const std::vector<std::pair<const char*, E>>& Table() {
        static const std::vector<std::pair<const char*, E>> t = {
            {"None", E::None}, {"DontPlayInReverse", E::DontPlayInReverse}, {"PlayOnlyInReverse", E::PlayOnlyInReverse}};
        return t;
    }
};
}  // namespace engine

namespace UniSound {

engine::Handle<AudioManager> AudioManager::instance_;

PA_DEFINE_TYPE(AudioSourceController, "UniSound.AudioSourceController", "UniSound.AudioSourceController") {
    b.Field("notAnimatable", &AudioSourceController::notAnimatable);
    b.Field("animatedVolumePercent", &AudioSourceController::animatedVolumePercent, true);
    b.Field("animatedPitchPercent", &AudioSourceController::animatedPitchPercent, true);
    b.Field("volumeScale", &AudioSourceController::volumeScale);
    b.Field("pitchScale", &AudioSourceController::pitchScale);
}
PA_DEFINE_TYPE(AudioManager, "UniSound.AudioManager", "UniSound.AudioManager") {
    b.Field("defaultSoundAudioSources", &AudioManager::defaultSoundAudioSources);
    b.Field("soundAssetsCallableByName", &AudioManager::soundAssetsCallableByName);
    b.Order(-1000);
}
PA_DEFINE_TYPE(PlaySoundOnClick, "UniSound.PlaySoundOnClick", "UniSound.PlaySoundOnClick") {
    b.Field("sound", &PlaySoundOnClick::sound);
    b.Method("OnClick", &PlaySoundOnClick::OnClick);
}
PA_DEFINE_TYPE(AnimationEvent_PlaySound, "UniSound.AnimationEvent_PlaySound", "UniSound.AnimationEvent_PlaySound") {
    b.Field("animator", &AnimationEvent_PlaySound::animator);
    b.Field("sound", &AnimationEvent_PlaySound::sound);
    b.Field("playFilter", &AnimationEvent_PlaySound::playFilter);
    b.Field("playSound", &AnimationEvent_PlaySound::playSound, true);
    b.Method("PlaySound", &AnimationEvent_PlaySound::PlaySound);
    b.Method("PlaySoundByName", &AnimationEvent_PlaySound::PlaySoundByName);
    b.Method("PlaySoundByAsset", &AnimationEvent_PlaySound::PlaySoundByAsset);
}
PA_DEFINE_TYPE(Editor_PreviewSoundController, "UniSound.Editor_PreviewSoundController",
               "UniSound.Editor_PreviewSoundController") {}

// --- AudioSourceController

void AudioSourceController::Awake() {
    audioSource_ = engine::Handle<engine::AudioSource>(GetComponent<engine::AudioSource>());
    // The manager may not be awake yet; registered_ then stays false and Start tries again. Start
    // also retries after a name clash.
    if (AudioManager* m = AudioManager::Instance()) registered_ = m->Register(this);
}

void AudioSourceController::Start() {
    // A controller made before the manager registers once the manager exists.
    if (!registered_)
        if (AudioManager* m = AudioManager::Instance()) registered_ = m->Register(this);
}

// The three factors multiply: animated 0.5, base 0.8 and scale 0.5 give a volume of 0.2. The
// source is overwritten on every call, so a volume, pitch or mute set directly on it does not
// last; change one of the factors instead. Without a manager the source is not muted.
void AudioSourceController::LateUpdate() {
    engine::AudioSource* source = audioSource_.Get();
    if (!source) return;
    AudioManager* m = AudioManager::Instance();
    source->mute = m && m->Mute();
    source->volume = animatedVolumePercent * notAnimatable.baseVolume * volumeScale;
    source->pitch = animatedPitchPercent * notAnimatable.basePitch * pitchScale;
}

void AudioSourceController::OnDestroy() {
    if (AudioManager* m = AudioManager::Instance()) m->Unregister(this);
}

// --- AudioManager

void AudioManager::Awake() {
    // A duplicate manager stops here, with no sound table and without touching the saved mute.
    if (!UniUtility::PublishSingleton(instance_, this)) return;
    for (const SoundAssetPtr& asset : soundAssetsCallableByName) {
        if (!asset || !asset->sound()) continue;
        // emplace keeps the first entry, so on a duplicate name the earlier asset in the list
        // wins. The map stores bare pointers and keeps nothing alive itself.
        if (!soundByName_.emplace(asset->name(), asset->sound()).second)
            engine::Log::Warning("Sound name taken : " + asset->name());
    }
    // Nothing saved counts as not muted. SetMute writes the value straight back, which turns any
    // nonzero number into 1.
    SetMute(engine::Prefs::GetInt(kMuteKey, 0) != 0);
}

void AudioManager::OnDestroy() {
    // Leaves the handle alone when another manager holds it.
    if (instance_.Get() == this) instance_ = nullptr;
}

// New one-shots are dropped from this moment, while sources already playing follow at their
// controller's next LateUpdate.
void AudioManager::SetMute(bool value) {
    mute_ = value;
    engine::Prefs::SetInt(kMuteKey, value ? 1 : 0);
}

// List order is the priority: the first controller that is active and enabled wins. The other
// methods fall back to it when they have no controller.
AudioSourceController* AudioManager::MainActiveAudioSourceController() const {
    for (const auto& h : defaultSoundAudioSources)
        if (AudioSourceController* c = h.Get(); c && c->Valid()) return c;
    engine::Log::Warning("No Audio Source Controller Available!");
    return nullptr;
}

bool AudioManager::Register(AudioSourceController* controller) {
    if (!controller) return false;
    const std::string& name = controller->gameObject()->name();
    auto it = audioSourceByNames_.find(name);
    // Only a live, different controller blocks the name. An entry whose handle has gone empty is
    // replaced, and registering the same controller twice succeeds.
    if (it != audioSourceByNames_.end() && it->second && it->second.Get() != controller) {
        engine::Log::Warning("Audio source controller name taken : " + name);
        return false;
    }
    // Keyed by the object's current name, which Unregister looks up again, so the name has to stay
    // the same while registered.
    audioSourceByNames_[name] = engine::Handle<AudioSourceController>(controller);
    return true;
}

void AudioManager::Unregister(AudioSourceController* controller) {
    if (!controller) return;
    // Only its own entry: another controller may hold the name.
    auto it = audioSourceByNames_.find(controller->gameObject()->name());
    // An empty handle is removed as well, since it no longer stands for a controller.
    if (it != audioSourceByNames_.end() && (!it->second || it->second.Get() == controller))
        audioSourceByNames_.erase(it);
}

// Null covers both an unknown name and an entry whose controller is gone.
AudioSourceController* AudioManager::FindController(const std::string& name) const {
    auto it = audioSourceByNames_.find(name);
    return it == audioSourceByNames_.end() ? nullptr : it->second.Get();
}

void AudioManager::PlaySound(const SoundAssetPtr& asset, float volume) {
    if (!asset || !asset->sound()) {
        engine::Log::Warning("SoundAsset null");
        return;
    }
    PlaySound(asset->sound(), volume);
}

// Finds only the sounds that Awake collected from soundAssetsCallableByName; assets added to that
// list afterwards are not callable by name.
void AudioManager::PlaySound(const std::string& name, float volume) {
    auto it = soundByName_.find(name);
    if (it == soundByName_.end()) {
        engine::Log::Warning("Sound not found : " + name);
        return;
    }
    PlaySound(it->second, volume);
}

// The type alone decides which field is used; the other is ignored even if it is filled in.
void AudioManager::PlaySound(const SoundProperty& property, float volume) {
    if (property.type == SoundProperty::EPropertyType::ByName) PlaySound(property.soundName, volume);
    else PlaySound(property.soundAsset, volume);
}

void AudioManager::PlaySound(Sound* sound, float volume) {
    if (!sound) return;
    // Asking for the command moves a sequence on, and this happens before mute is checked, so
    // sequences keep advancing while muted.
    PlaySound(sound->NextPlaySoundCommand(), volume);
}

// The caller's volume multiplies the command's own: 0.5 in the command and 0.8 from the caller
// play at 0.4.
void AudioManager::PlaySound(const PlaySoundCommand& command, float volume) {
    const float v = command.Volume();
    AudioSourceController* controller = nullptr;
    if (!command.audioSourceName.empty()) {
        controller = FindController(command.audioSourceName);
        // After the warning controller stays null, and both calls below replace null with the main
        // active controller, so the sound still plays if there is one.
        if (!controller)
            engine::Log::Warning("Audio source controller : " + command.audioSourceName + " not found.");
    }
    // Loop and pitch count only on this path; the one-shot path passes on just the clip and the
    // volume.
    if (command.setAndPlay) SetAndPlaySound(controller, command.audioClip, v * volume, command.loop, command.pitch);
    else PlaySound(command.audioClip, controller, v * volume);
}

void AudioManager::PlaySound(const engine::AudioClipPtr& clip, AudioSourceController* controller, float volumeScale) {
    // Checked before the controller lookup, so a muted game does not log that no controller is
    // available.
    if (mute_) return;
    if (!controller) controller = MainActiveAudioSourceController();
    if (!controller) return;
    PlaySound(clip, controller->AudioSource(), volumeScale);
}

void AudioManager::PlaySound(const engine::AudioClipPtr& clip, float volumeScale) {
    // The cast picks the overload; a plain nullptr would fit both the controller and the audio
    // source version and not compile.
    PlaySound(clip, static_cast<AudioSourceController*>(nullptr), volumeScale);
}

// Last gate for one-shots: a missing clip or an inactive source drops the sound without a warning.
void AudioManager::PlaySound(const engine::AudioClipPtr& clip, engine::AudioSource* source, float volumeScale) {
    if (mute_ || !clip || !source || !source->isActiveAndEnabled()) return;
    source->PlayOneShot(clip, volumeScale);
}

// Takes over the source by replacing its clip and loop flag. There is no mute check: the clip
// starts even while muted, silenced by the mute flag the controller sets, and can be heard once
// mute is lifted.
void AudioManager::SetAndPlaySound(AudioSourceController* controller, const engine::AudioClipPtr& clip,
                                   float volumeScale, bool loop, float pitch) {
    if (!controller) controller = MainActiveAudioSourceController();
    if (!controller) return;
    engine::AudioSource* source = controller->AudioSource();
    if (!source) return;
    source->clip = clip;
    source->loop = loop;
    // Stored on the controller rather than the source, because LateUpdate would overwrite the
    // source. Both scales stay in force until the next SetAndPlaySound on this controller.
    controller->volumeScale = volumeScale;
    controller->pitchScale = pitch;
    if (source->isActiveAndEnabled()) source->Play();
    else source->playOnAwake = true;  // starts when it becomes active
}

// --- PlaySoundOnClick

void PlaySoundOnClick::Awake() {
    // Either kind of button will do, and each has its own token so that OnDestroy can remove
    // exactly this listener. A token of -1 means that nothing was subscribed.
    if (auto* ui = GetComponent<engine::Button>()) uiToken_ = ui->onClick.AddListener(this, &PlaySoundOnClick::OnClick);
    if (auto* b = GetComponent<UniButton::Button>()) buttonToken_ = b->onClick.Add(this, &PlaySoundOnClick::OnClick);
}

void PlaySoundOnClick::OnDestroy() {
    if (auto* ui = GetComponent<engine::Button>(); ui && uiToken_ >= 0) ui->onClick.RemoveListener(uiToken_);
    if (auto* b = GetComponent<UniButton::Button>(); b && buttonToken_ >= 0) b->onClick.Remove(buttonToken_);
}

void PlaySoundOnClick::OnClick() {
    if (!sound.Valid()) {
        engine::Log::Warning("Sound not valid : " + sound.ToString() + " Played by " + ToString());
        return;
    }
    if (AudioManager* m = AudioManager::Instance()) m->PlaySound(sound, 1);
}

// --- AnimationEvent_PlaySound

void AnimationEvent_PlaySound::Awake() {
    // An animator assigned beforehand is kept; otherwise the one on the same object is used.
    if (!animator) animator = engine::Handle<engine::Animator>(GetComponent<engine::Animator>());
}

// Clears the flag and the latch together, so a flag left up before disabling does not replay the
// sound on enabling.
void AnimationEvent_PlaySound::OnEnable() { playSound = soundPlayed_ = false; }

// Direction is the sign of speed times multiplier on layer 0: speed 1 with multiplier -1 gives -1,
// which counts as reverse. Speed 0 passes both filters. Without an animator the speed counts as 1,
// so PlayOnlyInReverse blocks.
bool AnimationEvent_PlaySound::CanPlay() const {
    if (playFilter == EPlayFilter::None) return true;
    engine::Animator* a = animator.Get();
    float speed = 1;
    if (a) {
        engine::AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
        speed = info.speed * info.speedMultiplier;
    }
    return playFilter == EPlayFilter::DontPlayInReverse ? speed >= 0 : speed <= 0;
}

// Plays once for each time the flag goes up; an Update must see it down before it can play again.
// The latch is set only after the filter passes, so a raised flag that was blocked can still play
// if the direction changes while it stays up.
void AnimationEvent_PlaySound::Update() {
    if (!playSound) {
        soundPlayed_ = false;
        return;
    }
    if (soundPlayed_ || !CanPlay()) return;
    soundPlayed_ = true;
    if (AudioManager* m = AudioManager::Instance()) m->PlaySound(sound, 1);
}

// Has no latch, unlike the animated flag: each call that passes the filter plays.
void AnimationEvent_PlaySound::PlaySound() {
    if (!CanPlay()) return;
    if (AudioManager* m = AudioManager::Instance()) m->PlaySound(sound, 1);
}

void AnimationEvent_PlaySound::PlaySoundByName(const std::string& soundName) {
    if (!CanPlay()) return;
    if (AudioManager* m = AudioManager::Instance()) m->PlaySound(soundName, 1);
}

void AnimationEvent_PlaySound::PlaySoundByAsset(const std::string& soundAssetPath) {
    if (!CanPlay()) return;
    // The cast gives null both for a failed load and for another asset type, so one check covers
    // the two.
    auto asset = std::dynamic_pointer_cast<SoundAsset>(engine::Resources::Load(soundAssetPath));
    if (!asset) return;
    if (AudioManager* m = AudioManager::Instance()) m->PlaySound(asset, 1);
}

// --- Editor_PreviewSoundController

Editor_PreviewSoundController* Editor_PreviewSoundController::Create(engine::AudioSource* watchedAudioSource) {
    if (!watchedAudioSource) return nullptr;
    // The component goes on the watched source's own object, and LateUpdate later destroys that
    // whole object, so use a source whose object may disappear.
    auto* c = watchedAudioSource->gameObject()->AddComponent<Editor_PreviewSoundController>();
    c->watched_ = engine::Handle<engine::AudioSource>(watchedAudioSource);
    return c;
}

void Editor_PreviewSoundController::LateUpdate() {
    engine::AudioSource* s = watched_.Get();
    // The source must already be playing by the first LateUpdate, or the object is removed at
    // once. A source that no longer exists ends the preview too.
    if (!s || !s->isPlaying()) engine::Destroy(gameObject());
}

}  // namespace UniSound
