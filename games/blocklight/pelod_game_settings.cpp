/*
 * Turns loaded tuning values back into ones the game can run on, and supplies the camera's easing
 * curve. OnLoaded repairs the fields in place, so the accessors in the header hand out the
 * repaired numbers.
 */
#include "games/blocklight/pelod_game_settings.h"

#include <cmath>

#include "engine/log/log.h"
#include "games/blocklight/singletons.h"

namespace blocklight {

// Clamps t to 0..1, then eases with a zero slope at both ends: 0.25 gives 0.15625 and 0.5 gives
// 0.5.
float CameraFocusSettings::BlendCurve(float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return t * t * (3 - 2 * t);
}

PelodGameSettings& PelodGameSettings::Instance() { return SingletonAsset<PelodGameSettings>::Instance(); }

void PelodGameSettings::ResetToDefaults() {
    block = BlockSettings();
    ingame = InGameSettings();
    player = PlayerSettings();
    cameraFocus = CameraFocusSettings();
    level = LevelSettings();
}

void PelodGameSettings::OnLoaded() {
    auto finite = [](float& value, float fallback, const char* name) {
        if (!std::isfinite(value)) {
            engine::Log::Error(std::string("PelodGameSettings: ") + name + " is not a number; the default is used");
            value = fallback;
        }
    };
    const PlayerSettings p;
    finite(player.jumpPower.x, p.jumpPower.x, "jumpPower.x");
    finite(player.jumpPower.y, p.jumpPower.y, "jumpPower.y");
    finite(player.gravityScale, p.gravityScale, "gravityScale");
    if (block.circlePartitions < 3) {
        engine::Log::Error("PelodGameSettings: circlePartitions below 3; 3 is used");
        block.circlePartitions = 3;
    }
    // Written as a negated test so that not-a-number is caught along with zero and negative times.
    if (!(cameraFocus.blendTime > 0)) cameraFocus.blendTime = CameraFocusSettings().blendTime;
    if (!(cameraFocus.blockExplodePartsFocusFadeDuration > 0))
        cameraFocus.blockExplodePartsFocusFadeDuration = CameraFocusSettings().blockExplodePartsFocusFadeDuration;
}

}  // namespace blocklight
