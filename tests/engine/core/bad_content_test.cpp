// Scene members of the wrong type or out of range are logged with their
// place and skipped; the scene loads.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/core/events.h"
#include "engine/core/field_traits.h"
#include "engine/testing/harness.h"
#include "trace_component.h"

using namespace engine;

namespace {

// Loads scenes whose JSON holds wrong types, numbers out of range, unnamed enum values or extreme
// nesting, and checks that the bad part is refused and reported. Typed offers fields of several
// kinds with known defaults, and Load turns a piece of JSON into a scene and returns the Typed
// found in it. Tests then compare the fields with those defaults and search the harness log for
// the message and its place, written as scene, object, component and field.
enum class Suit { Hearts = 1, Spades = 4 };

}  // namespace

// Links the names used in scene files to Suit's values. It stands outside the unnamed namespace
// because a specialization must be declared in a namespace enclosing the template, and it must
// come before the code that registers the suit field. The values 1 and 4 leave a gap, so 2 lies
// between them and is still refused.
template <>
struct engine::EnumNames<Suit> {
    static const std::vector<std::pair<const char*, Suit>>& Table() {
        // Built on the first call and kept for the whole run, so the returned reference stays
        // valid.
        static const std::vector<std::pair<const char*, Suit>> t = {{"Hearts", Suit::Hearts},
                                                                  {"Spades", Suit::Spades}};
        return t;
    }
};

namespace {

// The numeric defaults are not zero, so a field that was skipped can be told from one that was
// cleared or overwritten with 0.
class Typed : public enginetest::Recorder {
    PA_TYPE(Typed, enginetest::Recorder)
public:
    int count = 3;
    uint8_t small = 7;
    int64_t big = 9;
    float speed = 1.5f;
    Suit suit = Suit::Hearts;
    SerialEvent<bool> onToggle;
};
// The strings are the keys looked up in a component's "fields" and the last part of the place in a
// warning, so renaming one breaks both the scenes and the expected messages.
PA_DEFINE_TYPE(Typed, "Typed", "enginetest.Typed") {
    b.Field("count", &Typed::count);
    b.Field("small", &Typed::small);
    b.Field("big", &Typed::big);
    b.Field("speed", &Typed::speed);
    b.Field("suit", &Typed::suit);
    b.Field("onToggle", &Typed::onToggle);
}

class BadContent : public ::testing::Test {
protected:
    void SetUp() override {
        enginetest::RegisterTestTypes();
        RegisterType<Typed>();
    }
    // The text goes inside the objects array, so it may hold several objects separated by commas.
    // The scene is called "Bad" on each call, which is why the expected places begin with "scene
    // Bad:". The result comes from a search by type, so the cast relies on that type being Typed.
    Typed* Load(const std::string& objectJson) {
        h.AddScene("Bad", R"({"objects": [)" + objectJson + "]}");
        EXPECT_TRUE(h.LoadScene("Bad"));
        auto* found = static_cast<Typed*>(w.FindObjectOfType(Typed::StaticType()));
        EXPECT_NE(found, nullptr);
        return found;
    }
    // Ends each message with a line break, which lets a test match the end of a place and not just
    // its beginning.
    std::string Logs() const {
        std::string all;
        for (const auto& r : h.logs()) all += r.message + "\n";
        return all;
    }
    engine::testing::Harness h;
    // Bound from h, so it must stay declared after it: members are initialized in the order of
    // declaration.
    World& w = h.world();
};

TEST_F(BadContent, WrongTypedMembersAreSkippedAndTheSceneLoads) {
    Typed* t = Load(R"({"name": null, "tag": 3, "layer": "UI", "active": "yes",
        "transform": {"position": "here", "scale": 1e300},
        "components": [{"type": "Typed", "enabled": 1, "fields": {
          "label": 12, "count": "many", "speed": [1], "suit": {"x": 1},
          "onToggle": [{"target": {"ref": 1, "component": "Recorder"}, "method": "Ping", "dynamic": "yes"},
                       {"target": 1, "method": 5}]}}]},
        {"id": 1, "name": "Other", "components": [{"type": "Recorder"}]})");
    ASSERT_NE(t, nullptr);
    // The null name is skipped, leaving the default name, which is then the one used in the places
    // below.
    EXPECT_EQ(t->gameObject()->name(), "GameObject");
    EXPECT_EQ(t->label, "r");
    EXPECT_EQ(t->count, 3);
    EXPECT_FLOAT_EQ(t->speed, 1.5f);
    EXPECT_EQ(t->suit, Suit::Hearts);
    EXPECT_NE(w.Find("Other"), nullptr);
    EXPECT_TRUE(h.Logged("Skipped a name that is not a string"));
    EXPECT_TRUE(h.Logged("Expected a number at scene Bad:GameObject.Typed.count")) << Logs();
    EXPECT_TRUE(h.Logged("Skipped a \"dynamic\" that is not true or false at scene Bad:GameObject.Typed.onToggle"));
    EXPECT_TRUE(h.Logged("Skipped a malformed binding"));
    // The binding with the bad "dynamic" still binds, with its constant.
    EXPECT_EQ(t->onToggle.persistent().size(), 1u);
}

