#pragma once
// Decides once per run whether the screen is tall (height over width at
// least that of the tall-screen reference phone).
namespace toolkit {

class DeviceHelper {
  public:
    static bool IsIPhoneX();
    static float GetActualRatioToIPhoneX();
    static void TryInit();
    static void Init();
    // Tests: forget the computed values so the next use measures again.
    static void ResetForTests();

    static constexpr int IPHONE_X_WIDTH = 1125;

  private:
    static inline bool _inited = false;
    static inline bool isIPhoneX = false;
    static inline float iPhoneXRation = 0;
    static inline float actualRation = 0;
    static inline float actualToIPhoneX = 1;
};

}  // namespace toolkit
