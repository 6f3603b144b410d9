#include "games/blocklight/pelodu_sound_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "games/blocklight/player_data.h"
#include "games/blocklight/singletons.h"

namespace blocklight {

PA_DEFINE_TYPE(PeloduSoundManager, "PeloduSoundManager", "blocklight.PeloduSoundManager") {}

namespace {
struct ToneSpec {
    float hz;
    float seconds;
};
// The effect names the game plays, each a short tone of its own.
const std::map<std::string, ToneSpec>& Tones() {
    static const std::map<std::string, ToneSpec> tones = {
        {"Jump", {520, 0.08f}},        {"JumpTwice", {660, 0.09f}},   {"SpringShoes", {880, 0.1f}},
        {"Land", {220, 0.06f}},        {"CantJump", {140, 0.12f}},    {"Death", {110, 0.35f}},
        {"Spawn", {740, 0.2f}},        {"PopupOpen", {600, 0.05f}},   {"PopupClose", {450, 0.05f}},
        {"MenuClick", {700, 0.04f}},   {"WinnerJingle", {990, 0.4f}}, {"Star", {1175, 0.15f}},
        {"MetalBoots", {300, 0.1f}},   {"MagicAura", {820, 0.15f}},   {"BGMusic", {196, 2.0f}},
    };
    return tones;
}
}  // namespace

std::vector<std::string>& PeloduSoundManager::Played() {
    static std::vector<std::string> played;
    return played;
}

PeloduSoundManager* PeloduSoundManager::Instance() { return Singleton<PeloduSoundManager>::FindOrCreate(); }

void PeloduSoundManager::Awake() {
    if (!Singleton<PeloduSoundManager>::Register(this)) return;
    effects_ = gameObject()->AddComponent<engine::AudioSource>();
    effects_->playOnAwake = false;
    music_ = gameObject()->AddComponent<engine::AudioSource>();
    music_->playOnAwake = false;
    music_->loop = true;
    music_->volume = 0.3f;
}

void PeloduSoundManager::OnDestroy() { Singleton<PeloduSoundManager>::Unregister(this); }

engine::AudioClipPtr PeloduSoundManager::Clip(const std::string& name) {
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second;
    auto tone = Tones().find(name);
    engine::AudioClipPtr clip =
        tone == Tones().end() ? nullptr : engine::AudioClip::Tone(name, tone->second.hz, tone->second.seconds);
    clips_[name] = clip;
    return clip;
}

void PeloduSoundManager::PlaySound(const std::string& name) {
    Played().push_back(name);
    PeloduSoundManager* m = Singleton<PeloduSoundManager>::Find();
    if (!m || !m->effects_ || !PlayerData::Instance().soundEnabled()) return;
    if (auto clip = m->Clip(name)) m->effects_->PlayOneShot(clip);
}

void PeloduSoundManager::PlayMusic(const std::string& name) {
    PeloduSoundManager* m = Instance();
    if (!m || !m->music_ || !PlayerData::Instance().musicEnabled()) return;
    m->music_->clip = m->Clip(name);
    m->music_->Play();
}

void PeloduSoundManager::StopMusic() {
    PeloduSoundManager* m = Singleton<PeloduSoundManager>::Find();
    if (m && m->music_) m->music_->Stop();
}

void PeloduSoundManager::PlayKey() {
    PeloduSoundManager* m = Singleton<PeloduSoundManager>::Find();
    if (!m || !m->effects_) return;
    ArpeggioTable table = m->arpeggio_;
    bool hasMusic = m->music_ && m->music_->clip;
    if (!hasMusic) table.musicLength = 0;  // no clip: the first chord
    float hz = m->cursor_.Next(table, hasMusic ? m->music_->time() : 0);
    if (hz <= 0 || !PlayerData::Instance().soundEnabled()) return;
    m->effects_->PlayOneShot(engine::AudioClip::Tone("note", hz, 0.18f), 0.6f);
}

}  // namespace blocklight
