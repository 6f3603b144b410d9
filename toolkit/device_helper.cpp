/*
 * Measures the screen on first use and keeps the result, so a later resize goes unnoticed until
 * Init runs again.
 */
#include "toolkit/device_helper.h"

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace toolkit {

bool DeviceHelper::IsIPhoneX() {
    TryInit();
    return isIPhoneX;
}

float DeviceHelper::GetActualRatioToIPhoneX() {
    TryInit();
    return actualToIPhoneX;
}

void DeviceHelper::TryInit() {
    if (!_inited) Init();
}

void DeviceHelper::Init() {
    iPhoneXRation = 2436.0f / static_cast<float>(IPHONE_X_WIDTH);
    engine::ScreenInfo screen;
    if (engine::World* world = engine::World::CurrentOrNull()) screen = world->input().screen;
    actualRation = screen.width > 0 ? static_cast<float>(screen.height) / static_cast<float>(screen.width) : 0.0f;
    // Ratios are compared in whole hundredths: 2436 over 1125 becomes 216, while a 1080 by 1920
    // screen gives 177, so it is not tall and its ratio is about 0.82.
    int a = static_cast<int>(actualRation * 100);
    int b = static_cast<int>(iPhoneXRation * 100);
    isIPhoneX = a >= b;
    actualToIPhoneX = static_cast<float>(a) / static_cast<float>(b);
    _inited = true;
}

void DeviceHelper::ResetForTests() { _inited = false; }

}  // namespace toolkit
