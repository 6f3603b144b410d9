// The block-lighting puzzle: one headless frame of its busiest shipped level
// in play (logic, physics and the HUD; no drawing), in ns per frame.
#include <benchmark/benchmark.h>

#include "engine/anim/install.h"
#include "engine/audio/install.h"
#include "engine/core/scene_library.h"
#include "engine/physics2d/install.h"
#include "engine/physics2d/physics2d.h"
#include "engine/testing/harness.h"
#include "engine/tween/install.h"
#include "engine/ui/install.h"
#include "games/blocklight/pelod_game_manager.h"
#include "games/blocklight/player_data.h"

namespace {

// Each iteration builds a new world and plays into the level with the clock stopped, then steps
// 600 frames with it running. The inverted rate turns the frame total into seconds per frame: 1800
// frames in 0.9 s give 0.0005 s.
void BM_Blocklight_BusiestLevelFrame(benchmark::State& state) {
    constexpr int kFrames = 600;
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::testing::Harness h;
        engine::World& w = h.world();
        engine::InstallUi(w);
        engine::InstallPhysics2D(w);
        engine::InstallTween(w);
        engine::InstallAnim(w);
        engine::InstallAudio(w);
        blocklight::Install();
        blocklight::PlayerData::ResetInstance();
        engine::Physics2D::IgnoreLayerCollision(0, 0, true);
        h.scenes().LoadProject();
        h.LoadScene("PreloaderScene");
        h.Step(3);
        // The manager must exist by now, so the scene load and its three steps come first.
        blocklight::PelodGameManager::Existing()->StartLevel(11);  // level 12: eight blocks, motion, spikes
        h.Step(10);
        // The step between press and release gives the touch a frame of its own.
        h.TouchDown(0, 400, 300);
        h.Step();
        h.TouchUp(0, 400, 300);
        h.Step(60);
        state.ResumeTiming();
        for (int i = 0; i < kFrames; ++i) {
            // Taps at frames 0, 70 and so on up to 560, nine in all, each released one frame
            // later, so no touch is still down at the end.
            if (i % 70 == 0) h.TouchDown(0, 400, 300);
            if (i % 70 == 1) h.TouchUp(0, 400, 300);
            h.Step();
        }
        frames += kFrames;
    }
    state.counters["time_per_frame"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Blocklight_BusiestLevelFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
