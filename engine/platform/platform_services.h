#pragma once
// Puts every platform stand-in back to its defaults between tests.
namespace engine {

class PlatformServices {
public:
    // Application, Network, Packages and Vibration defaults; the system clock.
    static void ResetForTests();
};

}  // namespace engine
