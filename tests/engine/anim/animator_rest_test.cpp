// Animators at rest are passed over: every scripted run here is played twice,
// with the pass-over on and off, and must give the same world frame by frame,
// down to the bits: states and times, parameters, the animated transforms and
// flags, the root deltas, events and behaviour calls.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "anim_probe.h"
#include "engine/anim/animator.h"
#include "engine/anim/controller_json.h"
#include "engine/anim/install.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/testing/harness.h"

using namespace engine;
using namespace animtest;

namespace {

// Counts its updates and says so now and then.
class Counter : public StateMachineBehaviour {
  public:
    void OnStateUpdate(Animator&, const AnimatorStateInfo& s, int) override {
        // The message depends on the running count, so a single update missed by the pass-over
        // would move "update:A:10" to a later frame and the snapshots would differ.
        if (++updates % 10 == 0) Receive("update:" + s.name + ":" + std::to_string(updates));
    }
    int updates = 0;
};

// Takes the root motion itself.
class MoveTaker : public Component {
    PA_TYPE(MoveTaker, Component)
  public:
    // Records the call and leaves the transform alone, so a frame on which the handler is not
    // called lacks its "move" in the snapshot.
    void OnAnimatorMove() { Receive("move"); }
};
PA_DEFINE_TYPE(MoveTaker, "MoveTaker", "animtest.MoveTaker") {
    b.Method("OnAnimatorMove", &MoveTaker::OnAnimatorMove);
}

// An animated object "Hero" with a child "Panel"; both carry a Gauge (for
// an enabled channel) and the root an EventLog (for events).
struct Rig {
    engine::testing::Harness& h;
    Animator* a;
    GameObject* hero;
    // A script may destroy this object. The pointer must not be used after that, which is why
    // Snapshot receives the panel and its Gauge as handles.
    GameObject* panel;
};

// One scripted run: a controller, a number of frames and the changes made along the way. Play runs
// it twice, so the script must depend on nothing but the rig and the frame number.
struct Case {
    const char* name;
    const char* controller;
    int frames;
    std::function<void(Rig&, int frame)> script;  // before each frame
    // Guards against a comparison that passes because nothing was skipped. It is 0 for the
    // controller that keeps moving.
    int minRested;  // evaluations passed over with the pass-over on, at least
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::string Bits(float v) {
    uint32_t u;
    std::memcpy(&u, &v, sizeof u);
    std::ostringstream s;
    s << std::hex << u;
    return s.str();
}
std::string Bits(Vector3 v) { return Bits(v.x) + "," + Bits(v.y) + "," + Bits(v.z); }
std::string Bits(Quaternion q) {
    return Bits(q.x) + "," + Bits(q.y) + "," + Bits(q.z) + "," + Bits(q.w);
}

// The world position is included beside the local values, so a stale one would show. The final c
// or - is the changed flag, which tells a write of equal values from no write.
std::string Describe(Transform* t) {
    if (!t) return "gone";
    return Bits(t->localPosition()) + "|" + Bits(t->localRotation()) + "|" +
           Bits(t->localScale()) + "|" + Bits(t->position()) + (t->hasChanged() ? "|c" : "|-");
}

// Everything the animator decides, as it stands after a frame.
std::string Snapshot(Rig& r, Handle<GameObject> panel, Handle<Gauge> gauge) {
    // The whole frame goes into one line of text, so that a mismatch prints both states side by
    // side. Anything the pass-over could get wrong has to be written here, or the comparison
    // cannot see it.
    std::ostringstream s;
    Animator* a = r.a;
    for (int l = 0; l < a->layerCount(); ++l) {
        AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(l);
        // The time is compared by its bits, so a resting animator must arrive at exactly the time
        // that frame-by-frame evaluation gives, with the same rounding.
        s << info.name << "@" << Bits(info.normalizedTime) << "x" << Bits(info.speedMultiplier)
          << "w" << Bits(a->GetLayerWeight(l)) << " ";
    }
    for (const auto& p : a->parameters()) {
        switch (p.type) {
            case AnimatorControllerParameterType::Float:
                s << p.name << "=" << Bits(a->GetFloat(p.name)) << " ";
                break;
            case AnimatorControllerParameterType::Int:
                s << p.name << "=" << a->GetInteger(p.name) << " ";
                break;
            // Bools and triggers both come here, so the line also covers whether a trigger is
            // still waiting or has been taken.
            default:
                s << p.name << "=" << a->GetBool(p.name) << " ";
        }
    }
    s << "hero " << Describe(r.hero->transform()) << " active " << r.hero->activeSelf();
    // The handle gives null once the panel has been destroyed, and the line then reads "gone" with
    // active 0.
    GameObject* pg = panel.Get();
    s << " panel " << (pg ? Describe(pg->transform()) : "gone") << " active "
      << (pg && pg->activeSelf());
    // The Gauge has its own handle because a script destroys it while the panel lives on.
    Gauge* g = gauge.Get();
    s << " gauge " << (g ? (g->enabled() ? "on" : "off") : "gone");
    // The deltas are recorded whether or not root motion is applied, so a delta left over from an
    // earlier frame is noticed too.
    s << " delta " << Bits(a->deltaPosition()) << "|" << Bits(a->deltaRotation());
    s << " events";
    for (const std::string& e : Received()) s << " " << e;
    // Emptied after each snapshot, so a line holds just the events since the one before, including
    // those from updates a script makes by hand. ReceivedFrames is left alone here; the position
    // of the snapshot gives the frame.
    Received().clear();
    return s.str();
}

// The result of one run: frames[f] is the snapshot taken after step f, and rested counts the steps
// whose evaluation was passed over.
struct Outcome {
    std::vector<std::string> frames;
    int rested = 0;
};

// Runs a case from start to end in a new world with the pass-over on or off. The switch and the
// event lists are static and outlive the world, so they are set up before it is built.
Outcome Play(const Case& c, bool restSkip) {
    Animator::set_restSkip(restSkip);
    Received().clear();
    ReceivedFrames().clear();
    Outcome out;
    {
        // The inner block destroys the world before the switch is put back below, so the whole
        // life of the animator falls under one setting.
        engine::testing::Harness h;
        InstallAnim(h.world());
        GameObject* hero = h.world().CreateObject("Hero");
        // The panel is a child of the hero because the curves name it by the path "Panel", taken
        // from the object that carries the Animator.
        GameObject* panel = h.world().CreateObject("Panel", hero);
        hero->AddComponent<EventLog>();
        // The Gauge sits on the panel, where the curve on its enabled flag looks for it; the
        // EventLog sits on the hero beside the Animator.
        panel->AddComponent<Gauge>();
        auto* a = hero->AddComponent<Animator>();
        a->set_runtimeAnimatorController(ParseController(c.controller, c.name));
        Rig rig{h, a, hero, panel};
        Handle<GameObject> panelHandle(panel);
        Handle<Gauge> gauge(panel->GetComponent<Gauge>());
        for (int f = 0; f < c.frames; ++f) {
            // The script goes first, so a change made at frame f is seen by the evaluation in that
            // same step and shows in snapshot f.
            c.script(rig, f);
            h.Step();
            if (a->restedLastEvaluation()) ++out.rested;
            out.frames.push_back(Snapshot(rig, panelHandle, gauge));
        }
        // The log must be empty in the run with the pass-over on; in the other run the second half
        // of the condition holds regardless. The message quotes the first entry.
        EXPECT_TRUE(h.logs().empty() || !restSkip)
            << c.name << ": " << (h.logs().empty() ? "" : h.logs().front().message);
    }
    // Restores the setting for the tests that follow in the same process. The one-bit test at the
    // end expects animators to rest and does not set the switch itself.
    Animator::set_restSkip(true);
    return out;
}

class AnimatorRest : public ::testing::TestWithParam<Case> {
  protected:
    // Runs once before the first case. "Counter" is the name under which the behaviour controller
    // asks for its behaviour, so it must be registered before that controller is used.
    static void SetUpTestSuite() {
        RegisterProbeTypes();
        RegisterType<MoveTaker>();
        StateMachineBehaviours::Register<Counter>("Counter");
    }
};

// Plays the case in full and with resting animators passed over, then compares the snapshots in
// frame order.
TEST_P(AnimatorRest, PassingOverAtRestChangesNothing) {
    const Case& c = GetParam();
    Outcome full = Play(c, false);
    Outcome skipping = Play(c, true);
    // Shows that the switch really turns the pass-over off. Without this, two skipping runs could
    // agree with each other and prove nothing.
    EXPECT_EQ(full.rested, 0);
    EXPECT_GE(skipping.rested, c.minRested);
    // The loop indexes both lists by the same f, so unequal lengths must stop the test here.
    ASSERT_EQ(full.frames.size(), skipping.frames.size());
    // The assertion ends the test at the first differing frame, the one that points to the cause;
    // later differences may merely follow from it.
    for (size_t f = 0; f < full.frames.size(); ++f)
        ASSERT_EQ(skipping.frames[f], full.frames[f]) << "frame " << f;
}

// A pop-up: a bool opens it; the panel's flag and scale are animated.
const char* kPopup = R"({
  "parameters": [{"name": "isOpen", "type": "bool"}],
  "clips": [
    {"name": "Closed", "length": 0.1, "curves": [
      {"path": "Panel", "type": "GameObject", "property": "active", "keys": [[0, 0]]}]},
    {"name": "Open", "length": 0.2, "curves": [
      {"path": "Panel", "type": "GameObject", "property": "active", "keys": [[0, 1]]},
      {"path": "Panel", "type": "Transform", "property": "localScale.x", "keys": [[0, 0.8], [0.12, 1.05], [0.2, 1]]},
      {"path": "Panel", "type": "Transform", "property": "localScale.y", "keys": [[0, 0.8], [0.12, 1.05], [0.2, 1]]}]}],
  "layers": [{"name": "Base", "defaultState": "Closed", "states": [
    {"name": "Closed", "clip": "Closed",
     "transitions": [{"to": "Open", "conditions": [{"parameter": "isOpen", "mode": "if"}]}]},
    {"name": "Open", "clip": "Open",
     "transitions": [{"to": "Closed", "conditions": [{"parameter": "isOpen", "mode": "ifNot"}]}]}]}]
})";

