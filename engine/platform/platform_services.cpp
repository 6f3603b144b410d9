/*
 * Resets six platform classes and returns the clock to the system, so that state kept in statics
 * does not carry over from one test to the next.
 */
#include "engine/platform/platform_services.h"

#include "engine/platform/attribution.h"
#include "engine/platform/system_info.h"

#include "engine/platform/application.h"
#include "engine/platform/clock.h"
#include "engine/platform/network.h"
#include "engine/platform/packages.h"
#include "engine/platform/vibration.h"

namespace engine {

void PlatformServices::ResetForTests() {
    Application::Reset();
    Network::Reset();
    Packages::Reset();
    Vibration::Reset();
    SystemInfo::Reset();
    Attribution::Reset();
    Clock::UseSystem();
}

}  // namespace engine
