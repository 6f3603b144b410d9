/*
 * Stamps each message with the current frame number, prints it to stderr if enabled, and hands it
 * to the capture sinks. The level functions all go through Write. The switch, frame number and
 * sinks live in one shared state.
 */
#include "engine/log/log.h"

#include <cstdio>
#include <map>

namespace engine {
namespace {

struct LogState {
    bool enabled = true;
    int64_t frame = 0;
    int nextSink = 1;
    std::map<int, Log::Sink> sinks;  // ordered by id: sinks see records in the order added
};

// Built on first use, so logging works even from another file's static initialiser.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Exception: return "exception";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    LogRecord record{level, std::string(message), state.frame};
    if (state.enabled) {
        std::fprintf(stderr, "[%s] %s\n", ToString(level), record.message.c_str());
    }
    // Copy so that a sink may remove itself while being called.
    auto sinks = state.sinks;
    // A sink removed by an earlier one still gets this record, and one added now starts with the
    // next. A sink that logs re-enters Write, so it must not do so for every record.
    for (auto& [id, sink] : sinks) sink(record);
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }
void Log::Exception(std::string_view message) { Write(LogLevel::Exception, message); }

void Log::SetEnabled(bool enabled) { State().enabled = enabled; }
bool Log::Enabled() { return State().enabled; }

Log::SinkId Log::AddCaptureSink(Sink sink) {
    LogState& state = State();
    int id = state.nextSink++;
    state.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveCaptureSink(SinkId id) { State().sinks.erase(id); }

void Log::SetFrame(int64_t frame) { State().frame = frame; }

}  // namespace engine
