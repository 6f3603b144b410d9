/*
 * Counts haptic requests without driving any motor: the three strengths share one counter, which
 * rises only while the vibration setting is on.
 */
#include "games/maze/haptics.h"

#include "engine/core/type_builder.h"
#include "engine/log/log.h"
#include "games/maze/player_account.h"

namespace maze {

PA_DEFINE_TYPE(TavrilHapticFeedback, "TavrilHapticFeedback", "maze.TavrilHapticFeedback") {}

namespace {
int pulses = 0;
void Pulse() {
    // With no current world the request is dropped before the account is looked up, since that
    // lookup may create it.
    if (!engine::World::CurrentOrNull()) return;
    if (PlayerAccount::GetOrCreateInstance()->IsVibroOn->Value()) ++pulses;
}
}  // namespace

void HapticFeedbackHelper::DoLight() { Pulse(); }
void HapticFeedbackHelper::DoMedium() { Pulse(); }
void HapticFeedbackHelper::DoHeavy() { Pulse(); }
int HapticFeedbackHelper::RequestedPulses() { return pulses; }

void TavrilHapticFeedback::NotSupported() { engine::Log::Info("HapticFeedback is not support on this platform"); }

}  // namespace maze
