#pragma once
// Start-up of the advertising SDK and its test switch.
#include <functional>
#include <string>

#include "engine/ads/ad_types.h"

namespace engine {

class AdsSdk {
  public:
    // Completes at a later platform step; it does not fail.
    static void Initialize(std::function<void()> onComplete = {});
    // Test mode: callers use the test units below and the standard banner size.
    static void SetTestMode(bool enabled);
    static bool testMode();
    static std::string TestUnit(AdKind kind);
};

}  // namespace engine
