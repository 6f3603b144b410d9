// Cost of a 3D physics step: 50 dynamic boxes on a static floor, crossed by
// 3 kinematic capsules with triggers that move by their transforms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/physics3d/box_collider.h"
#include "engine/physics3d/capsule_collider.h"
#include "engine/physics3d/collision_handlers.h"
#include "engine/physics3d/install.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/testing/harness.h"

namespace {

// Sits on each capsule and counts the trigger entries reported to it, which proves that the
// measured steps did real overlap work.
class TriggerCounter : public engine::Component, public engine::ITriggerHandler {
    PA_TYPE(TriggerCounter, engine::Component)
  public:
    int enters = 0;
    void OnTriggerEnter(engine::Collider*) override { ++enters; }
};

}  // namespace

PA_DEFINE_TYPE(TriggerCounter, "TriggerCounter3D", "bench.TriggerCounter3D") {}

namespace {

using engine::Vector3;

// One iteration is 600 fixed steps (one per frame); ns_per_step spreads the
// time over the steps.
void BM_Physics3DBoxesAndKinematicCapsules(benchmark::State& state) {
    constexpr int kSteps = 600;
    engine::RegisterType<TriggerCounter>();
    int enters = 0;
    for (auto _ : state) {
        // Setup stays off the clock. The inner block ends before timing resumes, so tearing down
        // the harness and its world is not measured either.
        state.PauseTiming();
        {
            engine::testing::Harness h;
            // The capsules' phase below uses the same 0.02 per step. Changing one without the
            // other alters how far a capsule travels per simulated second.
            h.dt = 0.02f;
            engine::World& w = h.world();
            engine::InstallPhysics3D(w);
            w.CreateObject("Floor")->AddComponent<engine::BoxCollider>()->set_size({40, 1, 40});
            for (int i = 0; i < 50; ++i) {
                engine::GameObject* box = w.CreateObject("Box");
                // Five layers of ten boxes, with x from -7 to 6.5 and y from 1 to 5.8. Box 23, for
                // example, has column 3 and layer 2, so it starts at x = -2.5, y = 3.4.
                box->transform()->set_position({static_cast<float>(i % 10) * 1.5f - 7,
                                                1.0f + static_cast<float>(i / 10) * 1.2f, 0});
                box->AddComponent<engine::BoxCollider>();
                box->AddComponent<engine::Rigidbody>();
            }
            std::vector<engine::GameObject*> capsules;
            // Plain pointers into this iteration's world, so they are read before the block ends
            // and the harness goes away.
            std::vector<TriggerCounter*> counters;
            for (int i = 0; i < 3; ++i) {
                engine::GameObject* c = w.CreateObject("Capsule");
                auto* collider = c->AddComponent<engine::CapsuleCollider>();
                collider->set_isTrigger(true);
                c->AddComponent<engine::Rigidbody>()->set_isKinematic(true);
                counters.push_back(c->AddComponent<TriggerCounter>());
                capsules.push_back(c);
            }
            state.ResumeTiming();
            for (int step = 0; step < kSteps; ++step) {
                for (int i = 0; i < 3; ++i) {
                    // The phase in radians. The capsules start 2.1 apart, about a third of a turn,
                    // so they are spread along the path. Over 600 steps each phase grows by about
                    // 12, nearly two full sweeps of x between -8 and 8.
                    float a = static_cast<float>(step) * 0.02f + static_cast<float>(i) * 2.1f;
                    // Moved before the step, so that step already sees the new place. At step 0
                    // the first capsule is at (8, 1.5, 0).
                    capsules[static_cast<size_t>(i)]->transform()->set_position(
                        {8 * std::cos(a), 1.5f, 2 * std::sin(a * 1.3f)});
                }
                w.Step(h.dt);
            }
            state.PauseTiming();
            // Added up across iterations, because each iteration builds new counters that start at
            // 0.
            for (TriggerCounter* c : counters) enters += c->enters;
            if (!h.logs().empty())
                state.SkipWithError(("engine logged: " + h.logs().front().message).c_str());
        }
        state.ResumeTiming();
    }
    // Without this check, a change that stopped triggers from firing would look like a faster
    // benchmark.
    if (enters == 0) state.SkipWithError("the capsules never crossed a box");
    state.counters["ns_per_step"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kSteps,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // The mean number of entries in one iteration of 600 steps, not per step.
    state.counters["trigger_enters"] =
        static_cast<double>(enters) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Physics3DBoxesAndKinematicCapsules)->Unit(benchmark::kMillisecond);

}  // namespace
