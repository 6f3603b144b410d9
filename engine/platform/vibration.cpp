/*
 * Counts Vibrate calls in one function-local static that lasts until Reset zeroes it.
 */
#include "engine/platform/vibration.h"

namespace engine {
namespace {

int& Counter() {
    static int count = 0;
    return count;
}

}  // namespace

void Vibration::Vibrate() { ++Counter(); }
int Vibration::Count() { return Counter(); }
void Vibration::Reset() { Counter() = 0; }

}  // namespace engine
