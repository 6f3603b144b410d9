#pragma once
// The engine's debug log. Messages go to the console sink only while the
// global switch is on; capture sinks (tests, the scenario runner) receive
// every record whatever the switch says.
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

struct LogRecord {
    LogLevel level;
    std::string message;
    int64_t frame;
};

class Log {
public:
    using Sink = std::function<void(const LogRecord&)>;
    using SinkId = int;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Exception(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // The switch the ad facade turns off at creation; silences the console only.
    static void SetEnabled(bool enabled);
    static bool Enabled();

    static SinkId AddCaptureSink(Sink sink);
    static void RemoveCaptureSink(SinkId id);

    // The frame number stamped on records; the frame loop keeps it current.
    static void SetFrame(int64_t frame);
};

const char* ToString(LogLevel level);

// Concatenates any streamable values into one message.
template <typename... Args>
std::string Concat(const Args&... args) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    (out << ... << args);
    return out.str();
}

}  // namespace engine
