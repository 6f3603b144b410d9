#pragma once
// The haptic pulse; the stand-in counts pulses.
namespace engine {

class Vibration {
public:
    static void Vibrate();
    static int Count();
    static void Reset();
};

}  // namespace engine
