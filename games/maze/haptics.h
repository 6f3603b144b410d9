#pragma once
// Haptic hooks. This platform has no vibration motor the game can drive, so
// the pulses read the setting and produce nothing.
#include <string>

#include "engine/core/object.h"

namespace maze {

struct HapticFeedbackHelper {
    class HapticFeedbackManager {};
    static void DoLight();
    static void DoMedium();
    static void DoHeavy();
    // How many pulses were asked for while vibration was on (tests).
    static int RequestedPulses();
};

class TavrilHapticFeedback : public engine::Component {
    PA_TYPE(TavrilHapticFeedback, engine::Component)
  public:
    void DoNotificationHapticError() { NotSupported(); }
    void DoNotificationHapticSuccess() { NotSupported(); }
    void DoNotificationHapticWarning() { NotSupported(); }
    void DoSelectionHaptic() { NotSupported(); }
    void DoLightImapactHaptic() { NotSupported(); }
    void DoMediumImapactHaptic() { NotSupported(); }
    void DoHeavyImapactHaptic() { NotSupported(); }
    void DoHaptic() { NotSupported(); }
    void DoHaptic(int) { NotSupported(); }
    void DoHaptic(const std::string&) { NotSupported(); }
    void DoFallbackHapticNope() { NotSupported(); }

  private:
    static void NotSupported();
};

}  // namespace maze
