/*
 * Connects USoundOnClick to the Button on its own object in Awake and, on a click, passes the
 * scene manager's clip to the AudioPlayer. The manager is looked up at click time, so it need not
 * exist when Awake runs.
 */
#include "toolkit/sound_on_click.h"

#include "engine/audio/audio_fields.h"
#include "engine/core/type_builder.h"
#include "toolkit/audio_player.h"

namespace toolkit {

PA_DEFINE_TYPE(USoundManager, "USoundManager", "toolkit.USoundManager") {
    b.Field("buttonSound", &USoundManager::buttonSound);
}

PA_DEFINE_TYPE(USoundOnClick, "USoundOnClick", "toolkit.USoundOnClick") {
    b.Method("OnClickAction", &USoundOnClick::OnClickAction);
}

void USoundOnClick::Awake() {
    _button = GetComponent<engine::Button>();
    // Without a button no listener is added; the action then plays only if something else calls
    // it.
    if (!_button) {
        engine::Log::Error("Missing Button script on " + gameObject()->name());
        return;
    }
    _button->onClick.AddListener(this, &USoundOnClick::OnClickAction);
}

void USoundOnClick::OnClickAction() {
    // No sound manager in the scene: the lookup logs, and nothing plays.
    USoundManager* manager = USoundManager::GetInstance();
    if (!manager) return;
    AudioPlayer::GetOrCreateInstance()->Play(manager->buttonSound);
}

}  // namespace toolkit
