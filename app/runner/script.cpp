/*
 * Turns scenario text into a list of Commands, or into the first problem with its line number.
 * ParseScript cuts the text into lines, SplitWords cuts a line into words, and ParseCommand picks
 * the command by its first word, checks the arguments and stores the numbers in the order the
 * runner reads them by index. The helpers throw a Problem, which ParseScript catches and completes
 * with the line. Only the form is checked here, not whether an object, type or method exists. The
 * runner dereferences some of these values without testing them again, so a check loosened here
 * has to be matched there.
 */
#include "app/runner/script.h"

#include <cmath>
#include <map>

#include "engine/data/text_format.h"
#include "engine/input/input.h"

namespace app {

namespace {

// Thrown by the helpers and caught only in ParseScript, which adds the line number that the
// helpers do not know. ParseCommand must therefore be called inside that try block.
struct Problem {
    std::string message;
};

// For messages only: the quotes make an empty word visible as '' and nothing is escaped.
std::string Quote(const std::string& word) { return "'" + word + "'"; }

// Bounds that keep every count and time exact in the runner's arithmetic:
// a day of frames, a century of clock.
constexpr double kMaxRunSeconds = 86400;
// 100 * 365 * 86400 = 3,153,600,000 s. Even in milliseconds that is about 3.2e12, which a double
// holds exactly.
constexpr double kMaxClockSeconds = 100.0 * 365 * 86400;
// Counts are stored as doubles in Command::numbers; 100 million is far below 2^53, so the cast
// back to an integer loses nothing.
constexpr int64_t kMaxCount = 100'000'000;

// Accepts 0 and `max` themselves: with the default bound 86400 passes and 86401 does not. The
// finiteness test is needed for NaN, which is neither below 0 nor above max and would slip through
// the comparisons.
double Seconds(const std::string& word, const char* usage, double max = kMaxRunSeconds) {
    auto v = engine::text::ParseDouble(word);
    if (!v || !std::isfinite(*v) || *v < 0 || *v > max)
        throw Problem{"expected seconds (a number from 0 to " + engine::text::ToText(max) + "), got " +
                      Quote(word) + "; usage: " + usage};
    return *v;
}

// Both edges, 0 and 1, are allowed. As in Seconds, NaN has to be refused by name.
double Viewport(const std::string& word, const char* usage) {
    auto v = engine::text::ParseDouble(word);
    if (!v || !std::isfinite(*v) || *v < 0 || *v > 1)
        throw Problem{"expected a viewport coordinate from 0 to 1, got " + Quote(word) +
                      "; usage: " + usage};
    return *v;
}

// Zero is a valid count: `frames 0` runs nothing, and an event count of 0 can be expected.
int64_t Count(const std::string& word, const char* usage) {
    auto v = engine::text::ParseInt64(word);
    if (!v || *v < 0 || *v > kMaxCount)
        throw Problem{"expected a count (a whole number from 0 to " + engine::text::ToText(kMaxCount) +
                      "), got " + Quote(word) + "; usage: " + usage};
    return *v;
}

// Both bounds are inclusive. It has to run before the arguments are read by index, since nothing
// else guards those reads.
void Arity(const std::vector<std::string>& args, size_t min, size_t max, const char* usage) {
    if (args.size() < min || args.size() > max)
        throw Problem{"wrong number of arguments; usage: " + std::string(usage)};
}

// Compares exactly, so "Up" is not "up". The runner's choice chains depend on this: their last
// branch takes whatever is left over.
void OneOf(const std::string& word, std::initializer_list<const char*> choices, const char* usage) {
    for (const char* c : choices)
        if (word == c) return;
    throw Problem{"unexpected " + Quote(word) + "; usage: " + usage};
}

// Only the whole word `*` is special. It stands for an object found by its component type, so it
// makes sense just for the forms that also name a type.
void Path(const std::string& word, bool allowAny, const char* usage) {
    if (word == "*") {
        if (allowAny) return;
        throw Problem{"the PATH * is only for call and expect field; usage: " + std::string(usage)};
    }
    if (!IsValidPath(word))
        throw Problem{"bad PATH " + Quote(word) + " (names separated by '/'); usage: " + usage};
}

// Uses the same parse functions as the runner's ApplyPref, which dereferences their results. A
// string may be anything, even empty.
void CheckPrefValue(const std::string& type, const std::string& value, const char* usage) {
    if (type == "int" && !engine::text::ParseInt(value))
        throw Problem{"expected an int value, got " + Quote(value) + "; usage: " + usage};
    if (type == "float") {
        auto v = engine::text::ParseFloat(value);
        if (!v || !std::isfinite(*v))
            throw Problem{"expected a float value, got " + Quote(value) + "; usage: " + usage};
    }
}

// The forms shared by `expect` and `until`.
Expectation ParseExpectation(const std::vector<std::string>& words, size_t first,
                             std::vector<double>& numbers) {
    // One row per condition: its kind, the exact number of arguments after the name, and the usage
    // shown in messages.
    struct Form {
        ExpectKind kind;
        size_t arity;
        const char* usage;
    };
    static const std::map<std::string, Form> forms = {
        {"scene", {ExpectKind::Scene, 1, "expect scene NAME"}},
        {"active", {ExpectKind::Active, 1, "expect active PATH"}},
        {"inactive", {ExpectKind::Inactive, 1, "expect inactive PATH"}},
        {"exists", {ExpectKind::Exists, 1, "expect exists PATH"}},
        {"missing", {ExpectKind::Missing, 1, "expect missing PATH"}},
        {"text", {ExpectKind::Text, 2, "expect text PATH TEXT"}},
        {"pref", {ExpectKind::Pref, 2, "expect pref KEY VALUE"}},
        {"no-pref", {ExpectKind::NoPref, 1, "expect no-pref KEY"}},
        {"event", {ExpectKind::Event, 3, "expect event EVENT PARAM VALUE"}},
        {"no-event", {ExpectKind::NoEvent, 3, "expect no-event EVENT PARAM VALUE"}},
        {"event-count", {ExpectKind::EventCount, 4, "expect event-count EVENT PARAM VALUE N"}},
        {"toast", {ExpectKind::Toast, 1, "expect toast TEXT"}},
        {"no-toast", {ExpectKind::NoToast, 0, "expect no-toast"}},
        {"url", {ExpectKind::Url, 1, "expect url TEXT"}},
        {"log", {ExpectKind::Log, 1, "expect log TEXT"}},
        {"timescale", {ExpectKind::Timescale, 1, "expect timescale V"}},
        {"field", {ExpectKind::Field, 4, "expect field PATH TYPE FIELD VALUE"}},
    };
    // `first` is the index of the condition's name: 1 after `expect`, 2 after `until S`. This
    // stops a bare `expect`; `until` has been checked by its caller.
    if (first >= words.size()) throw Problem{"missing the expectation, as in 'expect scene NAME'"};
    auto it = forms.find(words[first]);
    if (it == forms.end()) throw Problem{"unknown expectation " + Quote(words[first])};
    const Form& form = it->second;
    Expectation e;
    e.kind = form.kind;
    e.form = it->first;
    e.args.assign(words.begin() + static_cast<long>(first) + 1, words.end());
    // After this the indexes used below exist, since each form has a fixed number of arguments.
    Arity(e.args, form.arity, form.arity, form.usage);
    switch (e.kind) {
        case ExpectKind::Active:
        case ExpectKind::Inactive:
        case ExpectKind::Exists:
        case ExpectKind::Missing:
        case ExpectKind::Text:
            Path(e.args[0], false, form.usage);
            break;
        // A field may be looked for on any object, so `*` is allowed here; the other path forms
        // need a named one.
        case ExpectKind::Field:
            Path(e.args[0], true, form.usage);
            break;
        case ExpectKind::EventCount:
            // The number is appended, so its place depends on the caller: `expect event-count E P
            // V 3` leaves {3}, while `until 5 event-count E P V 3` leaves {5, 3}.
            numbers.push_back(static_cast<double>(Count(e.args[3], form.usage)));
            break;
        // Any finite scale from 0 up is accepted; there is no upper bound.
        case ExpectKind::Timescale: {
            auto v = engine::text::ParseDouble(e.args[0]);
            if (!v || !std::isfinite(*v) || *v < 0)
                throw Problem{"expected a time scale >= 0, got " + Quote(e.args[0]) +
                              "; usage: " + form.usage};
            numbers.push_back(*v);
            break;
        }
        default:
            break;
    }
    return e;
}

// Needs at least one word, which ParseScript ensures by skipping empty lines. Throws a Problem for
// an unknown command or a bad argument, so a returned Command has passed its checks.
Command ParseCommand(const std::vector<std::string>& words) {
    static const std::map<std::string, CommandKind> names = {
        {"wait", CommandKind::Wait},       {"frames", CommandKind::Frames},
        {"until", CommandKind::Until},     {"tap", CommandKind::Tap},
        {"tap-at", CommandKind::TapAt},    {"hold", CommandKind::Hold},
        {"drag", CommandKind::Drag},       {"swipe", CommandKind::Swipe},
        {"key", CommandKind::Key},         {"type", CommandKind::Type},
        {"call", CommandKind::Call},       {"clock", CommandKind::Clock},
        {"pause", CommandKind::Pause},     {"resume", CommandKind::Resume},
        {"focus", CommandKind::Focus},
        {"network", CommandKind::Network}, {"ads", CommandKind::Ads},
        {"ad", CommandKind::Ad},           {"installed", CommandKind::Installed},
        {"pref", CommandKind::PrefSet},    {"restart", CommandKind::Restart},
        {"kill", CommandKind::Kill},       {"screenshot", CommandKind::Screenshot},
        {"log", CommandKind::Log},         {"expect", CommandKind::Expect},
    };
    // `pref` is entered as PrefSet for now; its case below changes the kind when the next word is
    // "delete".
    auto it = names.find(words[0]);
    if (it == names.end()) throw Problem{"unknown command " + Quote(words[0])};
    Command c;
    c.kind = it->second;
    c.args.assign(words.begin() + 1, words.end());
    const auto& a = c.args;
    switch (c.kind) {
        case CommandKind::Wait:
            Arity(a, 1, 1, "wait S");
            c.numbers.push_back(Seconds(a[0], "wait S"));
            break;
        case CommandKind::Frames:
            Arity(a, 1, 1, "frames N");
            c.numbers.push_back(static_cast<double>(Count(a[0], "frames N")));
            break;
        case CommandKind::Until:
            // Only a minimum is tested here, because the number of words after S depends on the
            // condition; ParseExpectation checks the rest.
            if (a.size() < 2) throw Problem{"wrong number of arguments; usage: until S CONDITION"};
            // S must be pushed before the condition adds its own number, as the runner takes the
            // time limit from numbers[0].
            c.numbers.push_back(Seconds(a[0], "until S CONDITION"));
            c.expect = ParseExpectation(words, 2, c.numbers);
            break;
        case CommandKind::Tap:
            Arity(a, 1, 1, "tap PATH");
            Path(a[0], false, "tap PATH");
            break;
        case CommandKind::TapAt:
            Arity(a, 2, 2, "tap-at X Y");
            for (const auto& w : a) c.numbers.push_back(Viewport(w, "tap-at X Y"));
            break;
        case CommandKind::Hold:
            Arity(a, 2, 2, "hold PATH S");
            Path(a[0], false, "hold PATH S");
            c.numbers.push_back(Seconds(a[1], "hold PATH S"));
            break;
        case CommandKind::Drag:
            Arity(a, 5, 5, "drag X1 Y1 X2 Y2 S");
            // The order X1 Y1 X2 Y2 S is fixed: the runner reads numbers[0] to numbers[3] as the
            // ends and numbers[4] as the duration.
            for (size_t i = 0; i < 4; ++i)
                c.numbers.push_back(Viewport(a[i], "drag X1 Y1 X2 Y2 S"));
            c.numbers.push_back(Seconds(a[4], "drag X1 Y1 X2 Y2 S"));
            break;
        case CommandKind::Swipe:
            Arity(a, 1, 1, "swipe up|down|left|right");
            OneOf(a[0], {"up", "down", "left", "right"}, "swipe up|down|left|right");
            break;
        case CommandKind::Key:
            Arity(a, 1, 1, "key NAME");
            // None is the answer for an unknown name, so the runner can convert the name again
            // without a test.
            if (engine::KeyFromName(a[0]) == engine::KeyCode::None)
                throw Problem{"unknown key " + Quote(a[0]) +
                              " (Escape, Space, Return, Left, Right, Up, Down, A-Z, 0-9)"};
            break;
        case CommandKind::Type:
            Arity(a, 1, 1, "type TEXT");
            break;
        case CommandKind::Call:
            // ARG is optional. Whether the method wants one cannot be told here, since that takes
            // the registered type.
            Arity(a, 3, 4, "call PATH TYPE METHOD [ARG]");
            Path(a[0], true, "call PATH TYPE METHOD [ARG]");
            break;
        case CommandKind::Clock: {
            Arity(a, 1, 1, "clock +S");
            // The length test refuses a lone "+". The sign is then cut off: "+90" gives 90, and
            // "+-5" leaves -5, which Seconds refuses, so the clock only goes forward.
            if (a[0].size() < 2 || a[0][0] != '+')
                throw Problem{"expected +S, got " + Quote(a[0]) + "; usage: clock +S"};
            // The clock jumps without running frames, so it may go much further than the one day
            // allowed for waits.
            c.numbers.push_back(Seconds(a[0].substr(1), "clock +S", kMaxClockSeconds));
            break;
        }
        case CommandKind::Network:
            Arity(a, 1, 1, "network none|carrier|lan");
            OneOf(a[0], {"none", "carrier", "lan"}, "network none|carrier|lan");
            break;
        case CommandKind::Ads: {
            const char* usage = "ads interstitial|video|banner|native fill|nofill";
            Arity(a, 2, 2, usage);
            OneOf(a[0], {"interstitial", "video", "banner", "native"}, usage);
            OneOf(a[1], {"fill", "nofill"}, usage);
            break;
        }
        case CommandKind::Ad:
            Arity(a, 1, 1, "ad watch|skip|close");
            OneOf(a[0], {"watch", "skip", "close"}, "ad watch|skip|close");
            break;
        case CommandKind::Installed:
            Arity(a, 2, 2, "installed PACKAGE yes|no");
            OneOf(a[1], {"yes", "no"}, "installed PACKAGE yes|no");
            break;
        case CommandKind::PrefSet: {
            const char* usage = "pref set KEY int|float|string VALUE, or pref delete KEY";
            // The arity depends on the next word, so emptiness is tested first to make a[0]
            // readable.
            if (a.empty()) throw Problem{std::string("wrong number of arguments; usage: ") + usage};
            if (a[0] == "delete") {
                // From here on the command is a deletion; the runner branches on this kind. `a`
                // refers to c.args and is not touched by the change.
                c.kind = CommandKind::PrefDelete;
                Arity(a, 2, 2, usage);
            } else if (a[0] == "set") {
                Arity(a, 4, 4, usage);
                OneOf(a[2], {"int", "float", "string"}, usage);
                CheckPrefValue(a[2], a[3], usage);
            } else {
                throw Problem{"unexpected " + Quote(a[0]) + "; usage: " + usage};
            }
            // Both branches above have checked the arity, so a[1] exists; it can still be empty
            // when written as "".
            if (a[1].empty()) throw Problem{"empty preference key"};
            break;
        }
        // The table of names does not yield this kind, so the case has nothing to check; deletions
        // are checked under PrefSet.
        case CommandKind::PrefDelete:
            break;
        case CommandKind::Restart:
            Arity(a, 0, 0, "restart");
            break;
        case CommandKind::Kill:
            Arity(a, 0, 0, "kill");
            break;
        case CommandKind::Pause:
            Arity(a, 0, 0, "pause");
            break;
        case CommandKind::Resume:
            Arity(a, 0, 0, "resume");
            break;
        case CommandKind::Focus:
            Arity(a, 1, 1, "focus lost|gained");
            OneOf(a[0], {"lost", "gained"}, "focus lost|gained");
            break;
        case CommandKind::Screenshot:
            Arity(a, 1, 1, "screenshot FILE");
            // A quoted "" passes the arity check, so an empty name needs its own test.
            if (a[0].empty()) throw Problem{"empty file name; usage: screenshot FILE"};
            break;
        case CommandKind::Log:
            break;  // any words, printed joined by spaces
        case CommandKind::Expect:
            c.expect = ParseExpectation(words, 1, c.numbers);
            break;
    }
    return c;
}

// Builds the command text for messages from the words, so comments and extra blanks are gone. A
// word is quoted if it is empty or holds a blank, tab, quote, # or backslash: the single word My
// Menu comes out as "My Menu".
std::string Rejoin(const std::vector<std::string>& words) {
    std::string out;
    for (const auto& w : words) {
        if (!out.empty()) out += ' ';
        bool plain = !w.empty() && w.find_first_of(" \t\"#\\") == std::string::npos;
        if (plain) {
            out += w;
            continue;
        }
        out += '"';
        for (char ch : w) {
            // The same two characters that SplitWords unescapes inside quotes; a backslash is
            // doubled so that it reads back as one.
            if (ch == '"' || ch == '\\') out += '\\';
            out += ch;
        }
        out += '"';
    }
    return out;
}

}  // namespace

// Splits at blanks and tabs, with double quotes to keep them. Quotes may start within a word: a"b
// c"d is the one word ab cd. On false, `words` may hold the part read so far and should not be
// used.
bool SplitWords(std::string_view line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    std::string word;
    bool inWord = false, quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char ch = line[i];
        if (quoted) {
            // A backslash escapes only a quote or another backslash, and only inside quotes.
            // Before any other character it is kept, so "C:\dir" stays as written.
            if (ch == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                word += line[++i];
            } else if (ch == '"') {
                quoted = false;
            } else {
                word += ch;
            }
            continue;
        }
        // Outside quotes # starts a comment, even inside a word: `log a#b` gives log and a. Within
        // quotes it is an ordinary character.
        if (ch == '#') break;
        // The carriage return counts as a blank, so lines ending in CR LF do not leave it on their
        // last word.
        if (ch == ' ' || ch == '\t' || ch == '\r') {
            if (inWord) words.push_back(std::move(word));
            // The word was moved from, which leaves its content unspecified; clearing makes it
            // empty for certain.
            word.clear();
            inWord = false;
        } else if (ch == '"') {
            // Setting inWord at the opening quote is what makes "" count as a word, though no
            // character is added.
            quoted = inWord = true;
        } else {
            word += ch;
            inWord = true;
        }
    }
    if (quoted) {
        error = "unclosed double quote";
        return false;
    }
    // The last word has no blank after it, and neither has one cut off by a comment, so it is
    // added here.
    if (inWord) words.push_back(std::move(word));
    return true;
}

