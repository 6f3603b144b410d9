// Scene-bound listeners of events with up to three arguments, objects and
// data assets included.
#include <gtest/gtest.h>

#include "engine/core/events.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/testing/harness.h"

using namespace engine;

namespace eventtest {

// Checks that listeners bound in a scene file receive what an event is invoked with, for up to
// three arguments of several kinds. SetUp registers the types, adds a data asset and loads a scene
// in which Mover's events are bound by name to Listener's methods. A test invokes an event on the
// mover and compares the lines the listener has gathered. Enums are written to those lines as
// numbers, so the order of their values is part of the expected text.
enum class Dir { Up, Down, Left, Right };
enum class PointsKind { Simple, Combo, Fever };

// The visitor is handed the key and the member together, and this is how the "colour" in the
// asset's JSON reaches the field.
struct Theme : DataAsset {
    std::string colour;
    template <typename V>
    void Visit(V&& v) {
        v("colour", colour);
    }
};

// Holds no data; the tests recognise a tile by the name of its object.
class Tile : public Component {
    PA_TYPE(Tile, Component)
};
PA_DEFINE_TYPE(Tile, "EvTile", "eventtest.Tile") {}

class Mover : public Component {
    PA_TYPE(Mover, Component)
public:
    SerialEvent<Tile*, Tile*, Dir> moveStarted;
    SerialEvent<int, PointsKind> pointsChanged;
    // Carries a shared pointer that may be null, which the test passes on purpose.
    SerialEvent<std::shared_ptr<Theme>> themeLoaded;
    SerialEvent<Handle<GameObject>> picked;
    SerialEvent<int> counted;
};
// These names are the keys of the bindings in the scene's JSON, so both must change together.
PA_DEFINE_TYPE(Mover, "EvMover", "eventtest.Mover") {
    b.Field("moveStarted", &Mover::moveStarted);
    b.Field("pointsChanged", &Mover::pointsChanged);
    b.Field("themeLoaded", &Mover::themeLoaded);
    b.Field("picked", &Mover::picked);
    b.Field("counted", &Mover::counted);
}

class Listener : public Component {
    PA_TYPE(Listener, Component)
public:
    // One line per call, in the order of the calls, which lets the tests check the order of
    // listeners as well as their arguments.
    std::vector<std::string> got;
    // Follows both tiles without a check, so it must be given two objects.
    void OnMove(Tile* from, Tile* to, Dir d) {
        got.push_back("move " + from->name() + ">" + to->name() + " " + std::to_string(static_cast<int>(d)));
    }
    // Not the event's exact types: the arguments arrive converted.
    void OnMoveLoose(Component* from, Component* to, int d) {
        // A missing object is written as "-" here.
        got.push_back("loose " + (from ? from->name() : "-") + ">" + (to ? to->name() : "-") + " " + std::to_string(d));
    }
    void OnPoints(int points, PointsKind kind) {
        got.push_back("points " + std::to_string(points) + " " + std::to_string(static_cast<int>(kind)));
    }
    void OnTheme(const std::shared_ptr<Theme>& theme) { got.push_back("theme " + (theme ? theme->colour : "-")); }
    // The event carries a handle while this takes a plain pointer, so the binding has to convert
    // it.
    void OnObject(GameObject* g) { got.push_back("object " + (g ? g->name() : "-")); }
    void OnCount(int n) { got.push_back("count " + std::to_string(n)); }
};
// A binding names its method by these strings. OnMove and OnMoveLoose can both listen to
// moveStarted although their parameters differ.
PA_DEFINE_TYPE(Listener, "EvListener", "eventtest.Listener") {
    b.Method("OnMove", &Listener::OnMove);
    b.Method("OnMoveLoose", &Listener::OnMoveLoose);
    b.Method("OnPoints", &Listener::OnPoints);
    b.Method("OnTheme", &Listener::OnTheme);
    b.Method("OnObject", &Listener::OnObject);
    b.Method("OnCount", &Listener::OnCount);
}

}  // namespace eventtest

