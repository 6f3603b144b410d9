/*
 * Runs particle systems on simulated time and checks when they stop emitting, run empty and report
 * that they are finished. Make builds a system that starts at once, and the harness then steps the
 * clock. The end is observed in two ways, through the onStopped event, counted in raised, and
 * through a message to a component on the same object.
 */
#include <gtest/gtest.h>

#include "engine/core/type_builder.h"
#include "engine/render/particle_system.h"
#include "render_fixture.h"

namespace engine::render_test {
namespace {

class StopListener : public Component {
    PA_TYPE(StopListener, Component)
  public:
    int stopped = 0;
    void OnParticleSystemStopped() { ++stopped; }
};
// Registers the method under its name with the engine's type system, besides declaring it in the
// class.
PA_DEFINE_TYPE(StopListener, "StopListener", "test.StopListener") {
    b.Method("OnParticleSystemStopped", &StopListener::OnParticleSystemStopped);
}

class ParticleTest : public RenderTest {
  protected:
    ParticleSystem* Make(bool loop, ParticleStopAction action) {
        GameObject* g = Object("fx");
        // The object is inactive while it is set up, because the system starts playing on awake
        // and would otherwise start with default settings.
        g->SetActive(false);
        auto* p = g->AddComponent<ParticleSystem>();
        listener = g->AddComponent<StopListener>();
        p->loop = loop;
        p->duration = 1.0f;
        p->startLifetime = 0.5f;
        p->emissionRate = 20;
        p->stopAction = action;
        // The handler captures the fixture and counts for every system made in the test.
        p->onStopped.Add([this] { ++raised; });
        g->SetActive(true);  // plays on awake
        return p;
    }
    StopListener* listener = nullptr;
    int raised = 0;
};

TEST_F(ParticleTest, FinishedComesAfterTheDurationOnceNoParticleLives) {
    ParticleSystem* p = Make(false, ParticleStopAction::Callback);
    EXPECT_TRUE(p->isPlaying());
    h.StepSeconds(0.9f);
    EXPECT_GT(p->particleCount(), 0);
    // Emission ended at 1.0 s, but particles born just before that live for 0.5 s more, until
    // about 1.5 s.
    h.StepSeconds(0.2f);  // past the duration: no more emission, particles still alive
    EXPECT_FALSE(p->isEmitting());
    EXPECT_TRUE(p->isAlive());
    EXPECT_EQ(raised, 0);
    // This brings the clock to 1.7 s, past the last particle's death.
    h.StepSeconds(0.6f);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->isAlive());
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(listener->stopped, 1);
    h.StepSeconds(1.0f);
    EXPECT_EQ(raised, 1) << "once";
}

TEST_F(ParticleTest, LoopingNeverFinishesUntilStopped) {
    ParticleSystem* p = Make(true, ParticleStopAction::Callback);
    h.StepSeconds(3.0f);
    EXPECT_TRUE(p->isPlaying());
    EXPECT_EQ(raised, 0);
    // Stop ends playing at once but leaves the living particles. The event waits for them, and 0.6
    // s outlasts their 0.5 s lifetime.
    p->Stop();
    EXPECT_FALSE(p->isPlaying());
    EXPECT_TRUE(p->isAlive());
    h.StepSeconds(0.6f);
    EXPECT_EQ(raised, 1);
}

TEST_F(ParticleTest, TimeScaleZeroHoldsTheSystem) {
    ParticleSystem* p = Make(false, ParticleStopAction::None);
    h.StepSeconds(0.5f);
    h.world().SetTimeScale(0);
    int before = p->particleCount();
    // Two seconds would be enough to finish the system if it ignored the time scale.
    h.StepSeconds(2.0f);
    EXPECT_EQ(p->particleCount(), before);
    EXPECT_TRUE(p->isEmitting());
}

TEST_F(ParticleTest, StopActionsDisableOrDestroy) {
    ParticleSystem* p = Make(false, ParticleStopAction::Disable);
    GameObject* g = p->gameObject();
    h.StepSeconds(2.0f);
    EXPECT_FALSE(g->activeSelf());

    ParticleSystem* q = Make(false, ParticleStopAction::Destroy);
    // A handle can be tested after the object is destroyed, when a plain pointer would dangle.
    Handle<GameObject> handle(q->gameObject());
    h.StepSeconds(2.0f);
    EXPECT_FALSE(handle);
}

TEST_F(ParticleTest, EmitRespectsTheCapAndClearEmpties) {
    ParticleSystem* p = Make(false, ParticleStopAction::None);
    // Empties the system that began playing in Make, so the counts below come from Emit alone.
    p->Stop();
    p->Clear();
    p->maxParticles = 12;
    p->Emit(10);
    EXPECT_EQ(p->particleCount(), 10);
    // 10 + 15 would be 25; the surplus over 12 is dropped.
    p->Emit(15);
    EXPECT_EQ(p->particleCount(), 12);
    // A negative cap admits no new particles, but does not remove those already there.
    p->maxParticles = -5;
    p->Emit(1);
    EXPECT_EQ(p->particleCount(), 12);
    p->Clear();
    EXPECT_EQ(p->particleCount(), 0);
}

}  // namespace
}  // namespace engine::render_test
