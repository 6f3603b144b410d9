/*
 * Plays effects and music by clip name. The static calls check the player's switches where sound
 * would start, find the manager through Instance() and pass the name on; Lookup turns it into a
 * record with clip and volume. An effect borrows an inactive source object, which becomes active
 * for as long as its clip plays and then switches itself off, and that makes it free again. Music
 * has one source of its own, so a new track replaces the old one.
 */
#include "games/blocklight/pelodu_sound_manager.h"

#include <algorithm>
#include <cctype>

#include "engine/audio/audio_source.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "games/blocklight/player_data.h"
#include "games/blocklight/singletons.h"

namespace blocklight {

PA_DEFINE_TYPE(AudioSourceCtrl, "AudioSourceCtrl", "blocklight.AudioSourceCtrl") {}
PA_DEFINE_TYPE(PeloduSoundManager, "PeloduSoundManager", "blocklight.PeloduSoundManager") {
    b.Field("clipData", &PeloduSoundManager::clipData);
    b.Field("musicData", &PeloduSoundManager::musicData);
}

// Finds the source on first use and keeps the pointer; an object without one is given one, so
// callers use the result without a null check.
engine::AudioSource* AudioSourceCtrl::source() {
    if (!source_) source_ = GetComponent<engine::AudioSource>();
    if (!source_) source_ = gameObject()->AddComponent<engine::AudioSource>();
    return source_;
}

// Switching the object off is what returns it to the pool, since FreeSource looks for inactive
// objects. Play therefore has to start the clip right after activating the object, or this would
// free it again.
void AudioSourceCtrl::Update() {
    if (!source()->isPlaying()) gameObject()->SetActive(false);
}

namespace {
// Compares the lengths first, so the second range cannot be overrun. The casts matter because
// tolower is undefined for negative char values. "Land" and "LAND" match.
bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The first record of that name, ignoring case; an empty record (after the
// warning) when there is none.
AudioData Lookup(const std::vector<AudioData>& list, const std::string& name, const char* warning) {
    auto it = std::find_if(list.begin(), list.end(), [&](const AudioData& d) { return SameName(d.clipName, name); });
    if (it != list.end()) return *it;
    engine::Log::Warning(warning + name);
    return {};
}
}  // namespace

std::vector<std::string>& PeloduSoundManager::Played() {
    static std::vector<std::string> played;
    return played;
}

PeloduSoundManager* PeloduSoundManager::Instance() { return Singleton<PeloduSoundManager>::FindOrLoad(); }

// A manager that Register turns down stops here and builds no pool and no music source. The one
// that stays starts with kStartSources idle sources.
void PeloduSoundManager::Awake() {
    if (!Singleton<PeloduSoundManager>::Register(this)) return;
    for (int i = 0; i < kStartSources; ++i) MakeSource();
    musicSource_ = gameObject()->AddComponent<engine::AudioSource>();
    musicSource_->playOnAwake = false;
    musicSource_->loop = true;
}

void PeloduSoundManager::OnDestroy() { Singleton<PeloduSoundManager>::Unregister(this); }

// playOnAwake is cleared so that activating the object later does not start a clip by itself; Play
// decides when it sounds. The object is left inactive, which marks it as free.
AudioSourceCtrl* PeloduSoundManager::MakeSource() {
    engine::GameObject* o = engine::World::Current().CreateObject("AudioSource", gameObject());
    auto* ctrl = o->AddComponent<AudioSourceCtrl>();
    ctrl->source()->playOnAwake = false;
    o->SetActive(false);
    audioSources_.emplace_back(ctrl);
    return ctrl;
}

AudioSourceCtrl* PeloduSoundManager::FreeSource() {
    for (const auto& s : audioSources_)
        if (s && !s->gameObject()->activeSelf()) return s.Get();
    return MakeSource();  // all busy: the pool grows and never shrinks
}

// An unknown name yields an empty record, so it logs Lookup's warning and then the message below,
// and nothing plays. Played() gets the name as spelled in the record, and only for effects that
// were started.
void PeloduSoundManager::Play(const std::string& name) {
    AudioData data = Lookup(clipData, name, "No clipData with name ");
    if (!data.clip) {
        engine::Log::Info("No audioclip in clipData: " + data.clipName);
        return;
    }
    AudioSourceCtrl* ctrl = FreeSource();
    engine::AudioSource* src = ctrl->source();
    src->clip = data.clip;
    src->volume = data.volume;
    ctrl->gameObject()->set_name(data.clipName);
    ctrl->gameObject()->SetActive(true);
    src->Play();
    Played().push_back(data.clipName);
}

// Asking for the track that is already running starts it over.
void PeloduSoundManager::PlayTrack(const std::string& name) {
    AudioData data = Lookup(musicData, name, "No musicData with name ");
    if (!data.clip) {
        engine::Log::Info("No audioclip in musicData: " + data.clipName);
        return;
    }
    musicSource_->clip = data.clip;
    musicSource_->volume = data.volume;
    musicSource_->Play();  // from the start
}

// With the switch off this returns before Instance(), so a muted player does not cause the manager
// to be created here.
void PeloduSoundManager::PlaySound(const std::string& name) {
    if (!PlayerData::Instance().soundEnabled()) return;
    if (PeloduSoundManager* m = Instance()) m->Play(name);
}

void PeloduSoundManager::PlayMusic(const std::string& name) {
    if (!PlayerData::Instance().musicEnabled()) return;
    if (PeloduSoundManager* m = Instance()) m->PlayTrack(name);
}

// Stopping and pausing ignore the music switch, so they still work on a track that was started
// before it was turned off.
void PeloduSoundManager::StopMusic() {
    PeloduSoundManager* m = Instance();
    if (m && m->musicSource_) m->musicSource_->Stop();
}

void PeloduSoundManager::TogglePauseMusic(bool pause) {
    PeloduSoundManager* m = Instance();
    if (!m || !m->musicSource_) return;
    if (pause) m->musicSource_->Pause();
    else m->musicSource_->UnPause();
}

}  // namespace blocklight
