/*
 * Single clips are sent to the shared audio ring, and without a ring nothing sounds. A button
 * plays its clip at once, while an automatic sound is scheduled in Start and can be stopped when
 * its object is disabled.
 */
#include "games/lines/sound_buttons.h"

#include "engine/audio/audio_fields.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "games/lines/lines_audio_manager.h"

namespace lines {

PA_DEFINE_TYPE(ButtonClick, "lines.ButtonClick", "lines.ButtonClick") {
    b.Field("click", &ButtonClick::click);
    b.Method("OnClick", &ButtonClick::OnClick);
    b.Method("OnButtonDown", &ButtonClick::OnButtonDown);
}

PA_DEFINE_TYPE(PlaySoundAuto, "lines.PlaySoundAuto", "lines.PlaySoundAuto") {
    b.Field("clip", &PlaySoundAuto::clip);
    b.Field("time", &PlaySoundAuto::time);
    b.Field("autoStop", &PlaySoundAuto::autoStop);
    b.Field("loop", &PlaySoundAuto::loop);
    b.Method("PlaySound", &PlaySoundAuto::PlaySound);
}

void ButtonClick::Start() { button = GetComponent<engine::Button>(); }

void ButtonClick::OnClick() {
    if (auto* ring = Linetk2dUIAudioManager::Instance()) ring->Play(click, 1, false, false);
}

void ButtonClick::OnButtonDown() {
    // Only the press handler checks the button state; OnClick called directly plays regardless.
    if (button && button->IsInteractable()) OnClick();
}

// The call is made by name, so this string has to match the method registered above.
void PlaySoundAuto::Start() { engine::World::Current().Invoke(this, "PlaySound", time); }

void PlaySoundAuto::PlaySound() {
    if (auto* ring = Linetk2dUIAudioManager::Instance()) ring->Play(clip, 1, true, loop);
}

void PlaySoundAuto::OnDisable() {
    // With autoStop off, disabling the object leaves the clip playing.
    if (!autoStop || !Linetk2dUIAudioManager::instance) return;
    Linetk2dUIAudioManager::instance->Stop(clip);
}

}  // namespace lines
