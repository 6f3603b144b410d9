/*
 * Checks the scenario language from single words up to whole scripts. SplitWords cuts one line
 * into words, and ParseScript turns a text into commands that carry their kind, line number,
 * checked numbers and condition. A text with one bad line gives no script at all, only a problem
 * with its line and reason, so the tests look at script before they read anything else.
 * IsValidPath is the rule for object paths, tested on its own at the end.
 */
#include <gtest/gtest.h>

#include "app/runner/script.h"

namespace app {
namespace {

struct SplitCase {
    const char* line;
    std::vector<std::string> words;
};

TEST(ScriptWords, QuotesGroupAndHashStartsAComment) {
    // Quotes group words, and a backslash inside them escapes a quote or another backslash. Quotes
    // need not stand at the edge of a word: a"b c"d is the single word "ab cd". An empty pair of
    // quotes still gives a word, which is how a script passes empty text. A # starts a comment
    // only outside quotes, and the carriage return of a Windows line ending is dropped.
    const SplitCase cases[] = {
        {"wait 1", {"wait", "1"}},
        {"  frames\t3  ", {"frames", "3"}},
        {"log \"two words\" end", {"log", "two words", "end"}},
        {"type \"\"", {"type", ""}},
        {"type \"say \\\"hi\\\" \\\\ now\"", {"type", "say \"hi\" \\ now"}},
        {"frames 2 # a comment", {"frames", "2"}},
        {"log \"# not a comment\"", {"log", "# not a comment"}},
        {"# only a comment", {}},
        {"key A\r", {"key", "A"}},
        {"tap a\"b c\"d", {"tap", "ab cd"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> words;
        std::string error;
        ASSERT_TRUE(SplitWords(c.line, words, error)) << c.line;
        EXPECT_EQ(words, c.words) << c.line;
    }
    std::vector<std::string> words;
    std::string error;
    // An open quote is an error; it is not closed silently at the end of the line.
    EXPECT_FALSE(SplitWords("log \"open", words, error));
    EXPECT_EQ(error, "unclosed double quote");
}

TEST(ScriptParse, EveryCommandOfTheLanguageParses) {
    // One or more valid forms for each kind. Only the kind is compared here; the parsed arguments
    // are covered by the next test. A new command needs a row here and rows for its bad forms in
    // the table of rejected lines.
    const std::pair<const char*, CommandKind> lines[] = {
        {"wait 0.5", CommandKind::Wait},
        {"frames 10", CommandKind::Frames},
        {"until 2 active Panel/Lamp", CommandKind::Until},
        {"tap Entries/Ludo", CommandKind::Tap},
        {"tap-at 0 1", CommandKind::TapAt},
        {"hold Button 1.5", CommandKind::Hold},
        {"drag 0.1 0.2 0.9 0.8 0.3", CommandKind::Drag},
        {"swipe left", CommandKind::Swipe},
        {"key Escape", CommandKind::Key},
        {"key 7", CommandKind::Key},
        {"type \"hello there\"", CommandKind::Type},
        {"call * demo.Counter Add 3", CommandKind::Call},
        {"call Game Counter ResetCount", CommandKind::Call},
        {"clock +3600", CommandKind::Clock},
        {"network carrier", CommandKind::Network},
        {"ads native nofill", CommandKind::Ads},
        {"ad skip", CommandKind::Ad},
        {"installed com.example.app no", CommandKind::Installed},
        {"pref set k float 0.25", CommandKind::PrefSet},
        {"pref set k string \"a b\"", CommandKind::PrefSet},
        {"pref delete k", CommandKind::PrefDelete},
        {"restart", CommandKind::Restart},
        {"kill", CommandKind::Kill},
        {"pause", CommandKind::Pause},
        {"resume", CommandKind::Resume},
        {"focus lost", CommandKind::Focus},
        {"focus gained", CommandKind::Focus},
        {"screenshot out/hub.png", CommandKind::Screenshot},
        {"log", CommandKind::Log},
        {"log any words at all", CommandKind::Log},
        {"expect scene Hub", CommandKind::Expect},
        {"expect active A/B", CommandKind::Expect},
        {"expect inactive A", CommandKind::Expect},
        {"expect exists A", CommandKind::Expect},
        {"expect missing A", CommandKind::Expect},
        {"expect text Title \"Pocket Arcade\"", CommandKind::Expect},
        {"expect pref k 1", CommandKind::Expect},
        {"expect no-pref k", CommandKind::Expect},
        {"expect event level_start level 1", CommandKind::Expect},
        {"expect no-event level_start level 1", CommandKind::Expect},
        {"expect event-count level_start level 1 2", CommandKind::Expect},
        {"expect toast \"No connection\"", CommandKind::Expect},
        {"expect no-toast", CommandKind::Expect},
        {"expect url store", CommandKind::Expect},
        {"expect log \"Space pressed\"", CommandKind::Expect},
        {"expect timescale 0", CommandKind::Expect},
        {"expect field * demo.Counter count 10", CommandKind::Expect},
    };
    for (const auto& [line, kind] : lines) {
        ParseResult r = ParseScript(line, "t");
        ASSERT_TRUE(r.script) << line << ": " << r.problem.message;
        // Has to hold before the first command is read below.
        ASSERT_EQ(r.script->commands.size(), 1u) << line;
        EXPECT_EQ(r.script->commands[0].kind, kind) << line;
    }
}

TEST(ScriptParse, KeepsLineNumbersAndTheCheckedArguments) {
    ParseResult r = ParseScript("# heading\n\nwait 0.25\nuntil 3 no-pref a.b\r\nclock +90\n", "t");
    ASSERT_TRUE(r.script);
    const auto& c = r.script->commands;
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_DOUBLE_EQ(c[0].numbers[0], 0.25);
    EXPECT_EQ(c[1].line, 4);
    // An until command carries two things: its seconds in numbers and its condition in expect. The
    // condition's first word becomes the kind, so args holds only what follows it.
    EXPECT_EQ(c[1].expect.kind, ExpectKind::NoPref);
    EXPECT_EQ(c[1].expect.args, std::vector<std::string>{"a.b"});
    EXPECT_DOUBLE_EQ(c[1].numbers[0], 3);
    // The plus sign is required in the script but is not part of the number.
    EXPECT_DOUBLE_EQ(c[2].numbers[0], 90);
    // The text of the line is kept, so that a failure message can quote it.
    EXPECT_EQ(c[2].text, "clock +90");
}

TEST(ScriptParse, RejectsBadLinesWithTheLineAndTheReason) {
    // The second text is a part of the message that has to appear. Numbers are checked for range
    // as well as form: nan, inf and 1e300 are refused as seconds, and so is 86401. Counts must be
    // whole and in range, so 100000001 is refused just as the largest 64-bit value is. Viewport
    // coordinates stop at 1, which rules out 1.5. The lone * is a path for call and expect field,
    // not for the others.
    const std::pair<const char*, const char*> cases[] = {
        {"jump 3", "unknown command 'jump'"},
        {"wait", "usage: wait S"},
        {"wait -1", "expected seconds"},
        {"wait soon", "expected seconds"},
        {"wait nan", "expected seconds"},
        {"frames 1.5", "expected a count"},
        {"frames 1 2", "usage: frames N"},
        {"until 2", "usage: until S CONDITION"},
        {"until 2 glows Lamp", "unknown expectation 'glows'"},
        {"tap-at 1.5 0", "viewport coordinate"},
        {"tap a//b", "bad PATH"},
        {"tap /a", "bad PATH"},
        {"tap *", "only for call and expect field"},
        {"swipe sideways", "unexpected 'sideways'"},
        {"key Shift", "unknown key 'Shift'"},
        {"type", "usage: type TEXT"},
        {"call Game demo.Counter", "usage: call PATH TYPE METHOD [ARG]"},
        {"clock 60", "expected +S"},
        {"clock +-5", "expected seconds"},
        {"network wifi", "unexpected 'wifi'"},
        {"ads video maybe", "unexpected 'maybe'"},
        {"ad play", "unexpected 'play'"},
        {"installed pkg perhaps", "unexpected 'perhaps'"},
        {"pref set k int 1.5", "expected an int value"},
        {"pref set k float x", "expected a float value"},
        {"pref set k double 1", "unexpected 'double'"},
        {"pref set \"\" int 1", "empty preference key"},
        {"pref get k", "unexpected 'get'"},
        {"restart now", "usage: restart"},
        {"pause 3", "usage: pause"},
        {"resume now", "usage: resume"},
        {"focus", "usage: focus lost|gained"},
        {"focus away", "unexpected 'away'"},
        {"frames 9223372036854775807", "expected a count"},
        {"frames 100000001", "expected a count"},
        {"wait 1e300", "expected seconds"},
        {"wait 86401", "expected seconds"},
        {"until 1e300 scene Hub", "expected seconds"},
        {"hold Button inf", "expected seconds"},
        {"drag 0 0 1 1 1e20", "expected seconds"},
        {"clock +1e300", "expected seconds"},
        {"expect event-count e p v 9223372036854775807", "expected a count"},
        {"screenshot", "usage: screenshot FILE"},
        {"expect", "missing the expectation"},
        {"expect pref k", "usage: expect pref KEY VALUE"},
        {"expect no-toast extra", "usage: expect no-toast"},
        {"expect event-count e p v many", "expected a count"},
        {"expect timescale -1", "time scale"},
        {"expect active *", "only for call and expect field"},
        {"log \"unclosed", "unclosed double quote"},
    };
    for (const auto& [line, reason] : cases) {
        std::string text = std::string("frames 1\n") + line + "\n";
        ParseResult r = ParseScript(text, "t");
        // Has to stop the test, because problem is only worth reading when there is no script.
        ASSERT_FALSE(r.script) << line;
        EXPECT_EQ(r.problem.line, 2) << line;
        EXPECT_NE(r.problem.message.find(reason), std::string::npos)
            << line << " -> " << r.problem.message;
    }
}

TEST(ScriptParse, PathsAreNonEmptyNamesBetweenSlashes) {
    EXPECT_TRUE(IsValidPath("Lamp"));
    EXPECT_TRUE(IsValidPath("Panel/Lamp"));
    // Spaces and digits are allowed inside a name. A script has to quote such a path to keep it
    // one word.
    EXPECT_TRUE(IsValidPath("Grid Point/3"));
    // What is refused is an empty name: the whole path, or one before, after or between slashes.
    EXPECT_FALSE(IsValidPath(""));
    EXPECT_FALSE(IsValidPath("Panel/"));
    EXPECT_FALSE(IsValidPath("/Panel"));
    EXPECT_FALSE(IsValidPath("a//b"));
}

}  // namespace
}  // namespace app
