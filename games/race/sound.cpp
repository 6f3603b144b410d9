/*
 * Plays the race's sounds and colours its sky and water. Sound::Start turns the configured objects
 * into two lists of audio sources, and the play methods then work by index on those lists, subject
 * to the music and effects switches. ThemeManager picks a random first theme in Start, and
 * ChangeTheme sends its six colours through the same update methods the settings panel uses. Both
 * components publish themselves in Awake and withdraw in OnDestroy.
 */
#include "games/race/sound.h"

#include "engine/audio/audio_source.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/math/random.h"
#include "engine/render/asset_field_traits.h"
#include "engine/render/camera.h"
#include "games/race/tuning.h"

namespace race {

engine::Handle<Sound> Sound::Instance;
engine::Handle<ThemeManager> ThemeManager::Instance;

PA_DEFINE_TYPE(Sound, "Sound", "race.Sound") {
    b.Field("SoundBG", &Sound::SoundBG);
    b.Field("SoundFXSingle", &Sound::SoundFXSingle);
    b.Field("SoundFXMulty", &Sound::SoundFXMulty);
    b.Field("SoundMusic", &Sound::SoundMusic);
    b.Field("SoundSfx", &Sound::SoundSfx);
}

PA_DEFINE_TYPE(ThemeManager, "ThemeManager", "race.ThemeManager") {
    b.Field("themes", &ThemeManager::themes);
    b.Field("skyBoxMaterial", &ThemeManager::skyBoxMaterial);
    b.Field("waterMaterial", &ThemeManager::waterMaterial);
    b.Field("testSkyMaterial", &ThemeManager::testSkyMaterial);
    b.Field("testWaterMaterial", &ThemeManager::testWaterMaterial);
    b.Field("skyCamera", &ThemeManager::skyCamera);
    b.Field("themeID", &ThemeManager::themeID);
}

// ---- sound ----

void Sound::Awake() { Instance = this; }

void Sound::OnDestroy() {
    // The check matters when a newer Sound has already taken the place: the old one going away
    // must not clear it.
    if (Instance.Get() == this) Instance = nullptr;
}

void Sound::Start() {
    // This has to stay equal to the literal 3 in PlaySoundFXLoop, which finds an effect's copies
    // by that stride.
    MAXFXLOOP = 3;
    for (auto& templ : SoundFXMulty) {
        if (!templ) continue;
        for (int k = 0; k < MAXFXLOOP; ++k) {
            engine::GameObject* copy = engine::Instantiate(templ.Get(), gameObject());
            // A copy without an AudioSource still takes a slot, which keeps the groups of three
            // aligned. With every template set, effect 2 owns slots 6 to 8.
            SourceFXLoop.emplace_back(copy ? copy->GetComponent<engine::AudioSource>() : nullptr);
        }
    }
    // An unset entry becomes a null slot, so the indices of SourceSFX match those of
    // SoundFXSingle.
    for (auto& single : SoundFXSingle) SourceSFX.emplace_back(single ? single->GetComponent<engine::AudioSource>() : nullptr);
}

// Gives null for an index out of range or an unset entry, so the callers need just one test.
engine::AudioSource* Sound::BG(int index) const {
    if (index < 0 || index >= static_cast<int>(SoundBG.size()) || !SoundBG[static_cast<size_t>(index)]) return nullptr;
    return SoundBG[static_cast<size_t>(index)]->GetComponent<engine::AudioSource>();
}

bool Sound::IsBGPlaying(int index) const {
    engine::AudioSource* s = BG(index);
    return s && s->isPlaying();
}

void Sound::PlaySoundBG(int index) {
    engine::AudioSource* s = BG(index);
    // A track that is already playing is left alone, so asking for it again doesn't restart it.
    // This must come before the stop below, which would silence it.
    if (!SoundMusic || !s || s->isPlaying()) return;
    SoundBGALLStop();
    s->Play();
}

void Sound::SoundBGALLStop() {
    for (size_t i = 0; i < SoundBG.size(); ++i) SoundBGStop(static_cast<int>(i));
}

void Sound::SoundBGStop(int index) {
    if (engine::AudioSource* s = BG(index)) s->Stop();
}

// Starts the first idle copy of the effect, which lets up to three overlap. While all three are
// busy, a further request is dropped and none is cut short.
void Sound::PlaySoundFXLoop(int index) {
    if (!SoundSfx) return;
    for (int k = 3 * index; k <= 3 * index + 2 && k < static_cast<int>(SourceFXLoop.size()); ++k)
        if (engine::AudioSource* s = SourceFXLoop[static_cast<size_t>(k)].Get(); s && !s->isPlaying()) {
            s->Play();
            return;
        }
}

void Sound::PlaySoundFX(int index) {
    if (!SoundSfx) return;
    // Single effects replace one another, so the running one is stopped first, even if the index
    // then proves invalid. The looped copies are in another list and play on.
    SoundSFXALLStop();
    if (index < 0 || index >= static_cast<int>(SourceSFX.size())) return;
    if (engine::AudioSource* s = SourceSFX[static_cast<size_t>(index)].Get(); s && !s->isPlaying()) s->Play();
}

void Sound::SoundSFXALLStop() {
    for (auto& s : SourceSFX)
        if (s) s->Stop();
}

// The three random calls draw from blocks of SoundFXSingle starting at 0, 6 and 13, so the order
// of that list decides which sounds each can give.
void Sound::PlaySoundRight() { PlaySoundFX(engine::Random::Range(0, 6)); }
void Sound::PlaySoundWrong() { PlaySoundFX(engine::Random::Range(6, 13)); }
void Sound::PlaySoundTiep() { PlaySoundFX(engine::Random::Range(13, 18)); }

void Sound::PlaySoundFXDelayTime(int index, float) { engine::StartTask(this, PlaySoundFXdelay(index, 0.5f)); }

engine::Task Sound::PlaySoundFXdelay(int index, float time) {
    if (!SoundSfx) co_return;
    co_await engine::Wait::Seconds(time);
    if (index < 0 || index >= static_cast<int>(SourceSFX.size())) co_return;
    // Unlike PlaySoundFX, this doesn't stop the other single effects, so the delayed sound can
    // overlap them.
    if (engine::AudioSource* s = SourceSFX[static_cast<size_t>(index)].Get(); s && !s->isPlaying()) s->Play();
}

// ---- themes ----

void ThemeManager::Awake() {
    // The first manager stays and a later one destroys its own object; the test in OnDestroy then
    // keeps the survivor's Instance intact.
    if (Instance && Instance.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
}

void ThemeManager::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

void ThemeManager::Start() {
    themeIndex = themes.empty() ? 0 : engine::Random::Range(0, static_cast<int>(themes.size()));
    ChangeTheme();
}

void ThemeManager::ChangeTheme() {
    if (themes.empty()) return;
    const int n = static_cast<int>(themes.size());
    // C++ remainders keep the sign of the dividend, so the second step lifts negatives: with 4
    // themes, -1 gives -1, then 3, while 6 gives 2. With dynamic themes off, theme 0 is used each
    // time.
    const int index = FirebaseController::DynamicThemeOn ? ((themeIndex % n) + n) % n : 0;
    const ThemeColorSet& c = themes[static_cast<size_t>(index)].themeColorSet;
    UpdateSkyBoxTopColor(c.skyBoxTop);
    UpdateSkyBoxMidColor(c.skyBoxMid);
    UpdateSkyBoxBottompColor(c.skyBoxBottom);
    UpdateCloudTopColor(c.CloudTop);
    UpdateWaterFarColor(c.waterFar);
    UpdateWaterMainColor(c.waterMain);
    ++themeIndex;
}

void ThemeManager::UpdateSkyBoxTopColor(engine::Color c) {
    if (skyBoxMaterial) {
        skyBoxMaterial->SetColor("_SkyColor", c);
        // The clouds' shadow takes the top colour too, which is why a theme has no entry for it.
        skyBoxMaterial->SetColor("_CloudsShadowColor", c);
    }
}

void ThemeManager::UpdateSkyBoxMidColor(engine::Color c) {
    if (skyBoxMaterial) skyBoxMaterial->SetColor("_EquatorColor", c);
    // The software renderer draws no sky box; the race camera's clear colour
    // stands in for the horizon.
    if (engine::Camera* cam = skyCamera.Get()) cam->backgroundColor = c;
}

void ThemeManager::UpdateSkyBoxBottompColor(engine::Color c) {
    if (skyBoxMaterial) skyBoxMaterial->SetColor("_GroundColor", c);
}

void ThemeManager::UpdateCloudTopColor(engine::Color c) {
    if (skyBoxMaterial) skyBoxMaterial->SetColor("_CloudsLightColor", c);
}

void ThemeManager::UpdateWaterFarColor(engine::Color c) {
    if (waterMaterial) waterMaterial->SetColor("_Color", c);
}

void ThemeManager::UpdateWaterMainColor(engine::Color c) {
    if (waterMaterial) waterMaterial->SetColor("_DeepColor", c);
}

void ThemeManager::UpdateColors() {
    Theme t;
    if (testSkyMaterial) {
        t.themeColorSet.skyBoxTop = testSkyMaterial->GetColor("_SkyColor");
        t.themeColorSet.skyBoxMid = testSkyMaterial->GetColor("_EquatorColor");
        t.themeColorSet.skyBoxBottom = testSkyMaterial->GetColor("_GroundColor");
        t.themeColorSet.CloudTop = testSkyMaterial->GetColor("_CloudsLightColor");
    }
    if (testWaterMaterial) {
        t.themeColorSet.waterFar = testWaterMaterial->GetColor("_Color");
        t.themeColorSet.waterMain = testWaterMaterial->GetColor("_DeepColor");
    }
    // The new theme goes at the end, so existing indices keep their meaning. A missing test
    // material leaves its colours at their defaults.
    themes.push_back(t);
}

}  // namespace race
