// The legacy clip player: clips by name, replacement by AddClip, Play and
// Stop, final values at the end of a play-once clip, events.
#include <gmock/gmock.h>

#include "anim_fixture.h"
#include "engine/anim/animation.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"

using namespace engine;
using namespace animtest;
using ::testing::ElementsAre;

namespace {

// The pop of a token: scale keys at 0 / 0.3 / 0.4 / 0.5 s.
std::shared_ptr<AnimationClip> Pop(float peak, const std::string& endEvent = "") {
    auto clip = std::make_shared<AnimationClip>();
    // No length is set on the clip; its last key lies at 0.5 s. Pairs have zero tangents, so the
    // peak is reached exactly at 0.3 s and sampling there returns it unchanged.
    clip->SetCurve("", "Transform", "localScale.x",
                   AnimationCurve{{0, 0}, {0.3f, peak}, {0.4f, 0.9f}, {0.5f, 1}});
    // Placed on the very last key, so it is delivered only if the final moment of the clip is
    // played too.
    if (!endEvent.empty()) clip->AddEvent({0.5f, "Mark", endEvent});
    return clip;
}

class LegacyAnimation : public AnimFixture {
  protected:
    // EventLog goes on the same object, since that is where the clip's events are sent.
    Animation* Player() {
        GameObject* g = w.CreateObject("Token");
        g->AddComponent<EventLog>();
        return g->AddComponent<Animation>();
    }
};

// A play-once clip rarely ends on a frame boundary. The player must still apply the values at the
// exact end and send the end event before it stops.
TEST_F(LegacyAnimation, PlayOnceEndsOnItsFinalValuesAndStops) {
    Animation* anim = Player();
    anim->AddClip(Pop(1.1f, "done"), "pop");
    ASSERT_TRUE(anim->Play("pop"));
    EXPECT_TRUE(anim->IsPlaying("pop"));
    h.Step(18);  // 0.3 s
    EXPECT_NEAR(anim->transform()->localScale().x, 1.1f, 1e-4f);
    // 31 steps are 0.517 s, beyond the 0.5 s clip. The scale must be exactly 1, not the last value
    // sampled before the end.
    h.Step(13);  // past the end, on a frame that does not land on 0.5 exactly
    EXPECT_EQ(anim->transform()->localScale().x, 1.0f);
    EXPECT_FALSE(anim->isPlaying());
    // Further steps must not send the end event a second time.
    h.Step(10);
    EXPECT_THAT(Received(), ElementsAre("Mark:done"));
}

// The peak and the event text differ between the two clips, so both the curves and the events are
// shown to come from the replacement.
TEST_F(LegacyAnimation, AddClipWithTheSameNameReplacesTheOldClip) {
    Animation* anim = Player();
    anim->AddClip(Pop(1.1f, "old"), "pop");
    anim->AddClip(Pop(2.0f, "new"), "pop");
    EXPECT_EQ(anim->GetClipCount(), 1);
    anim->Play("pop");
    h.Step(18);
    EXPECT_NEAR(anim->transform()->localScale().x, 2.0f, 1e-4f);
    h.Step(20);
    EXPECT_THAT(Received(), ElementsAre("Mark:new"));
}

TEST_F(LegacyAnimation, PlayStopsTheOthersAndRestartsFromZero) {
    Animation* anim = Player();
    auto slide = std::make_shared<AnimationClip>();
    slide->SetCurve("", "Transform", "localPosition.x", AnimationCurve{{0, 0}, {1, 10}});
    slide->wrapMode = WrapMode::ClampForever;
    anim->AddClip(slide, "slide");
    anim->AddClip(Pop(1.1f), "pop");
    // Names the clip that Play uses when called without an argument.
    anim->clip = "slide";
    // An unknown name returns false and logs; it is not an error that stops the caller.
    EXPECT_FALSE(anim->Play("absent"));
    EXPECT_TRUE(h.Logged("no clip named 'absent'"));
    ASSERT_TRUE(anim->Play());
    h.Step(30);
    anim->Play("pop");
    EXPECT_FALSE(anim->IsPlaying("slide"));
    h.Step(2);
    // Read after pop has taken over, so any later change could only come from the slide still
    // running.
    float x = anim->transform()->localPosition().x;
    h.Step(2);
    EXPECT_EQ(anim->transform()->localPosition().x, x);  // the slide no longer moves
    anim->Play("slide");
    // Two seconds, twice the length of the slide. ClampForever holds the last value and still
    // counts as playing, so only Stop or another Play ends it.
    h.Step(120);
    EXPECT_TRUE(anim->IsPlaying("slide"));  // clamp-forever holds and plays on
    EXPECT_EQ(anim->transform()->localPosition().x, 10.0f);
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
}

// This player follows scaled time. At time scale 0 it stands still but is not stopped, so it can
// go on when time runs again.
TEST_F(LegacyAnimation, ScaledTimeHoldsAtTimeScaleZero) {
    Animation* anim = Player();
    anim->AddClip(Pop(1.1f), "pop");
    anim->Play("pop");
    h.Step(6);
    float s = anim->transform()->localScale().x;
    w.SetTimeScale(0);
    h.Step(30);
    EXPECT_EQ(anim->transform()->localScale().x, s);
    EXPECT_TRUE(anim->isPlaying());
}

TEST_F(LegacyAnimation, ClipFilesFromTheSceneAreAddedByName) {
    h.AddScene("Board", R"({"objects": [{"id": 1, "name": "Dot", "components": [
        {"type": "Animation", "fields": {"clips": ["samples/blink", "samples/absent"], "clip": "Blink"}}]}]})");
    ASSERT_TRUE(h.LoadScene("Board"));
    auto* anim = w.Find("Dot")->GetComponent<Animation>();
    // The clip that cannot be loaded is logged and left out, without costing the other one. Blink
    // is then found by the clip's own name, not by its file path.
    EXPECT_EQ(anim->GetClipCount(), 1);
    EXPECT_TRUE(h.Logged("samples/absent"));
    ASSERT_TRUE(anim->Play());
    h.Step(3);
    EXPECT_TRUE(anim->isPlaying());
}

