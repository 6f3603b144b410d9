// The animator's state machine: triggers, Play, Update(0), layers,
// behaviours, reset on re-activation and root motion.
#include <gmock/gmock.h>

#include "anim_fixture.h"
#include "engine/core/transform.h"

using namespace engine;
using namespace animtest;
using ::testing::ElementsAre;

namespace {

// Level ramps linearly from 0 to 10 over the 1 s "Run" clip.
const char* kMachine = R"({
  "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Fast", "type": "bool"},
                 {"name": "Lives", "type": "int", "default": 3}],
  "clips": [{"name": "Ramp", "length": 1,
             "curves": [{"type": "Gauge", "property": "level", "keys": [[0, 0, 10, 10], [1, 10, 10, 10]]}],
             "events": [{"time": 0, "function": "Mark", "string": "run-start"}]},
            {"name": "Hold", "length": 1,
             "curves": [{"type": "Gauge", "property": "level", "keys": [[0, 100], [1, 100]]}]}],
  "layers": [
    {"name": "Base", "defaultState": "Idle", "states": [
      {"name": "Idle", "tag": "Rest",
       "transitions": [{"to": "Run", "conditions": [{"parameter": "Go", "mode": "if"}]}]},
      {"name": "Run", "clip": "Ramp", "tag": "Motion"},
      {"name": "Wave", "clip": "Hold"}]},
    {"name": "Upper", "weight": 0, "defaultState": "Idle", "states": [
      {"name": "Idle",
       "transitions": [{"to": "Wave", "conditions": [{"parameter": "Go", "mode": "if"}]}]},
      {"name": "Wave", "clip": "Hold"}]}
  ]
})";

// Each test gets its animator from Animated, which takes controller JSON; the object also carries
// a Gauge that the curves write to. One harness step lasts 1/60 s, so step counts divided by 60
// give seconds. With clips one second long, normalized time equals seconds played.
class AnimatorStates : public AnimFixture {};

// Both layers have an Idle transition conditioned on Go, so they compete for one trigger. Layers
// are evaluated in order and the first transition taken clears the trigger, which leaves nothing
// for Upper.
TEST_F(AnimatorStates, TriggerIsConsumedByExactlyOneTransition) {
    Animator* a = Animated(kMachine);
    // Upper weighs 0 in the controller; full weight rules out the weight as the reason it stays in
    // Idle.
    a->SetLayerWeight(1, 1);
    h.Step();
    a->SetTrigger("Go");
    // A trigger can be read like a bool: true while it waits, false once a transition has taken
    // it.
    EXPECT_TRUE(a->GetBool("Go"));
    h.Step();
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Run"));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(1).IsName("Idle"));  // the base layer took it first
    EXPECT_FALSE(a->GetBool("Go"));
    // More steps show that no leftover trigger reaches Upper on a later frame.
    h.Step(5);
    // IsName matches the layer-qualified form as well as the bare state name.
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(1).IsName("Upper.Idle"));
}

// An exit time holds back the transition, not the trigger. A trigger set too early has to stay
// pending, or the transition would never happen once the exit time is reached.
TEST_F(AnimatorStates, TriggerWaitsUntilAnExitTimeLetsATransitionTakeIt) {
    Animator* a = Animated(R"({
      "parameters": [{"name": "Go", "type": "trigger"}],
      "layers": [{"name": "Base", "defaultState": "A", "states": [
        {"name": "A", "transitions": [{"to": "B", "hasExitTime": true, "exitTime": 0.5,
                                        "conditions": [{"parameter": "Go"}]}]},
        {"name": "B"}]}]
    })");
    a->SetTrigger("Go");
    h.Step(20);  // an empty state runs a one-second cycle: 0.33 < 0.5
    EXPECT_TRUE(a->GetBool("Go"));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("A"));
    // That makes 35 steps, 35/60 = 0.58 of the cycle, which is past the exit time of 0.5.
    h.Step(15);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("B"));
    EXPECT_FALSE(a->GetBool("Go"));
}

