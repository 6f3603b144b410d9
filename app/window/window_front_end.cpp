#include "app/window/window_front_end.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include <SDL2/SDL.h>

#include "app/runner/session.h"
#include "app/window/sdl_app_events.h"
#include "app/window/sdl_input_mapping.h"
#include "app/window/window_presenter.h"
#include "engine/core/world.h"
#include "engine/platform/application.h"
#include "engine/platform/system_info.h"

namespace app {

namespace {

// Whether CanOpenWindow still holds SDL's video up for RunWindow.
bool probeHoldsVideo = false;

struct SdlVideo {
    bool ok = false;
    SdlVideo() { ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0; }
    ~SdlVideo() {
        if (ok) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

// PA_SOFTWARE_RENDER set (and not 0) keeps the window on the software rasteriser.
bool SoftwareRenderAsked(const ProgramOptions& o) {
    const char* env = std::getenv("PA_SOFTWARE_RENDER");
    return o.softwareRender || (env && *env && std::string(env) != "0");
}

}  // namespace

bool CanOpenWindow() {
    SdlVideo video;
    if (!video.ok) return false;
    SDL_Window* w = SDL_CreateWindow("pocket-arcade", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
    if (!w) return false;
    SDL_DestroyWindow(w);
    // Video stays up for the window that follows: shut down and started
    // again, SDL's x11 driver now and then finds no display the second time
    // and falls back to the offscreen driver, and the window never shows.
    if (!probeHoldsVideo && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) probeHoldsVideo = true;
    return true;
}

int RunWindow(const ProgramOptions& o) {
    SdlVideo video;
    if (!video.ok) {
        std::cerr << "pocket-arcade: cannot open a window: " << SDL_GetError() << "\n";
        return 1;
    }
    if (probeHoldsVideo) {  // this window holds it now
        probeHoldsVideo = false;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_Window* window = SDL_CreateWindow("Pocket Arcade", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          o.windowWidth, o.windowHeight,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::cerr << "pocket-arcade: cannot open a window: " << SDL_GetError() << "\n";
        return 1;
    }
    // Mesa's software OpenGL (llvmpipe: no graphics card, as under Xvfb)
    // spreads every frame over all cores, which for a small 2D frame costs
    // far more CPU in all than it saves in time; two threads keep a frame
    // well inside its budget. A value already set is left alone.
    setenv("LP_NUM_THREADS", "2", 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::cerr << "pocket-arcade: cannot draw into the window: " << SDL_GetError() << "\n";
        SDL_DestroyWindow(window);
        return 1;
    }
    SDL_StartTextInput();

    SessionConfig config;
    config.contentDir = o.contentDir;
    config.dataDir = o.dataDir;
    config.dt = o.dt;
    config.seed = StartSeed(o, true);  // a new deal every launch unless --seed is given
    config.frameLimit = o.frames;
    config.offline = o.offline;
    config.window = true;
    config.startScene = o.startScene;
    // The device's language, from the desktop's locale.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* locale = std::getenv(name); locale && *locale) {
            engine::SystemInfo::SetSystemLanguage(engine::LanguageFromLocale(locale));
            break;
        }
    Session session(config);
    std::string error;
    int status = 0;
    if (!session.Start(error)) {
        std::cerr << "pocket-arcade: " << error << "\n";
        status = 2;
    }

    // Goes before the renderer, whose textures it holds.
    auto presenter = std::make_unique<WindowPresenter>(renderer, !SoftwareRenderAsked(o));
    SdlInputMapper input;
    SdlAppEvents appEvents;
    bool pauseToDeliver = false;  // the frame that delivers a pause still runs
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    bool mustPresent = true;
    while (status == 0 && !session.over()) {
        int winW = 0, winH = 0, pixW = 0, pixH = 0;
        SDL_GetWindowSize(window, &winW, &winH);
        SDL_GetRendererOutputSize(renderer, &pixW, &pixH);
        engine::World& world = session.world();
        // A resolution the game asked for is drawn at that size and scaled to the window.
        if (world.input().screen.requestedWidth > 0) {
            pixW = world.input().screen.requestedWidth;
            pixH = world.input().screen.requestedHeight;
        }
        float scale = winW > 0 ? static_cast<float>(pixW) / static_cast<float>(winW) : 1.0f;
        world.input().screen.width = pixW;
        world.input().screen.height = pixH;
        world.input().screen.safeArea = {0, 0, static_cast<float>(pixW), static_cast<float>(pixH)};

        SDL_Event e;
        bool closed = false;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) closed = true;
            // The window system may have lost what was presented.
            if (e.type == SDL_WINDOWEVENT) mustPresent = true;
            if (e.type == SDL_RENDER_DEVICE_RESET || e.type == SDL_RENDER_TARGETS_RESET) {
                presenter->DeviceReset();
                mustPresent = true;
            }
            for (const AppEvent& a : appEvents.Map(e)) {
                if (a.kind == AppEvent::Kind::Focus) {
                    world.QueueApplicationFocus(a.value);
                } else {
                    world.QueueApplicationPause(a.value);
                    pauseToDeliver = a.value;
                }
            }
            for (auto& raw : input.Map(e, WindowSize{winH, scale, pixW, pixH})) world.input().Queue(raw);
        }
        if (closed) break;
        if (appEvents.paused() && !pauseToDeliver) {
            SDL_WaitEventTimeout(nullptr, 100);  // in the background: no frames
            last = Clock::now();
            continue;
        }
        pauseToDeliver = false;

        // Real frame time, clamped so a stall does not leap the game forward.
        auto now = Clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        session.SetFrameDelta(std::clamp(dt, 0.001f, 0.1f));
        if (!session.Step()) break;

        presenter->Present(session.world(), pixW, pixH, mustPresent);
        mustPresent = false;

        int rate = engine::Application::TargetFrameRate();
        if (rate <= 0) rate = 60;
        auto budget = std::chrono::duration<double>(1.0 / rate);
        auto spent = Clock::now() - now;
        if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }
    session.Shutdown();
    presenter.reset();
    SDL_StopTextInput();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    return status;
}

}  // namespace app