// A ball: a trigger and an int pick the state through any-state
// transitions; one state loops, one has events and holds past its end.
const char* kBall = R"({
  "parameters": [{"name": "state", "type": "int"}, {"name": "isOrigin", "type": "trigger"},
                 {"name": "pace", "type": "float", "default": 1}],
  "clips": [
    {"name": "Hidden", "length": 0.1, "curves": [
      {"type": "Transform", "property": "localScale.x", "keys": [[0, 0]]},
      {"type": "Transform", "property": "localScale.y", "keys": [[0, 0]]}]},
    {"name": "Origin", "length": 0.2, "curves": [
      {"type": "Transform", "property": "localScale.x", "keys": [[0, 0], [0.2, 0.35]]},
      {"type": "Transform", "property": "localScale.y", "keys": [[0, 0], [0.2, 0.35]]}]},
    {"name": "Stay", "length": 0.1, "curves": [
      {"type": "Transform", "property": "localScale.x", "keys": [[0, 1]]},
      {"type": "Transform", "property": "localScale.y", "keys": [[0, 1]]}]},
    {"name": "Selected", "length": 0.5, "wrapMode": "loop", "curves": [
      {"type": "Transform", "property": "localScale.x", "keys": [[0, 1], [0.25, 0.82], [0.5, 1]]}]},
    {"name": "Glow", "length": 0.4, "wrapMode": "loop", "curves": [
      {"type": "Transform", "property": "localScale.x", "keys": [[0, 2]]}],
     "events": [{"time": 0.1, "function": "Ping"}]},
    {"name": "Destroy", "length": 0.3, "curves": [
      {"type": "Transform", "property": "localScale.x", "keys": [[0, 1], [0.1, 1.3], [0.3, 0]]}],
     "events": [{"time": 0.05, "function": "Count", "int": 5}, {"time": 0.3, "function": "Ping"}]}],
  "layers": [{"name": "Base", "defaultState": "Hidden", "states": [
    {"name": "Hidden", "clip": "Hidden"}, {"name": "Origin", "clip": "Origin"},
    {"name": "Stay", "clip": "Stay"}, {"name": "Selected", "clip": "Selected"},
    {"name": "Glow", "clip": "Glow"}, {"name": "Destroy", "clip": "Destroy", "speedParameter": "pace"}],
   "anyStateTransitions": [
    {"to": "Origin", "conditions": [{"parameter": "isOrigin", "mode": "if"}]},
    {"to": "Stay", "conditions": [{"parameter": "state", "mode": "equals", "threshold": 3}]},
    {"to": "Selected", "conditions": [{"parameter": "state", "mode": "equals", "threshold": 4}]},
    {"to": "Glow", "conditions": [{"parameter": "state", "mode": "equals", "threshold": 6}]},
    {"to": "Destroy", "conditions": [{"parameter": "state", "mode": "equals", "threshold": 5}]}]}]
})";

