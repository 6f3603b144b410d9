/*
 * Plays the game's sounds through audio sources found on configured game objects. Start resolves
 * the effect sources once into flat lists, while background tracks are looked up through Track on
 * each request. Effects in SoundFXMulty get several copies so that one can overlap itself, whereas
 * those in SoundFXSingle have one source each and drop a request that arrives while it still
 * plays. The play calls check SoundSfx or SoundMusic first, and the effect calls find nothing to
 * play until Start has filled the lists.
 */
#include "games/snake/presentation/sound_snake.h"

#include "engine/core/transform.h"
#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"

namespace snake {

engine::Handle<SoundSnake> SoundSnake::instance_;

PA_DEFINE_TYPE(SoundSnake, "snake.SoundSnake", "snake.SoundSnake") {
    b.Field("SoundFXMulty", &SoundSnake::SoundFXMulty);
    b.Field("SoundFXSingle", &SoundSnake::SoundFXSingle);
    b.Field("SoundBG", &SoundSnake::SoundBG);
    b.Field("SoundMusic", &SoundSnake::SoundMusic);
    b.Field("SoundSfx", &SoundSnake::SoundSfx);
    b.Method("PlaySoundFXLoop", &SoundSnake::PlaySoundFXLoop);
    b.Method("PlaySoundFX", &SoundSnake::PlaySoundFX);
    b.Method("PlaySoundBG", &SoundSnake::PlaySoundBG);
    b.Method("SoundBGALLStop", &SoundSnake::SoundBGALLStop);
}

void SoundSnake::Awake() { instance_ = engine::Handle<SoundSnake>(this); }

// Cleared only when it is this instance, so a second one going away does
// not leave the live one unreachable.
void SoundSnake::OnDestroy() {
    if (instance_.Get() == this) instance_ = nullptr;
}

// Rebuilds both source lists from the configured objects. The copies for one effect are stored
// next to each other, which PlaySoundFXLoop relies on for its index arithmetic.
void SoundSnake::Start() {
    MAXFXLOOP = 3;
    SoundFXLoop.clear();
    SourceFXLoop.clear();
    for (auto& templ : SoundFXMulty) {
        for (int k = 0; k < MAXFXLOOP; ++k) {
            engine::GameObject* copy = templ ? engine::Instantiate(templ.Get(), gameObject()) : nullptr;
            // A missing template still adds empty handles, because skipping it would shift the
            // voices of every later effect.
            SoundFXLoop.emplace_back(copy);
            SourceFXLoop.emplace_back(copy ? copy->GetComponent<engine::AudioSource>() : nullptr);
        }
    }
    SourceSFX.clear();
    for (auto& single : SoundFXSingle)
        SourceSFX.emplace_back(single ? single->GetComponent<engine::AudioSource>() : nullptr);
}

void SoundSnake::PlaySoundFXLoop(int index) {
    if (!SoundSfx || index < 0) return;
    for (int k = 0; k < MAXFXLOOP; ++k) {
        // Effect `index` owns MAXFXLOOP consecutive slots: with three voices, index 1 covers slots
        // 3, 4 and 5. The first idle one plays; if all are busy, the request is dropped.
        size_t i = static_cast<size_t>(index * MAXFXLOOP + k);
        if (i >= SourceFXLoop.size()) return;
        engine::AudioSource* s = SourceFXLoop[i].Get();
        if (s && !s->isPlaying()) {
            s->Play();
            return;
        }
    }
}

void SoundSnake::PlaySoundFX(int index) {
    if (!SoundSfx || index < 0 || static_cast<size_t>(index) >= SourceSFX.size()) return;
    engine::AudioSource* s = SourceSFX[static_cast<size_t>(index)].Get();
    if (s && !s->isPlaying()) s->Play();
}

void SoundSnake::PlaySoundFXDelayTime(int index, float) {
    if (!SoundSfx) return;
    // The task holds a handle, not `this`, and resolves it after the wait, so a component
    // destroyed meanwhile plays nothing. PlaySoundFX then checks SoundSfx again, so effects
    // switched off during the wait stay silent.
    engine::Handle<SoundSnake> self(this);
    engine::StartTask(this, [](engine::Handle<SoundSnake> s, int i) -> engine::Task {
        co_await engine::Wait::Seconds(0.5f);
        if (SoundSnake* live = s.Get()) live->PlaySoundFX(i);
    }(self, index));
}

engine::AudioSource* SoundSnake::Track(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= SoundBG.size() || !SoundBG[static_cast<size_t>(index)]) return nullptr;
    return SoundBG[static_cast<size_t>(index)]->GetComponent<engine::AudioSource>();
}

void SoundSnake::PlaySoundBG(int index) {
    engine::AudioSource* track = Track(index);
    // A track that is already playing carries on without restarting, and an unknown index leaves
    // the current music alone.
    if (!SoundMusic || !track || track->isPlaying()) return;
    // Stopping comes before Play, since it covers the requested track too.
    SoundBGALLStop();
    track->Play();
}

void SoundSnake::SoundBGALLStop() {
    for (size_t i = 0; i < SoundBG.size(); ++i)
        if (engine::AudioSource* t = Track(static_cast<int>(i))) t->Stop();
}

void SoundSnake::SoundBGStop(int index) {
    if (engine::AudioSource* t = Track(index)) t->Stop();
}

}  // namespace snake
