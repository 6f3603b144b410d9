#pragma once
// The application's own services: identity, build flags, links, quitting and
// frame pacing. A stand-in for the phone's services: calls are recorded, and
// tests and the scenario runner set what the device would report.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class RuntimePlatform { Linux, Windows, MacOS, Android, IOS };

std::string_view PlatformName(RuntimePlatform platform);
std::optional<RuntimePlatform> ParsePlatform(std::string_view name);

class Application {
public:
    static constexpr int kPlatformDefaultFrameRate = -1;

    static const std::string& Identifier();
    static void SetIdentifier(std::string identifier);
    static const std::string& Version();
    static void SetVersion(std::string version);

    static RuntimePlatform Platform();
    static void SetPlatform(RuntimePlatform platform);
    static bool IsAndroid() { return Platform() == RuntimePlatform::Android; }
    static bool IsIOS() { return Platform() == RuntimePlatform::IOS; }

    // The development-build flag that debug menus and logging test.
    static bool IsDebugBuild();
    static void SetDebugBuild(bool debug);

    // Recorded in order; nothing is launched.
    static void OpenURL(std::string url);
    static const std::vector<std::string>& OpenedUrls();

    // Asks the frame loop to shut down after the current frame.
    static void Quit();
    static bool QuitRequested();

    // kPlatformDefaultFrameRate until a caller sets one.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    static bool NeverSleep();
    static void SetNeverSleep(bool neverSleep);

    // Percent-encodes everything but the unreserved characters (A-Z a-z 0-9
    // - . _ ~), for putting an identifier or other text into a link.
    static std::string EscapeUrl(std::string_view text);

    // Back to the defaults: nothing recorded, desktop platform, release build.
    static void Reset();
};

}  // namespace engine