// Exit times: A holds a constant pose (at a speed parameter's pace) and
// leaves for B at time 2 once Go is set, for C at time 4 once T is set.
const char* kExit = R"({
  "parameters": [{"name": "Go", "type": "bool"}, {"name": "T", "type": "trigger"},
                 {"name": "Speed", "type": "float", "default": 1}],
  "clips": [
    {"name": "Hold", "length": 0.5, "curves": [
      {"path": "Panel", "type": "Transform", "property": "localPosition.x", "keys": [[0, 3]]}]},
    {"name": "Far", "length": 1, "wrapMode": "loop", "curves": [
      {"path": "Panel", "type": "Transform", "property": "localPosition.x", "keys": [[0, 5]]}],
     "events": [{"time": 0.5, "function": "Ping"}]}],
  "layers": [{"name": "Base", "defaultState": "A", "states": [
    {"name": "A", "clip": "Hold", "speedParameter": "Speed", "transitions": [
      {"to": "B", "hasExitTime": true, "exitTime": 2, "conditions": [{"parameter": "Go", "mode": "if"}]},
      {"to": "C", "hasExitTime": true, "exitTime": 4, "conditions": [{"parameter": "T", "mode": "if"}]}]},
    {"name": "B", "clip": "Far", "transitions": [
      {"to": "A", "hasExitTime": true, "exitTime": 1.5, "conditions": [{"parameter": "Go", "mode": "ifNot"}]}]},
    {"name": "C", "transitions": [{"to": "A", "hasExitTime": true, "exitTime": 0.5}]}]}]
})";

