#pragma once
// Whether this run counts as a debug build: always in a debug build, else
// what configuration set (a release build can be switched on for testers).
namespace toolkit {

class DebugHelper {
  public:
    static bool isDebugBuild();
    static void SetDebugBuild(bool value) {
        _isDebugBuild = value;
        _inited = true;
    }
    static void ResetForTests() { _inited = _isDebugBuild = false; }

  private:
    static inline bool _inited = false;
    static inline bool _isDebugBuild = false;
};

}  // namespace toolkit