// Play only queues the request. The current state and the animated values stay as they were until
// the next evaluation, so code reading them right after Play still sees the old state.
TEST_F(AnimatorStates, PlayAppliesAtTheNextEvaluation) {
    Animator* a = Animated(kMachine);
    auto* gauge = a->GetComponent<Gauge>();
    h.Step();
    a->Play("Run", 0, 0.5f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_EQ(gauge->level, 0.0f);
    h.Step();
    AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Run"));
    EXPECT_TRUE(info.IsTag("Motion"));
    // The state is entered at 0.5 and then advanced by the same step, giving 0.5 + 1/60 = 0.5167.
    // The ramp therefore reads about 5.167, not 5.
    EXPECT_NEAR(info.normalizedTime, 0.5f + 1.0f / 60, 1e-4f);
    EXPECT_NEAR(gauge->level, 10 * info.normalizedTime, 1e-3f);
    EXPECT_TRUE(Received().empty());  // starting at 0.5 crosses no event at 0
}

// Update(0) is the way to apply a queued Play at once: it switches the state and writes the
// sampled values, but adds no time and sends no events.
TEST_F(AnimatorStates, UpdateZeroAppliesAPendingPlayWithoutTimeOrEvents) {
    Animator* a = Animated(kMachine);
    auto* gauge = a->GetComponent<Gauge>();
    a->Play("Run", 0, 0.25f);
    a->Update(0);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Run"));
    // Exact equality is intended, since no time at all may be added to the requested start.
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    EXPECT_NEAR(gauge->level, 2.5f, 1e-4f);
    // An explicit time restarts a state that is already current, here taking it back from 0.25 to
    // 0.
    a->Play("Run", 0, 0.0f);
    a->Update(0);
    EXPECT_EQ(gauge->level, 0.0f);
    EXPECT_TRUE(Received().empty());
    // The start event still fires once time runs.
    h.Step();
    EXPECT_THAT(Received(), ElementsAre("Mark:run-start"));
}

// Without a time argument, Play on the state that is already current changes nothing, so calling
// it every frame does not freeze the clip at its start.
TEST_F(AnimatorStates, PlayWithoutTimeKeepsTheCurrentStateRunning) {
    Animator* a = Animated(kMachine);
    a->Play("Run", 0, 0.0f);
    h.Step(30);
    float before = a->GetCurrentAnimatorStateInfo(0).normalizedTime;
    a->Play("Run");
    h.Step();
    // After 30 steps the time was near 0.5. A restart would have left it at about 1/60, so a
    // larger value proves the state played on.
    EXPECT_GT(a->GetCurrentAnimatorStateInfo(0).normalizedTime, before);
    a->Play("Missing");
    EXPECT_TRUE(h.Logged("state 'Missing' not found"));
}

// An override layer mixes its value over the result of the layers below: lower + (upper - lower) *
// weight. Changing the weight takes effect at the next evaluation, even one of zero length.
TEST_F(AnimatorStates, OverrideLayerBlendsByItsWeight) {
    Animator* a = Animated(kMachine);
    auto* gauge = a->GetComponent<Gauge>();
    a->Play("Wave", 1, 0.0f);
    EXPECT_EQ(a->layerCount(), 2);
    EXPECT_EQ(a->GetLayerWeight(0), 1.0f);
    a->SetLayerWeight(0, 0);  // the first layer always weighs 1
    EXPECT_EQ(a->GetLayerWeight(0), 1.0f);
    h.Step();
    EXPECT_EQ(gauge->level, 0.0f);  // Upper weighs 0 by default
    a->SetLayerWeight(1, 0.25f);
    a->Play("Run", 0, 0.5f);
    a->Update(0);
    // Run at 0.5 gives 5 and Wave holds 100, so a weight of 0.25 yields 5 + 95 * 0.25 = 28.75.
    EXPECT_NEAR(gauge->level, 5 + (100 - 5) * 0.25f, 1e-3f);
    a->SetLayerWeight(1, 1);
    a->Update(0);
    // At full weight the base value of 5 no longer contributes.
    EXPECT_NEAR(gauge->level, 100.0f, 1e-4f);
}

// The source stays the current state for the whole fade and the destination takes over only when
// the fade ends. Code that waits for a state by name will thus see the old one while the values
// are already changing.
TEST_F(AnimatorStates, CrossFadeBlendsSourceIntoDestinationOverItsDuration) {
    Animator* a = Animated(R"({
      "parameters": [{"name": "Go", "type": "trigger"}],
      "clips": [{"name": "Low", "length": 1, "wrapMode": "loop",
                 "curves": [{"type": "Gauge", "property": "level", "keys": [[0, 0], [1, 0]]}]},
                {"name": "High", "length": 1, "wrapMode": "loop",
                 "curves": [{"type": "Gauge", "property": "level", "keys": [[0, 60], [1, 60]]}]}],
      "layers": [{"name": "Base", "defaultState": "Low", "states": [
        {"name": "Low", "clip": "Low",
         "transitions": [{"to": "High", "duration": 0.5, "conditions": [{"parameter": "Go"}]}]},
        {"name": "High", "clip": "High"}]}]
    })");
    auto* gauge = a->GetComponent<Gauge>();
    h.Step();
    a->SetTrigger("Go");
    h.Step();    // the transition starts
    h.Step(15);  // a quarter of a second into it
    // 15 steps are 0.25 s, half of the 0.5 s fade, so the level is halfway between 0 and 60. One
    // step is worth 2 units, so the tolerance is narrower than a single frame.
    EXPECT_NEAR(gauge->level, 30.0f, 1.5f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Low"));
    // 35 steps after its start, the 30-step fade is over and the level must be exactly the
    // destination's.
    h.Step(20);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("High"));
    EXPECT_EQ(gauge->level, 60.0f);
}