// A state with a behaviour is never at rest; the one after it is.
const char* kBehaviour = R"({
  "parameters": [{"name": "Go", "type": "trigger"}],
  "clips": [{"name": "Still", "length": 0.5, "curves": [
    {"path": "Panel", "type": "Transform", "property": "localScale.z", "keys": [[0, 2]]}]}],
  "layers": [{"name": "Base", "defaultState": "A", "states": [
    {"name": "A", "clip": "Still", "behaviours": ["Counter"],
     "transitions": [{"to": "B", "conditions": [{"parameter": "Go"}], "duration": 0.2}]},
    {"name": "B", "clip": "Still"}]}]
})";

// Two layers over one channel, an Euler angle and an enabled flag.
const char* kLayers = R"({
  "clips": [
    {"name": "Low", "length": 0.5, "curves": [
      {"path": "Panel", "type": "Transform", "property": "localScale.x", "keys": [[0, 1]]},
      {"type": "Transform", "property": "localEulerAngles.z", "keys": [[0, 30]]},
      {"path": "Panel", "type": "Gauge", "property": "enabled", "keys": [[0, 0]]}]},
    {"name": "High", "length": 0.5, "wrapMode": "loop", "curves": [
      {"path": "Panel", "type": "Transform", "property": "localScale.x", "keys": [[0, 3]]}]}],
  "layers": [
    {"name": "Base", "defaultState": "S", "states": [{"name": "S", "clip": "Low"}]},
    {"name": "Top", "weight": 0.5, "defaultState": "S", "states": [{"name": "S", "clip": "High"}]}]
})";

// Root motion: a step moves the root, the stand does not.
const char* kRoot = R"({
  "parameters": [{"name": "Go", "type": "trigger"}],
  "clips": [
    {"name": "Stand", "length": 0.5, "curves": [
      {"type": "Transform", "property": "localScale.y", "keys": [[0, 1]]}]},
    {"name": "Step", "length": 0.5, "curves": [
      {"type": "Animator", "property": "RootT.x", "keys": [[0, 0], [0.5, 1]]},
      {"type": "Transform", "property": "localScale.y", "keys": [[0, 1]]}]}],
  "layers": [{"name": "Base", "defaultState": "Stand", "states": [
    {"name": "Stand", "clip": "Stand",
     "transitions": [{"to": "Step", "conditions": [{"parameter": "Go"}]}]},
    {"name": "Step", "clip": "Step", "transitions": [{"to": "Stand", "hasExitTime": true, "exitTime": 1.5}]}]}]
})";

