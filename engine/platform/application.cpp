/*
 * Keeps the application's identity, platform, flags and requests in one process-wide State object
 * that the static methods read and write. Opening a link or quitting only leaves a record there
 * for others to read, and Reset puts the whole object back to its defaults. Platform names are
 * converted both ways through a single table, and EscapeUrl works without any state.
 */
#include "engine/platform/application.h"

#include <array>
#include <utility>

#include "engine/log/log.h"

namespace engine {
namespace {

struct State {
    std::string identifier = "com.pocketarcade.collection";
    std::string version = "1.0";
    RuntimePlatform platform = RuntimePlatform::Linux;
    bool debugBuild = false;
    std::vector<std::string> openedUrls;
    bool quitRequested = false;
    int targetFrameRate = Application::kPlatformDefaultFrameRate;
    bool neverSleep = false;
};

// The state is built on first use, so it is ready even for callers that run during static
// initialization.
State& S() {
    static State state;
    return state;
}

constexpr std::array<std::pair<RuntimePlatform, std::string_view>, 5> kPlatformNames{{
    {RuntimePlatform::Linux, "Linux"},
    {RuntimePlatform::Windows, "Windows"},
    {RuntimePlatform::MacOS, "MacOS"},
    {RuntimePlatform::Android, "Android"},
    {RuntimePlatform::IOS, "IOS"},
}};

}  // namespace

// The view points at a string literal, so it stays valid for the whole run.
std::string_view PlatformName(RuntimePlatform platform) {
    for (const auto& [value, name] : kPlatformNames) {
        if (value == platform) return name;
    }
    return "Unknown";
}

// The match is exact and case-sensitive: "IOS" is found, while "iOS" gives nullopt.
std::optional<RuntimePlatform> ParsePlatform(std::string_view name) {
    for (const auto& [value, known] : kPlatformNames) {
        if (known == name) return value;
    }
    return std::nullopt;
}

const std::string& Application::Identifier() { return S().identifier; }
void Application::SetIdentifier(std::string identifier) { S().identifier = std::move(identifier); }
const std::string& Application::Version() { return S().version; }
void Application::SetVersion(std::string version) { S().version = std::move(version); }

RuntimePlatform Application::Platform() { return S().platform; }
void Application::SetPlatform(RuntimePlatform platform) { S().platform = platform; }

bool Application::IsDebugBuild() { return S().debugBuild; }
void Application::SetDebugBuild(bool debug) { S().debugBuild = debug; }

void Application::OpenURL(std::string url) {
    // Logged first, because the move below leaves url with unspecified contents.
    Log::Info(Concat("OpenURL ", url));
    S().openedUrls.push_back(std::move(url));
}
const std::vector<std::string>& Application::OpenedUrls() { return S().openedUrls; }

void Application::Quit() { S().quitRequested = true; }
bool Application::QuitRequested() { return S().quitRequested; }

int Application::TargetFrameRate() { return S().targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) { S().targetFrameRate = framesPerSecond; }
bool Application::NeverSleep() { return S().neverSleep; }
void Application::SetNeverSleep(bool neverSleep) { S().neverSleep = neverSleep; }

// Works byte by byte, so a multi-byte UTF-8 character becomes several escapes: a space (0x20)
// gives %20, and the bytes C3 A9 give %C3%A9.
std::string Application::EscapeUrl(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
        // Plain char may be signed; without the cast, bytes from 0x80 up could be negative and
        // index outside kHex.
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

void Application::Reset() { S() = State{}; }

}  // namespace engine
