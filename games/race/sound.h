/*
 * Offers two scene components, one for audio and one for the sky and water colours, each reached
 * through a static Instance handle that can be empty when no such object lives. Callers name
 * sounds by their index in the configured lists, so reordering a list changes what is heard.
 * Themes are plain nested records, which visitors can walk field by field.
 */
#pragma once
// The race's sound player: background tracks, single effects and looped
// effects with three copies each.
#include <vector>

#include "engine/core/field_traits_math.h"
#include "engine/core/transform.h"
#include "engine/core/task.h"
#include "engine/math/quaternion.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "engine/math/color.h"
#include "engine/render/material.h"

namespace engine {
class AudioSource;
class Camera;
}

namespace race {

class Sound : public engine::Component {
    PA_TYPE(Sound, engine::Component)
public:
    static engine::Handle<Sound> Instance;
    // Objects set up from outside; Start derives the effect sources from the last two lists, so
    // later changes to those have no effect on playback.
    std::vector<engine::Handle<engine::GameObject>> SoundBG, SoundFXSingle, SoundFXMulty;
    // Tested when a track is asked for, so clearing it doesn't silence one already playing;
    // SoundBGALLStop does that.
    bool SoundMusic = true;
    bool SoundSfx = true;
    int MAXFXLOOP = 3;

    void PlaySoundBG(int index);
    void SoundBGALLStop();
    void SoundBGStop(int index);
    void PlaySoundFXLoop(int index);
    void PlaySoundFX(int index);
    void SoundSFXALLStop();
    void PlaySoundRight();
    void PlaySoundWrong();
    void PlaySoundTiep();
    void PlaySoundFXDelayTime(int index, float time);
    bool IsBGPlaying(int index) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Task PlaySoundFXdelay(int index, float time);
    engine::AudioSource* BG(int index) const;
    // Filled in Start and empty before it, so an effect requested earlier makes no sound.
    // SourceFXLoop is flat, with three neighbouring slots for each effect.
    std::vector<engine::Handle<engine::AudioSource>> SourceFXLoop, SourceSFX;
};

struct ThemeColorSet {
    using IsRecord = void;
    engine::Color skyBoxTop, skyBoxMid, skyBoxBottom, CloudTop, waterFar, waterMain;
    // The keys follow the field names exactly, including the capital in "CloudTop".
    template <typename V>
    void Visit(V&& v) {
        v("skyBoxTop", skyBoxTop);
        v("skyBoxMid", skyBoxMid);
        v("skyBoxBottom", skyBoxBottom);
        v("CloudTop", CloudTop);
        v("waterFar", waterFar);
        v("waterMain", waterMain);
    }
};

struct Theme {
    using IsRecord = void;
    ThemeColorSet themeColorSet;
    template <typename V>
    void Visit(V&& v) {
        v("themeColorSet", themeColorSet);
    }
};

// Colours the sky and the water when the race scene starts.
class ThemeManager : public engine::Component {
    PA_TYPE(ThemeManager, engine::Component)
public:
    static engine::Handle<ThemeManager> Instance;
    std::vector<Theme> themes;
    engine::MaterialPtr skyBoxMaterial, waterMaterial, testSkyMaterial, testWaterMaterial;
    engine::Handle<engine::Camera> skyCamera;  // its background shows the sky's middle colour
    // Counts up with each applied theme and is wrapped only when read, so it may exceed the number
    // of themes.
    int themeIndex = 0;
    int themeID = 0;

    void ChangeTheme();
    void UpdateSkyBoxTopColor(engine::Color c);
    void UpdateSkyBoxMidColor(engine::Color c);
    void UpdateSkyBoxBottompColor(engine::Color c);
    void UpdateCloudTopColor(engine::Color c);
    void UpdateWaterFarColor(engine::Color c);
    void UpdateWaterMainColor(engine::Color c);
    // Captures the test materials' present colours as a new theme; it doesn't apply that theme.
    void UpdateColors();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace race