// Three layers that never come to rest (a loop of moving keys): a float
// that no transition reads moves every frame while the others choose the
// states, through exit times, a trigger two layers read (a later layer
// taking it lets an earlier one go) and any-state transitions on an int.
const char* kBusyLayers = R"({
  "parameters": [{"name": "Drift", "type": "float"}, {"name": "Climb", "type": "bool"},
                 {"name": "Dance", "type": "int"}, {"name": "Done", "type": "trigger"}],
  "clips": [
    {"name": "Run", "length": 0.5, "wrapMode": "loop", "curves": [
      {"path": "Panel", "type": "Transform", "property": "localPosition.y", "keys": [[0, 0], [0.25, 1], [0.5, 0]]}]},
    {"name": "Still", "length": 0.4, "curves": [
      {"path": "Panel", "type": "Transform", "property": "localScale.z", "keys": [[0, 1]]}]},
    {"name": "Over", "length": 0.3, "curves": [
      {"path": "Panel", "type": "Transform", "property": "localScale.z", "keys": [[0, 1], [0.3, 2]]}]}],
  "layers": [
    {"name": "Base", "defaultState": "Run", "states": [
      {"name": "Run", "clip": "Run",
       "transitions": [{"to": "Stop", "conditions": [{"parameter": "Done", "mode": "if"}]}]},
      {"name": "Stop", "clip": "Still"}]},
    {"name": "Climb", "weight": 0.5, "defaultState": "Wait", "states": [
      {"name": "Wait", "clip": "Still", "transitions": [
        {"to": "Over", "conditions": [{"parameter": "Climb", "mode": "if"}]},
        {"to": "End", "conditions": [{"parameter": "Dance", "mode": "equals", "threshold": 7},
                                     {"parameter": "Done", "mode": "ifNot"}]}]},
      {"name": "Over", "clip": "Over", "transitions": [
        {"to": "Wait", "hasExitTime": true, "exitTime": 1, "conditions": [{"parameter": "Climb", "mode": "ifNot"}]},
        {"to": "End", "hasExitTime": true, "exitTime": 3}]},
      {"name": "End", "clip": "Still", "transitions": [
        {"to": "Wait", "hasExitTime": true, "exitTime": 0.5, "conditions": [{"parameter": "Done", "mode": "if"}]}]}]},
    {"name": "Dance", "defaultState": "Still", "states": [
      {"name": "Still", "clip": "Still"}, {"name": "Jig", "clip": "Run"}],
     "anyStateTransitions": [
      {"to": "Jig", "conditions": [{"parameter": "Dance", "mode": "greater", "threshold": 0},
                                   {"parameter": "Dance", "mode": "less", "threshold": 3}]},
      {"to": "Still", "duration": 0.1, "conditions": [{"parameter": "Dance", "mode": "less", "threshold": 1}]},
      {"to": "Jig", "conditions": [{"parameter": "Done", "mode": "if"},
                                   {"parameter": "Dance", "mode": "equals", "threshold": 7}]}]}]
})";

// Reads the rig's raw pointer, so a script may call it just while the panel exists.
Transform* PanelOf(Rig& r) { return r.panel->transform(); }