// The reset happens during the re-activation itself, which is why no step comes between SetActive
// and the checks. Parameters return to the defaults in the controller, so Lives goes back to 3,
// not to 0.
TEST_F(AnimatorStates, ReactivationResetsStateAndParametersUnlessKept) {
    Animator* a = Animated(kMachine);
    a->SetBool("Fast", true);
    a->SetInteger("Lives", 1);
    a->Play("Run", 0, 0.5f);
    h.Step();
    a->gameObject()->SetActive(false);
    a->gameObject()->SetActive(true);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FALSE(a->GetBool("Fast"));
    EXPECT_EQ(a->GetInteger("Lives"), 3);

    a->keepAnimatorStateOnDisable = true;
    a->SetInteger("Lives", 1);
    a->Play("Run", 0, 0.5f);
    h.Step();
    // This half toggles the component instead of the object, so keeping the state is checked on
    // that path too.
    a->set_enabled(false);
    a->set_enabled(true);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Run"));
    EXPECT_EQ(a->GetInteger("Lives"), 1);
}

// The re-activation puts the state machine back to its default state, but a Play queued while the
// object was off must outlive that reset. Otherwise a popup told to play before being shown would
// sit in Idle.
TEST_F(AnimatorStates, PlayIssuedWhileInactiveSurvivesTheReactivation) {
    Animator* a = Animated(kMachine);
    h.Step();
    a->gameObject()->SetActive(false);
    a->Play("Run", 0, 0.0f);
    a->gameObject()->SetActive(true);
    h.Step();
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Run"));
    // Starting at 0, the first step covers the event at time 0, so it is delivered once.
    EXPECT_THAT(Received(), ElementsAre("Mark:run-start"));
}

// A setter never converts between parameter types and never creates a parameter. Lives stays 3
// instead of becoming 2, and the count stays at the three declared ones.
TEST_F(AnimatorStates, ParameterMisuseWarnsAndChangesNothing) {
    Animator* a = Animated(kMachine);
    a->SetFloat("Lives", 2.5f);
    a->SetBool("Nope", true);
    EXPECT_EQ(a->GetInteger("Lives"), 3);
    EXPECT_TRUE(h.Logged("parameter 'Nope' does not exist"));
    EXPECT_TRUE(h.Logged("SetFloat on parameter 'Lives' of another type"));
    EXPECT_EQ(a->parameters().size(), 3u);
}

// Records its callbacks, with the state's name.
class Tracker : public StateMachineBehaviour {
  public:
    void OnStateEnter(Animator&, const AnimatorStateInfo& s, int layer) override {
        Note("enter", s, layer);
    }
    // Only the first update is noted, so the expected list does not depend on how many steps a
    // test runs.
    void OnStateUpdate(Animator&, const AnimatorStateInfo& s, int layer) override {
        if (++updates == 1) Note("update", s, layer);
    }
    void OnStateExit(Animator&, const AnimatorStateInfo& s, int layer) override {
        Note("exit", s, layer);
    }
    // Counted per instance: A and B each report a first update, so the two states cannot be
    // sharing one Tracker.
    int updates = 0;

  private:
    static void Note(const char* what, const AnimatorStateInfo& s, int layer) {
        // Gives entries such as "enter:A@0": callback, state name, layer index.
        Receive(std::string(what) + ":" + s.name + "@" + std::to_string(layer));
    }
};

