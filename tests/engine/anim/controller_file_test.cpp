// Controllers from content files, and damaged ones: logged, the animator
// does nothing, nothing crashes.
#include <gmock/gmock.h>

#include "anim_fixture.h"
#include "engine/core/transform.h"

using namespace engine;
using namespace animtest;
using ::testing::ElementsAre;

namespace {

class ControllerFiles : public AnimFixture {
  protected:
    // Builds a one-object scene around the given controller path, which is pasted into JSON and so
    // must need no escaping. EventLog is there to receive the clip events. The result is null when
    // no Popup is found, so callers check it first.
    Animator* LoadPopup(const std::string& controller) {
        h.AddScene("Popups", R"({"objects": [{"id": 1, "name": "Popup", "components": [
            {"type": "EventLog"},
            {"type": "Animator", "fields": {"controller": ")" +
                                 controller + R"(", "updateMode": "UnscaledTime"}}]}]})");
        EXPECT_TRUE(h.LoadScene("Popups"));
        GameObject* popup = w.Find("Popup");
        return popup ? popup->GetComponent<Animator>() : nullptr;
    }
};

// A popup has to open and close while the game is paused. UnscaledTime lets the animator advance
// at time scale 0, so both slides finish and send their completion events.
TEST_F(ControllerFiles, SceneAnimatorLoadsItsControllerAndSlidesAtTimeScaleZero) {
    Animator* a = LoadPopup("samples/popup");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isInitialized());
    EXPECT_EQ(a->updateMode, AnimatorUpdateMode::UnscaledTime);
    w.SetTimeScale(0);
    // 20 steps are a third of a second, enough for the slide to end and rest exactly on its final
    // position.
    h.Step(20);
    EXPECT_THAT(Received(), ElementsAre("OpenAnimationComplete"));
    EXPECT_EQ(a->transform()->localPosition().y, 0.0f);
    a->Play("PopupSlideClosed", 0, 0.0f);
    h.Step(20);
    EXPECT_THAT(Received(), ElementsAre("OpenAnimationComplete", "CloseAnimationComplete"));
    EXPECT_EQ(a->transform()->localPosition().y, -400.0f);
}

TEST_F(ControllerFiles, MissingOrRefusedControllerFileIsLoggedAndTheAnimatorIdles) {
    for (const char* path : {"samples/nothing-here", "../escape"}) {
        // Without this, the second path could pass on a message left by the first.
        h.ClearLogs();
        Animator* a = LoadPopup(path);
        ASSERT_NE(a, nullptr) << path;
        EXPECT_FALSE(a->isInitialized()) << path;
        EXPECT_EQ(a->layerCount(), 0);
        // Play and SetTrigger on an animator without a controller must do nothing, as game code
        // may call them before knowing that the load failed.
        a->Play("PopupSlideOpen");
        a->SetTrigger("Go");
        h.Step(5);
        EXPECT_TRUE(Received().empty());
        EXPECT_TRUE(h.Logged(path)) << path;
    }
}

// The texts range from broken JSON to valid JSON of the wrong shape. A layer list in which no
// entry is usable counts as damaged too, so the parser does not return a controller without
// layers.
TEST_F(ControllerFiles, DamagedTextGivesNoControllerAndALogLine) {
    for (const char* text : {"{\"layers\": [", "[1, 2]", "{\"layers\": 3}", "{\"layers\": []}",
                             "{\"layers\": [7, \"x\"]}", ""}) {
        h.ClearLogs();
        EXPECT_EQ(ParseController(text, "broken"), nullptr) << text;
        EXPECT_TRUE(h.Logged("Animator controller broken is damaged")) << text;
    }
    // A bare animator without a controller answers safely.
    GameObject* g = w.CreateObject("Bare");
    auto* a = g->AddComponent<Animator>();
    a->set_runtimeAnimatorController(nullptr);
    EXPECT_FALSE(a->GetBool("x"));
    // With no controller, queries return default values instead of failing.
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    a->Update(0.1f);
    h.Step(2);
}

// Damage is contained record by record. A bad parameter, curve, event or transition is dropped
// with a log line, and what remains must still form a working machine.
TEST_F(ControllerFiles, DamagedRecordsAreSkippedAndTheRestRuns) {
    Animator* a = Animated(R"({
      "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Bad", "type": "colour"}, {"type": "int"}],
      "clips": [{"name": "C", "length": 1, "curves": [{"type": "Gauge", "property": "level", "keys": "no"},
                                                       {"type": "Gauge", "property": "level", "keys": [[0, 5], [1, 5]]}],
                 "events": [{"time": -1, "function": "Ping"}, {"time": 0, "function": "Ping"}]}],
      "layers": [{"name": "Base", "defaultState": "Nope", "states": [
        {"name": "A", "clip": "C", "speedParameter": "Go", "transitions": [
          {"to": "Ghost"},
          {"to": "B", "conditions": [{"parameter": "Missing"}]},
          {"to": "B", "conditions": [{"parameter": "Go", "mode": "greater"}]},
          {"to": "B", "conditions": [{"parameter": "Go"}]}]},
        {"name": "A"},
        {"tag": "nameless"},
        {"name": "B", "clip": "Absent"}]}]
    })");
    EXPECT_TRUE(h.Logged("parameter skipped"));
    EXPECT_TRUE(h.Logged("curve 0 skipped"));
    EXPECT_TRUE(h.Logged("event 0 skipped"));
    EXPECT_TRUE(h.Logged("unknown destination 'Ghost'"));
    EXPECT_TRUE(h.Logged("default state 'Nope' not found"));
    EXPECT_TRUE(h.Logged("state clip 'Absent' not found"));
    // Only Go is left: Bad has an unknown type and the third entry has no name.
    EXPECT_EQ(a->parameters().size(), 1u);
    h.Step();
    // The default state Nope does not exist, so the first state is used. Still being in A also
    // shows that the transitions with faulty conditions were not turned into unconditional ones,
    // which would have fired by now.
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("A"));
    EXPECT_EQ(a->GetComponent<Gauge>()->level, 5.0f);
    // The event at -1 was dropped, so only the one at 0 arrives.
    EXPECT_EQ(Received().size(), 1u);
    a->SetTrigger("Go");
    h.Step();
    // The last transition is the only usable one. B can be entered even though its clip is absent.
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("B"));
}

}  // namespace
