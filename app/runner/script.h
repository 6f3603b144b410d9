#pragma once
// A scenario script parsed into commands. Every command of the language
// parses, including those this build cannot carry out yet, so scripts stay
// valid as the program grows. docs/scenarios.md describes the language.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

enum class CommandKind {
    Wait,
    Frames,
    Until,
    Tap,
    TapAt,
    Hold,
    Drag,
    Swipe,
    Key,
    Type,
    Call,
    Clock,
    Network,
    Ads,
    Ad,
    Installed,
    PrefSet,
    PrefDelete,
    Restart,
    Kill,
    Pause,
    Resume,
    Focus,
    Screenshot,
    Log,
    Expect,
};

enum class ExpectKind {
    Scene,
    Active,
    Inactive,
    Exists,
    Missing,
    Text,
    Pref,
    NoPref,
    Event,
    NoEvent,
    EventCount,
    Toast,
    NoToast,
    Url,
    Log,
    Timescale,
    Field,
};

struct Expectation {
    ExpectKind kind = ExpectKind::Scene;
    std::string form;               // the form's word, as in "no-pref"
    std::vector<std::string> args;  // its arguments
};

struct Command {
    int line = 0;
    std::string text;  // the words as written, for messages
    CommandKind kind = CommandKind::Log;
    std::vector<std::string> args;  // every word after the command's name
    std::vector<double> numbers;    // the numeric arguments, checked, in order
    Expectation expect;             // of `expect` and `until`
};

struct Script {
    std::string name;
    std::vector<Command> commands;
};

struct ScriptProblem {
    int line = 0;
    std::string message;
};

struct ParseResult {
    std::optional<Script> script;
    ScriptProblem problem;  // when there is no script
};

// Splits a line into words: spaces separate, double quotes group (a backslash
// escapes a quote or a backslash inside them), '#' outside quotes starts a
// comment. False on an unclosed quote.
bool SplitWords(std::string_view line, std::vector<std::string>& words, std::string& error);

// Whether PATH is one or more non-empty names separated by '/'.
bool IsValidPath(std::string_view path);

ParseResult ParseScript(std::string_view text, std::string name);

}  // namespace app