// Refuses empty names, as in "Menu//Play", "/Menu" or "Menu/". It looks at the form only, not at
// whether the object exists.
bool IsValidPath(std::string_view path) {
    if (path.empty()) return false;
    for (const std::string& part : engine::text::Split(path, '/'))
        if (part.empty()) return false;
    return true;
}

ParseResult ParseScript(std::string_view text, std::string name) {
    ParseResult result;
    Script script;
    script.name = std::move(name);
    int lineNumber = 0;
    size_t start = 0;
    // `<=` lets an empty last line through, which is harmless. A last line without a newline has
    // its end set to the text's size, so `start` then goes one past it and the loop ends.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before any line is skipped, so blank and comment lines keep the numbers matching
        // an editor's.
        ++lineNumber;
        std::vector<std::string> words;
        std::string error;
        if (!SplitWords(line, words, error)) {
            // The words are incomplete after an unclosed quote, so unlike the case below the
            // message does not repeat the command.
            result.problem = {lineNumber, error};
            return result;
        }
        if (words.empty()) continue;
        try {
            Command c = ParseCommand(words);
            c.line = lineNumber;
            // The runner prints this text with a failure, so it is kept with the command.
            c.text = Rejoin(words);
            script.commands.push_back(std::move(c));
        } catch (const Problem& p) {
            result.problem = {lineNumber, Rejoin(words) + ": " + p.message};
            return result;
        }
        if (end == text.size()) break;
    }
    result.script = std::move(script);
    return result;
}

}  // namespace app