namespace {

using namespace eventtest;

class EventArgsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterType<Tile>();
        RegisterType<Mover>();
        RegisterType<Listener>();
        // The path is the one the test later gives to Resources::Load.
        h.scenes().AddData("Themes/Night", R"({"colour": "navy"})");
        // Builds the JSON list for one binding to the EvListener on object 2. With "dynamic" true
        // the method gets the event's own arguments and not a constant from the file.
        auto bind = [](const char* method) {
            return std::string(R"([{"target": {"ref": 2, "component": "EvListener"}, "method": ")") + method +
                   R"(", "dynamic": true}])";
        };
        // Object 1 refers to object 2 before that one appears in the list, so references cannot
        // depend on file order. The counted event has two bindings to the same method, first with
        // the constant 7 and then dynamic.
        h.AddScene("Wired", std::string(R"({"objects": [
          {"id": 1, "name": "M", "components": [{"type": "EvMover", "fields": {
             "moveStarted": [{"target": {"ref": 2, "component": "EvListener"}, "method": "OnMove", "dynamic": true},
                             {"target": {"ref": 2, "component": "EvListener"}, "method": "OnMoveLoose", "dynamic": true}],
             "pointsChanged": )") + bind("OnPoints") + R"(,
             "themeLoaded": )" + bind("OnTheme") + R"(,
             "picked": )" + bind("OnObject") + R"(,
             "counted": [{"target": {"ref": 2, "component": "EvListener"}, "method": "OnCount", "arg": 7},
                         {"target": {"ref": 2, "component": "EvListener"}, "method": "OnCount", "dynamic": true}]}}]},
          {"id": 2, "name": "L", "components": [{"type": "EvListener"}]},
          {"name": "A", "components": [{"type": "EvTile"}]},
          {"name": "B", "components": [{"type": "EvTile"}]}]})");
        // Comes after the types and the asset are set up, since the scene names those types. An
        // ASSERT stops here, before the lookups below would follow a null object.
        ASSERT_TRUE(h.LoadScene("Wired"));
        mover = h.world().Find("M")->GetComponent<Mover>();
        listener = h.world().Find("L")->GetComponent<Listener>();
        a = h.world().Find("A")->GetComponent<Tile>();
        b = h.world().Find("B")->GetComponent<Tile>();
    }
    engine::testing::Harness h;
    Mover* mover = nullptr;
    Listener* listener = nullptr;
    Tile* a = nullptr;
    Tile* b = nullptr;
};

TEST_F(EventArgsTest, ABoundListenerReceivesAllThreeArgumentsObjectsIncluded) {
    mover->moveStarted.Invoke(a, b, Dir::Left);
    // Left is the third value of Dir and so prints as 2. Both bindings run, in the order they have
    // in the file.
    EXPECT_EQ(listener->got, (std::vector<std::string>{"move A>B 2", "loose A>B 2"}));
}

TEST_F(EventArgsTest, TwoArgumentsEnumsDataAssetsAndHandlesArrive) {
    mover->pointsChanged.Invoke(12, PointsKind::Combo);
    mover->themeLoaded.Invoke(Resources::Load<Theme>("Themes/Night"));
    // A null asset still reaches the listener, which writes "theme -".
    mover->themeLoaded.Invoke(nullptr);
    mover->picked.Invoke(Handle<GameObject>(b->gameObject()));
    EXPECT_EQ(listener->got,
              (std::vector<std::string>{"points 12 1", "theme navy", "theme -", "object B"}));
}

TEST_F(EventArgsTest, ConstantsStillWinOverTheEventsOwnArgumentAndRunTimeListenersFollow) {
    int seen = 0;
    mover->counted.AddListener([&](int n) { seen = n; });
    mover->counted.Invoke(3);
    // The constant binding ignores the 3 that was passed and reports 7; the dynamic one reports 3.
    // The listener added in code writes to seen, so it adds no line here.
    EXPECT_EQ(listener->got, (std::vector<std::string>{"count 7", "count 3"}));
    EXPECT_EQ(seen, 3);
}

TEST_F(EventArgsTest, ACopyBindsToTheCopiedListener) {
    GameObject* root = h.world().CreateObject("Root");
    // Both objects go under one root so that a single copy takes in the mover and its listener
    // together.
    h.world().SetParent(mover->gameObject(), root, true);
    h.world().SetParent(listener->gameObject(), root, true);
    GameObject* copy = Instantiate(root);
    auto* copiedMover = copy->transform()->Find("M")->gameObject()->GetComponent<Mover>();
    auto* copiedListener = copy->transform()->Find("L")->gameObject()->GetComponent<Listener>();
    copiedMover->pointsChanged.Invoke(1, PointsKind::Fever);
    // The original listener stays empty, so the copied binding points at the copy beside it and
    // not back at the object it was made from.
    EXPECT_TRUE(listener->got.empty());
    EXPECT_EQ(copiedListener->got, (std::vector<std::string>{"points 1 2"}));
}

}  // namespace
