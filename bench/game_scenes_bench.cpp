// The shipped game scenes as a player reaches them: a headless frame, a
// drawn 540x960 frame on the calling thread, and the first and a later load
// of each scene. A scenario script leads to the state; the measurement runs
// before the program quits.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/runner/scenario_runner.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/scene_library.h"
#include "engine/core/world.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_system.h"
#include "engine/render/texture.h"

#ifndef PA_CONTENT_DIR
#error "PA_CONTENT_DIR names the content folder"
#endif

namespace {

struct GameScene {
    const char* name;
    const char* scene;
    const char* script;  // leads from the logo to the scene in play
};

// The house-ad gating is switched off so every entry opens.
const GameScene kScenes[] = {
    {"Hub", "MainMenu", "until 12 scene MainMenu\nwait 1\n"},
    {"LudoFourSeats", "LudoMENU",
     "until 12 scene MainMenu\nwait 0.5\npref set isLockAllGame int 0\ncall * MainAll PlayLudo\n"
     "until 2 scene LudoMENU\ntap MainMenuPanel/Content/Button_PlayComputer\n"
     "until 1 active SelectModePanel\nwait 0.5\ntap SelectModePanel/Content/Button_Next\n"
     "until 1 active ComputerModePanel\nwait 0.5\ntap ComputerModePanel/Content/Button_4P\n"
     "tap ComputerModePanel/Content/Button_Play\nuntil 2 active OfflineGamePlay\nwait 2\n"},
    {"LinesGame", "linegameplay",
     "until 12 scene MainMenu\npref set isLockAllGame int 0\ntap PlayQuintor\nuntil 1 scene menu\n"
     "frames 1\ntap NewGame\nuntil 1 scene linegameplay\nwait 2\n"},
    {"KlondikeGame", "OneSceneOnly",
     "until 12 scene MainMenu\npref set isLockAllGame int 0\ntap PlaySolite\n"
     "until 1 scene OneSceneOnly\nwait 1.5\ntap Home/Classic\nwait 3\n"},
    {"BlockLightMenu", "PreloaderScene",
     "until 12 scene MainMenu\npref set isLockAllGame int 0\ntap PlaySTPelodring\n"
     "until 2 scene PreloaderScene\nuntil 2 active Canvas/Menu\nwait 0.5\n"},
    {"BlockLightGame", "PreloaderScene",
     "until 12 scene MainMenu\npref set isLockAllGame int 0\ntap PlaySTPelodring\n"
     "until 2 scene PreloaderScene\nuntil 2 active Canvas/Menu\ntap Menu/Play\n"
     "until 1 active Canvas/Game\nframes 12\n"},
    {"RaceGame", "GamePlayScene",
     "until 12 scene MainMenu\npref set isLockAllGame int 0\ntap PlayMordavi\n"
     "until 1 scene GamePlayScene\nwait 4\ntap Tap\nuntil 4 active SearchPlatform\n"
     "until 6 toast 3\nuntil 3 toast Go!\n"},
    {"MazeGame", "_GameScene",
     "until 12 scene MainMenu\npref set isLockAllGame int 0\nframes 1\ntap PlayTavrilBallp\n"
     "until 2 scene _GameScene\nframes 3\n"},
    {"SnakeGame", "scene_Corrilo",
     "until 12 scene MainMenu\npref set isLockAllGame int 0\ntap PlaySnake\n"
     "until 2 scene scene_Corrilo\nframes 2\ntap-at 0.5 0.3\nframes 1\n"},
};

std::filesystem::path DataDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("pa-bench-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Runs `script`, then `measure` on the session it leaves.
void RunIn(benchmark::State& state, const GameScene& s,
           const std::function<void(app::Session&)>& measure) {
    app::RunConfig config;
    config.session.contentDir = PA_CONTENT_DIR;
    config.session.dataDir = DataDir(s.name);
    config.session.consoleLog = false;
    config.session.offline = true;
    bool ran = false;
    config.atEnd = [&](app::Session& session) {
        if (session.world().activeScene().name != s.scene) {
            state.SkipWithError(("the script ended in " + session.world().activeScene().name).c_str());
            for (auto _ : state) {
            }
            ran = true;
            return;
        }
        measure(session);
        ran = true;
    };
    std::ostringstream out, err;
    int status = app::RunScenarioText(s.script, s.name, config, out, err);
    if (status != app::kPassed || !ran) {
        state.SkipWithError(("the script failed: " + err.str()).c_str());
        if (!ran)
            for (auto _ : state) {
            }
    }
}

// The measured loops are functions of their own, so that callgrind can count
// them alone (--toggle-collect='*MeasureHeadless*').
[[gnu::noinline]] void MeasureHeadless(benchmark::State& state, app::Session& session) {
    for (auto _ : state) session.Step();
}

// One headless frame at the fixed step, nothing drawn.
void BM_HeadlessFrame(benchmark::State& state, const GameScene& s) {
    RunIn(state, s, [&](app::Session& session) { MeasureHeadless(state, session); });
}

// (--toggle-collect='*MeasureDrawn*' counts the drawn frames alone.)
[[gnu::noinline]] void MeasureDrawn(benchmark::State& state, app::Session& session) {
    engine::RenderSystem* rs = engine::RenderSystem::Of(session.world());
    for (auto _ : state) {
        session.Step();
        if (rs) rs->ForgetLastFrame();  // draw it all, changed or not
        const engine::Texture2D& img = engine::RenderFrame(session.world(), 540, 960);
        benchmark::DoNotOptimize(img.pixels().data());
    }
}

// One frame drawn at 540x960 by the software rasteriser on the calling
// thread alone: wall time of the whole frame.
void BM_DrawnFrame(benchmark::State& state, const GameScene& s) {
    RunIn(state, s, [&](app::Session& session) { MeasureDrawn(state, session); });
}

// The same with the rasteriser's sample cache off: every sprite sampled
// afresh, as in a frame where all of them moved (and in every first frame).
void BM_DrawnFrameUncached(benchmark::State& state, const GameScene& s) {
    setenv("PA_RENDER_SAMPLE_CACHE", "0", 1);  // read when the session's renderer is made
    BM_DrawnFrame(state, s);
    unsetenv("PA_RENDER_SAMPLE_CACHE");
}

// A first load of the scene: the parsed scene documents, the sprites and
// their textures and the synthesised tones are forgotten before each one
// (fonts and the session's templates stay). Shape sprites are drawn when
// first shown, so a headless load makes none.
// The measured part of one first load (--toggle-collect='*MeasureFirstLoad*'
// counts it without the forgetting).
[[gnu::noinline]] void MeasureFirstLoad(app::Session& session, const GameScene& s) {
    session.world().LoadScene(s.scene);
    session.Step();
}

void BM_SceneFirstLoad(benchmark::State& state, const GameScene& s) {
    RunIn(state, s, [&](app::Session& session) {
        for (auto _ : state) {
            state.PauseTiming();
            engine::SceneLibrary::ForgetParsedDocuments();
            engine::ClearRenderAssetCache();
            engine::AudioClip::ForgetTones();
            state.ResumeTiming();
            MeasureFirstLoad(session, s);
        }
    });
}

// A later load of the scene (the first was the script's own): the load
// request and the frame that carries it out (--toggle-collect='*MeasureReload*').
[[gnu::noinline]] void MeasureReload(benchmark::State& state, app::Session& session,
                                     const GameScene& s) {
    for (auto _ : state) {
        session.world().LoadScene(s.scene);
        session.Step();
    }
}

void BM_SceneReload(benchmark::State& state, const GameScene& s) {
    RunIn(state, s, [&](app::Session& session) { MeasureReload(state, session, s); });
}

// PA_BENCH_ITERATIONS=N runs each of these N times exactly, so that an
// instruction count under callgrind divides into a count per frame.
benchmark::internal::Benchmark* Fixed(benchmark::internal::Benchmark* b) {
    if (const char* n = std::getenv("PA_BENCH_ITERATIONS"))
        if (std::atoi(n) > 0) b->Iterations(std::atoi(n));
    return b;
}

void RegisterAll() {
    for (const GameScene& s : kScenes) {
        Fixed(benchmark::RegisterBenchmark((std::string("BM_HeadlessFrame/") + s.name).c_str(),
                                           BM_HeadlessFrame, s))
            ->Unit(benchmark::kMicrosecond);
        Fixed(benchmark::RegisterBenchmark((std::string("BM_DrawnFrame/") + s.name).c_str(),
                                           BM_DrawnFrame, s))
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        Fixed(benchmark::RegisterBenchmark((std::string("BM_DrawnFrameUncached/") + s.name).c_str(),
                                           BM_DrawnFrameUncached, s))
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        Fixed(benchmark::RegisterBenchmark((std::string("BM_SceneFirstLoad/") + s.name).c_str(),
                                           BM_SceneFirstLoad, s))
            ->Unit(benchmark::kMillisecond);
        Fixed(benchmark::RegisterBenchmark((std::string("BM_SceneReload/") + s.name).c_str(),
                                           BM_SceneReload, s))
            ->Unit(benchmark::kMillisecond);
    }
}

// The benchmarks draw on the calling thread only: a frame's cost on one core.
const bool kOneRenderThread = (setenv("PA_RENDER_THREADS", "1", 0), true);
const bool kRegistered = (RegisterAll(), true);

}  // namespace