TEST_F(BadContent, NumbersOutsideTheFieldsRangeAndUnnamedEnumValuesAreRefused) {
    struct Case {
        const char* fields;
        const char* logged;
    };
    // Several values are chosen because a plain cast would hide the error: 4294967296 is 2^32 and
    // would become 0 in 32 bits, 256 would become 0 and -1 would become 255 in a byte, and
    // 18446744073709551615 would become -1 in a signed 64-bit field. 1e19 is above the signed
    // 64-bit maximum of about 9.2e18, and 1e300 is above the largest float.
    const Case cases[] = {
        {R"({"count": 1e300})", "Number out of range at scene Bad:T.Typed.count"},
        {R"({"count": 4294967296})", "Number out of range at scene Bad:T.Typed.count"},
        {R"({"count": -2147483649})", "Number out of range"},
        {R"({"small": 256})", "Number out of range at scene Bad:T.Typed.small"},
        {R"({"small": -1})", "Number out of range"},
        {R"({"big": 18446744073709551615})", "Number out of range at scene Bad:T.Typed.big"},
        {R"({"big": 1e19})", "Number out of range"},
        {R"({"speed": 1e300})", "Number out of range at scene Bad:T.Typed.speed"},
        {R"({"suit": 2})", "Enum value out of range at scene Bad:T.Typed.suit"},
        {R"({"suit": 99999999999})", "Enum value out of range"},
        {R"({"suit": "Clubs"})", "Unknown enum value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // Many cases expect the same words, so a message left from the case before could make this
        // one pass.
        h.ClearLogs();
        Typed* t = Load(std::string(R"({"name": "T", "components": [{"type": "Typed", "fields": )") + c.fields +
                        "}]}");
        ASSERT_NE(t, nullptr);
        // All the fields are checked in each case, so a bad value that spilled into a neighbouring
        // field would show as well.
        EXPECT_EQ(t->count, 3);
        EXPECT_EQ(t->small, 7);
        EXPECT_EQ(t->big, 9);
        EXPECT_FLOAT_EQ(t->speed, 1.5f);
        EXPECT_EQ(t->suit, Suit::Hearts);
        EXPECT_TRUE(h.Logged(c.logged)) << Logs();
    }
    // In range, they are read.
    Typed* t = Load(R"({"name": "T", "components": [{"type": "Typed", "fields":
        {"count": -2147483648, "small": 255, "big": -9223372036854775807, "speed": -3.25, "suit": 4}}]})");
    // The count is the lowest 32-bit value and 255 the highest byte, so the limits themselves are
    // accepted. The suit is given as the number 4, which is read because it has a name in the
    // table.
    EXPECT_EQ(t->count, INT32_MIN);
    EXPECT_EQ(t->small, 255);
    EXPECT_EQ(t->big, -9223372036854775807LL);
    EXPECT_FLOAT_EQ(t->speed, -3.25f);
    EXPECT_EQ(t->suit, Suit::Spades);
}

TEST_F(BadContent, EachWarningNamesItsOwnObjectComponentAndField) {
    // Place names are written one after another into a reused buffer: a
    // shorter one leaves nothing of the one before.
    Load(R"({"name": "AVeryLongObjectName", "transform": {"position": "here"},
        "components": [{"type": "Typed", "fields": {"count": "many", "speed": "fast"}}]},
        {"name": "T", "transform": {"rotation": 5},
         "components": [{"type": "Recorder"}, {"type": "Typed", "fields": {"small": "x"}}]})");
    const std::string logs = Logs();
    // The line break in the searched text matters: if the end of a longer place were left behind
    // "T.transform", the match would fail.
    EXPECT_NE(logs.find("at scene Bad:AVeryLongObjectName.transform\n"), std::string::npos) << logs;
    EXPECT_NE(logs.find("at scene Bad:AVeryLongObjectName.Typed.count\n"), std::string::npos) << logs;
    EXPECT_NE(logs.find("at scene Bad:AVeryLongObjectName.Typed.speed\n"), std::string::npos) << logs;
    EXPECT_NE(logs.find("at scene Bad:T.transform\n"), std::string::npos) << logs;
    EXPECT_NE(logs.find("at scene Bad:T.Typed.small\n"), std::string::npos) << logs;
}

// Gives balanced brackets, for example "[[]]" for 2, so the text is valid JSON and depth is its
// sole problem.
std::string Nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

TEST_F(BadContent, DeeplyNestedContentIsRefusedAsDamaged) {
    // A project file: 200,000 levels would exhaust the stack of a recursive reader.
    auto folder = std::filesystem::path(h.dataDir()) / "content";
    std::filesystem::create_directories(folder);
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before LoadProject opens it.
    std::ofstream(folder / "project.json") << R"({"scenes": )" << Nested(200000) << "}";
    SceneLibrary library(folder.string());
    EXPECT_FALSE(library.LoadProject());
    EXPECT_TRUE(h.Logged("project.json is damaged: JSON nesting is deeper than 512 levels"));
    // A scene and a template the same way; the running world is untouched.
    h.AddScene("Deep", R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"label": )" +
                           Nested(200000) + "}}]}]}");
    h.AddTemplate("DeepTemplate", R"({"objects": )" + Nested(100000) + "}");
    // This scene is well formed; the damage lies in the template it names and is reported when the
    // scene is loaded.
    h.AddScene("UsesTemplate", R"({"objects": [{"template": "DeepTemplate"}]})");
    // LoadScene still returns true for a damaged scene, so the log is where the failure shows.
    EXPECT_TRUE(h.LoadScene("Deep"));
    EXPECT_TRUE(h.Logged("Damaged scenes file: Deep"));
    EXPECT_TRUE(h.LoadScene("UsesTemplate"));
    EXPECT_TRUE(h.Logged("Damaged templates file: DeepTemplate"));
    // Nesting within the limit still loads.
    h.AddScene("Shallow", R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"label": )" +
                              Nested(400) + "}}]}]}");
    // The six levels around the label make 406 in all, under the limit of 512. The array is still
    // no text for a label, but that costs the field and not the object.
    EXPECT_TRUE(h.LoadScene("Shallow"));
    EXPECT_NE(w.Find("A"), nullptr);
}

}  // namespace