// The frame numbers are chosen against the clip lengths at 60 frames a second: a 0.2 s clip takes
// 12 frames. Moving a number or changing a length can make a write land in a different state than
// the one it is there to test.
const Case kCases[] = {
    {"parameters and outside writes", kPopup, 140,
     [](Rig& r, int f) {
         Animator* a = r.a;
         // The opening clip lasts 0.2 s, so the panel's scale stops moving about 12 frames later,
         // and the outside writes from frame 70 on meet a settled pose.
         if (f == 10) a->SetBool("isOpen", true);
         // The second write finds the bool already false and must make no difference to the
         // outcome.
         if (f == 40 || f == 41) a->SetBool("isOpen", false);
         if (f == 60) a->SetBool("isOpen", true);
         if (f == 70) r.panel->SetActive(false);               // undone by the animator
         // The open clip has curves for x and y alone, whose last keys are 1; z is given 1 here.
         if (f == 80) PanelOf(r)->set_localScale({2, 2, 1});   // undone too
         if (f == 90) PanelOf(r)->set_localScale(PanelOf(r)->localScale());  // the same bits
         if (f == 95) {  // a write of the same values marks them changed again
             // No curve here drives the hero's own transform, while the open clip drives the
             // panel's scale. Clearing both flags lets the snapshots show which of the two is
             // marked again.
             PanelOf(r)->set_hasChanged(false);
             r.hero->transform()->set_hasChanged(false);
         }
         // Inactive for frames 100 to 104. The state is not kept, unlike in the layers case, so
         // the bool is set again at frame 110 to reopen the panel.
         if (f == 100) r.hero->SetActive(false);  // resets the animator
         if (f == 105) r.hero->SetActive(true);
         if (f == 110) a->SetBool("isOpen", true);
         if (f == 120) {
             // Evaluations made by hand between frames, one without any time passing and one of
             // 0.1 s, come on top of the step that follows in this frame.
             a->Update(0);
             a->Update(0.1f);
         }
         if (f == 125) a->applyRootMotion = true;
         if (f == 130) {  // a zero root delta through a NaN turn moves the object
             float nan = std::numeric_limits<float>::quiet_NaN();
             // Zero times NaN is NaN, so turning a zero delta by this rotation makes the position
             // NaN. Taking a zero delta to mean no movement would keep the old position and break
             // the match.
             r.hero->transform()->set_localRotation({0, nan, 0, 1});
         }
     },
     60},
    {"triggers, ints, loops and events", kBall, 200,
     [](Rig& r, int f) {
         Animator* a = r.a;
         if (f == 5) a->SetTrigger("isOrigin");
         if (f == 20) a->SetInteger("state", 3);
         // This clip moves x between 1 and 0.82 over a 0.5 s loop, and the 20 frames until the
         // next change cover two thirds of a cycle.
         if (f == 40) a->SetInteger("state", 4);
         if (f == 60) a->SetInteger("state", 3);
         if (f == 70) a->SetInteger("state", 3);  // no change
         // The int is still 3, so after the trigger has led to Origin the condition for Stay holds
         // again. The reset one frame later comes after an evaluation has had the chance to take
         // the trigger.
         if (f == 80) a->SetTrigger("isOrigin");
         if (f == 81) a->ResetTrigger("isOrigin");
         // The pose is constant, but Ping is due at 0.1 s of each 0.4 s cycle, so about 6 frames
         // in and then 24 frames apart. An unchanging pose alone is not enough to pass a frame
         // over.
         if (f == 100) a->SetInteger("state", 6);  // a still loop with an event
         if (f == 130) a->SetInteger("state", 5);  // events, then held at the end
         // The clip playing now drives x alone and holds its last key, 0. Whatever becomes of y
         // and z must be the same in both runs.
         if (f == 150) r.hero->transform()->set_localScale({4, 4, 4});
         // The state has run about 30 frames, 0.5 s, in a clip of 0.3 s. Going backwards it needs
         // about 12 frames to reach the end and then moves the pose again, so the time must have
         // been kept exactly during the rest.
         if (f == 160) a->SetFloat("pace", -1);  // back from past the end into the clip
     },
     60},
    {"exit times and the speed parameter", kExit, 330,
     [](Rig& r, int f) {
         Animator* a = r.a;
         // Go is set long before it can act: exit time 2 of a 0.5 s clip is 1 s, about frame 60.
         // The constant pose may rest until then, but the crossing must not be missed.
         if (f == 5) a->SetBool("Go", true);
         // B was entered near frame 60 and leaves at exit time 1.5 of its 1 s clip, about 90
         // frames later, so this write also waits, until about frame 150.
         if (f == 100) a->SetBool("Go", false);
         if (f == 160) a->SetTrigger("T");
         // With speed 0 the state's time stands still, so the exit time that the waiting trigger
         // needs comes no nearer.
         if (f == 170) a->SetFloat("Speed", 0);
         // One length of the clip now takes 15 frames instead of 30. An exit worked out at the old
         // pace would come at the wrong frame.
         if (f == 200) a->SetFloat("Speed", 2);
         if (f == 260) a->SetFloat("Speed", -1);
         // A NaN speed makes any time it advances NaN, and ordered comparisons with NaN are false.
         // Both runs must still end up in the same branch.
         if (f == 290) a->SetFloat("Speed", std::numeric_limits<float>::quiet_NaN());
     },
     150},
    {"behaviours and cross-fades", kBehaviour, 90,
     [](Rig& r, int f) {
         // The first 40 frames cannot rest because of the behaviour, and the cross-fade of 0.2 s
         // takes about 12 more. That leaves about 38 of the 90 frames for B, enough for the 30
         // required.
         if (f == 40) r.a->SetTrigger("Go");
     },
     30},
    {"layers, weights and re-enabling", kLayers, 150,
     [](Rig& r, int f) {
         Animator* a = r.a;
         // The base layer keys the panel's x scale at 1 and the top layer at 3, so a new weight
         // asks for a new pose although no state, key or parameter has changed.
         if (f == 20) a->SetLayerWeight(1, 1);
         if (f == 40) a->SetLayerWeight(1, 0);
         if (f == 60) a->SetLayerWeight(1, 0.25f);
         if (f == 70) r.panel->GetComponent<Gauge>()->set_enabled(true);  // undone
         // Set before the animator is disabled at frame 80, so this case covers coming back with
         // the state kept.
         if (f == 75) a->keepAnimatorStateOnDisable = true;
         if (f == 80) a->set_enabled(false);
         // Written while the animator is off. The evaluation after re-enabling has to notice that
         // x no longer holds what was written last, even though the state itself was kept.
         if (f == 85) PanelOf(r)->set_localScale({7, 7, 7});
         if (f == 90) a->set_enabled(true);
         // Takes away the target of the enabled curve while the other curves keep theirs, so a
         // remembered pointer to it must not be used again.
         if (f == 100) r.h.world().Destroy(r.panel->GetComponent<Gauge>());
         if (f == 110) r.hero->transform()->set_localEulerAngles({0, 0, 31});
         // Removes the object behind the remaining panel curves, which leaves the hero's Euler
         // angle as the one channel with a target. The script does not touch the panel after this.
         if (f == 120) r.h.world().Destroy(r.panel);
         if (f == 130) r.h.world().SetTimeScale(0);
         // The time scale is still 0 here. The animator stands still for five frames and then runs
         // on unscaled time for five more, before the scale returns to 1.
         if (f == 135) a->updateMode = AnimatorUpdateMode::UnscaledTime;
         if (f == 140) r.h.world().SetTimeScale(1);
     },
     60},
    {"root motion", kRoot, 200,
     [](Rig& r, int f) {
         Animator* a = r.a;
         if (f == 0) a->applyRootMotion = true;
         // The step moves the root from 0 to 1 over 0.5 s, 30 frames, but leaves at exit time 1.5,
         // 45 frames in. The last 15 frames therefore hold the final key with no further movement.
         if (f == 10) a->SetTrigger("Go");
         // Added while the hero has long been standing, so an animator at rest has to notice a
         // handler that was not there when it came to rest.
         if (f == 80) r.hero->AddComponent<MoveTaker>();
         // Removed before the second step at frame 110, so that movement no longer has a handler
         // to go to.
         if (f == 100) r.h.world().Destroy(r.hero->GetComponent<MoveTaker>());
         if (f == 110) a->SetTrigger("Go");
         if (f == 170) a->applyRootMotion = false;
         if (f == 180) {
             float nan = std::numeric_limits<float>::quiet_NaN();
             // The rotation is spoilt while root motion is off, and the switch follows in the same
             // frame. The popup case has the opposite order, with root motion already on.
             r.hero->transform()->set_localRotation({nan, 0, 0, 1});
             a->applyRootMotion = true;
         }
     },
     60},
    {"transition checks while other parameters move", kBusyLayers, 260,
     [](Rig& r, int f) {
         Animator* a = r.a;
         // Changes a parameter on nearly every frame, so checks cannot be skipped merely because
         // no parameter was written; they may be skipped where no condition reads the one that
         // was.
         a->SetFloat("Drift", static_cast<float>(f) * 0.01f);
         if (f == 10) a->SetBool("Climb", true);
         // The clip lasts 0.3 s and Over was entered at frame 10, so exit time 1 comes near frame
         // 28 and this write takes effect about eight frames late.
         if (f == 20) a->SetBool("Climb", false);  // leaves once the exit time comes
         // With the bool left true, the way back to Wait stays shut and exit time 3 applies: 0.9
         // s, so about frame 94.
         if (f == 40) a->SetBool("Climb", true);   // on to the end at its exit time
         // That exit falls between this line and the weight's return at frame 100, so a layer
         // without weight must still advance its state.
         if (f == 60) a->SetLayerWeight(1, 0);     // the base layer alone makes the pose
         if (f == 100) a->SetLayerWeight(1, 0.5f);
         // End is past its exit time and waits for the same trigger, but the base layer comes
         // first and uses it up.
         if (f == 120) a->SetTrigger("Done");      // the base layer takes it
         // Keeps Wait from going straight on to Over when the next trigger brings the layer back
         // there.
         if (f == 130) a->SetBool("Climb", false);
         // The base layer is in Stop, which has no transitions, so the trigger gets past it this
         // time.
         if (f == 140) a->SetTrigger("Done");      // now the climb layer does
         if (f == 150) a->SetInteger("Dance", 2);
         // 5 is neither below 3 nor below 1, so no any-state condition holds and the dance layer
         // stays in Jig.
         if (f == 170) a->SetInteger("Dance", 5);
         if (f == 180) a->SetInteger("Dance", 0);
         if (f == 190) {  // the dance layer takes it: the climb layer goes next frame
             a->SetInteger("Dance", 7);
             // Wait needs 7 together with an unset Done, so having both set in one step blocks it
             // for that frame.
             a->SetTrigger("Done");
         }
         // Jumps by name, with no condition involved, so anything remembered about the previous
         // state's transitions must be dropped.
         if (f == 200) a->Play("Over", 1);
         if (f == 205) a->SetBool("Climb", false);
         if (f == 210) a->SetLayerWeight(1, 1);
         if (f == 220) r.hero->SetActive(false);
         if (f == 222) r.hero->SetActive(true);
         // The deactivation at frame 220 put the base layer back in Run, so it can take the
         // trigger a second time.
         if (f == 230) a->SetTrigger("Done");
         if (f == 240) a->SetBool("Climb", true);
     },
     0},
};