// Switches another object off or destroys it when an event reaches it.
class Breaker : public Component {
    PA_TYPE(Breaker, Component)
  public:
    // Not owned. It has to be set before the event arrives, because Mark uses it without a check.
    GameObject* target = nullptr;
    bool destroy = false;
    void Mark(const std::string&) {
        if (destroy)
            w().Destroy(target);
        else
            target->SetActive(false);
    }
    World& w() { return World::Current(); }
};
// Bound as "Mark", the function name in the clip event, so the event reaches this component.
PA_DEFINE_TYPE(Breaker, "Breaker", "animtest.Breaker") { b.Method("Mark", &Breaker::Mark); }

// The first animation's event changes the second one in the middle of the frame's pass over all
// players. The pass must notice this: a player switched off must not be advanced, and a destroyed
// one must not be touched. One round covers each case.
TEST_F(LegacyAnimation, OneSwitchedOffOrDestroyedByAnEarlierOnesEventIsNotAdvancedThatFrame) {
    RegisterType<Breaker>();
    for (bool destroy : {false, true}) {
        // The first clip's event at 0 fires on the first step, before the
        // second animation's turn.
        GameObject* first = w.CreateObject("First");
        auto* breaker = first->AddComponent<Breaker>();
        auto* a = first->AddComponent<Animation>();
        auto mark = std::make_shared<AnimationClip>();
        mark->SetCurve("", "Transform", "localPosition.x", AnimationCurve{{0, 0}, {1, 1}});
        mark->AddEvent({0.0f, "Mark", "now"});
        a->AddClip(mark, "mark");
        GameObject* second = w.CreateObject("Second");
        auto* b = second->AddComponent<Animation>();
        b->AddClip(Pop(2.0f), "pop");
        breaker->target = second;
        breaker->destroy = destroy;
        // Lets both players go through frames while idle, so the order of their turns is settled
        // before they play.
        h.Step(2);  // both idle: nothing plays, nothing moves
        ASSERT_TRUE(a->Play("mark"));
        ASSERT_TRUE(b->Play("pop"));
        h.Step(1);
        // The sender itself is not disturbed by what its event did and still moves in this frame.
        EXPECT_GT(first->transform()->localPosition().x, 0.0f) << destroy;
        if (!destroy) {
            // Pop starts at scale 0, so even a single sample would have pulled the scale far below
            // 1.
            EXPECT_EQ(second->transform()->localScale().x, 1.0f);
            second->SetActive(true);
            // Switched on again, the second player goes on without a new Play: 18 steps are 0.3 s,
            // where the peak of 2 lies.
            h.Step(18);
            EXPECT_GT(second->transform()->localScale().x, 1.5f);
        }
        w.Destroy(first);
        // In the other round the event has already destroyed the second object, so its pointer
        // must not be used again.
        if (!destroy) w.Destroy(second);
        h.Step(1);
    }
}

}  // namespace
