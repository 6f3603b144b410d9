// The obstacle race: one headless frame of a race with three racers (their
// logic, the animator of each body and the 3D physics; no drawing), in ns
// per frame.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/all/install_all.h"
#include "engine/testing/harness.h"
#include "games/race/game_manager.h"
#include "games/race/gameplay_manager.h"
#include "games/race/install.h"
#include "games/race/level.h"
#include "games/race/tuning.h"
#include "services/install.h"

namespace {

void BM_Race_ThreeRacersFrame(benchmark::State& state) {
    constexpr int kFrames = 600;
    int64_t frames = 0;
    double ns = 0;
    for (auto _ : state) {
        state.PauseTiming();
        race::ResetRaceSingletons();
        race::FirebaseController::ResetDefaults();
        engine::testing::Harness h;
        h.scenes().LoadProject();  // before the physics is installed, as the program does
        engine::InstallEngineModules(h.world());
        services::Install(h.world());
        race::Install();
        h.LoadScene("GamePlayScene");
        h.StepSeconds(3.6f);
        race::GamePlayManager::OpponentCount = 2;
        race::Level level;
        level.levelId = -800;
        level.obstacleIds = {2, 12, 16};  // hammers, a cannon, random walls
        race::GamePlayManager::Instance->InitializeLevel(0, level);
        race::GamePlayManager::Instance->StartSearching(false);
        h.StepSeconds(6.0f);  // the search and the countdown
        state.ResumeTiming();
        // The racers run on their own (the player's racer stands at the start).
        const auto start = std::chrono::steady_clock::now();
        h.Step(kFrames);
        ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
        frames += kFrames;
        state.PauseTiming();
        race::GamePlayManager::OpponentCount = -1;
        race::ResetRaceSingletons();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(frames);
    state.counters["ns_per_frame"] = frames ? ns / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_Race_ThreeRacersFrame)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