// GoogleTest accepts letters, digits and underscores in these names and needs them unique, so
// spaces and punctuation are dropped: "root motion" becomes "rootmotion".
INSTANTIATE_TEST_SUITE_P(Runs, AnimatorRest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string n;
                             // The cast matters because isalnum is undefined for negative values,
                             // which a plain char can hold.
                             for (const char* p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) n += *p;
                             return n;
                         });

// The cheap check must see a write it did not make, even of one bit.
TEST(AnimatorRestTargets, AnOutsideWriteOfOneBitIsSeen) {
    // This test stands outside the suite above and does its own registration, so that it can also
    // run alone.
    RegisterProbeTypes();
    engine::testing::Harness h;
    InstallAnim(h.world());
    GameObject* hero = h.world().CreateObject("Hero");
    auto* a = hero->AddComponent<Animator>();
    a->set_runtimeAnimatorController(ParseController(R"({
      "clips": [{"name": "One", "length": 1, "curves": [
        {"type": "Transform", "property": "localScale.x", "keys": [[0, 1]]}]}],
      "layers": [{"name": "Base", "defaultState": "S", "states": [{"name": "S", "clip": "One"}]}]
    })", "one"));
    h.Step(3);  // entered, then a write that changed nothing
    ASSERT_TRUE(a->restedLastEvaluation());
    // The next float above 1 has the bits 3f800001 instead of 3f800000. A comparison with a
    // tolerance would take the two as equal and leave the outside value in place.
    hero->transform()->set_localScale({std::nextafter(1.0f, 2.0f), 1, 1});
    h.Step();
    EXPECT_FALSE(a->restedLastEvaluation());
    EXPECT_EQ(hero->transform()->localScale().x, 1.0f);
    h.Step();  // writes the same bits: at rest again from the next frame
    // The step before changed a value, so this one still has to write and find nothing changed
    // before the animator counts as settled.
    EXPECT_FALSE(a->restedLastEvaluation());
    h.Step();
    EXPECT_TRUE(a->restedLastEvaluation());
}

}  // namespace