TEST_F(AnimatorStates, StateBehavioursSeeEnterUpdateAndExit) {
    // Has to come before Animated, because behaviour names are looked up while the controller is
    // set up; the complaint about Unknown is already logged by then.
    StateMachineBehaviours::Register<Tracker>("Tracker");
    Animator* a = Animated(R"({
      "parameters": [{"name": "Go", "type": "trigger"}],
      "layers": [{"name": "Base", "defaultState": "A", "states": [
        {"name": "A", "behaviours": ["Tracker", "Unknown"],
         "transitions": [{"to": "B", "conditions": [{"parameter": "Go"}]}]},
        {"name": "B", "behaviours": ["Tracker"]}]}]
    })");
    EXPECT_TRUE(h.Logged("no state behaviour named 'Unknown'"));
    ASSERT_NE(a->GetBehaviour<Tracker>(), nullptr);
    h.Step(2);
    a->SetTrigger("Go");
    h.Step();
    // A's exit comes before B's enter, and B gets its first update in the same step that entered
    // it.
    EXPECT_THAT(Received(),
                ElementsAre("enter:A@0", "update:A@0", "exit:A@0", "enter:B@0", "update:B@0"));
}

// Takes the root motion itself.
class RootTaker : public Component {
    PA_TYPE(RootTaker, Component)
  public:
    void OnAnimatorMove() {
        // Sums the per-step motion of the animator on the same object, so the total can be
        // compared with the distance the object would have travelled.
        if (auto* a = GetComponent<Animator>()) taken = taken + a->deltaPosition();
    }
    Vector3 taken;
};
PA_DEFINE_TYPE(RootTaker, "RootTaker", "animtest.RootTaker") {
    // Makes the method callable by name, which is how it is reached as a callback.
    b.Method("OnAnimatorMove", &RootTaker::OnAnimatorMove);
}

// The root curve rises from 0 to 2 in one second with slope 2 at both ends, so it is a straight
// line. On looping, its value drops from 2 back to 0, and that drop must not show up as motion.
const char* kWalk = R"({
  "clips": [{"name": "Walk", "length": 1, "wrapMode": "loop",
             "curves": [{"type": "Animator", "property": "RootT.x", "keys": [[0, 0, 2, 2], [1, 2, 2, 2]]}]}],
  "layers": [{"name": "Base", "defaultState": "Walk", "states": [{"name": "Walk", "clip": "Walk", "tag": "Motion"}]}]
})";

TEST_F(AnimatorStates, RootMotionMovesTheObjectAcrossLoops) {
    Animator* a = Animated(kWalk);
    a->applyRootMotion = true;
    h.Step(90);  // 1.5 s at 2 units a second, across a loop boundary
    EXPECT_NEAR(a->transform()->position().x, 3.0f, 1e-3f);
    // deltaPosition covers the last step only, 2/60 = 0.0333, not the whole distance.
    EXPECT_NEAR(a->deltaPosition().x, 2.0f / 60, 1e-4f);
}

// With a component that has OnAnimatorMove on the object, the animator only reports the motion and
// leaves the transform alone; applying it is up to the callback.
TEST_F(AnimatorStates, RootMotionCallbackTakesTheMotionInstead) {
    RegisterType<RootTaker>();
    Animator* a = Animated(kWalk);
    auto* taker = a->gameObject()->AddComponent<RootTaker>();
    a->applyRootMotion = true;
    h.Step(30);
    EXPECT_EQ(a->transform()->position().x, 0.0f);
    // 30 steps are 0.5 s at 2 units a second, so 1 unit went to the taker.
    EXPECT_NEAR(taker->taken.x, 1.0f, 1e-3f);
}

}  // namespace

// The taker may appear or vanish while the clip runs, so a lookup made once at the start would not
// do. Each block of 30 steps is worth 1 unit, which goes either to the object or to the taker.
TEST_F(AnimatorStates, TheRootMotionTakerFollowsComponentsComingAndGoing) {
    RegisterType<RootTaker>();
    Animator* a = Animated(kWalk);
    a->applyRootMotion = true;
    h.Step(30);  // no taker yet: the object moves
    const float moved = a->transform()->position().x;
    EXPECT_NEAR(moved, 1.0f, 1e-3f);

    auto* taker = a->gameObject()->AddComponent<RootTaker>();
    h.Step(30);
    EXPECT_EQ(a->transform()->position().x, moved);
    EXPECT_NEAR(taker->taken.x, 1.0f, 1e-3f);

    // A disabled taker still takes it (as a named call would); a destroyed one does not.
    taker->set_enabled(false);
    h.Step(30);
    EXPECT_EQ(a->transform()->position().x, moved);
    h.world().Destroy(taker);
    h.Step(30);
    // Only the last block is added. The motion the taker received while it existed is not made up
    // for afterwards.
    EXPECT_NEAR(a->transform()->position().x, moved + 1.0f, 1e-3f);
}
