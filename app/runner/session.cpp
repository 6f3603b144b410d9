/*
 * Runs one program life after another on the same data folder. Start builds the store, the scene
 * library and the world in that order, Step advances the world by a frame, and the ways of ending
 * a run meet in StopWorld, which tears them down. Logs, earlier analytics events and the frame
 * count live in the Session itself and so outlast each world.
 */
#include "app/runner/session.h"

#include "app/runner/program_setup.h"
#include "engine/analytics/analytics_system.h"
#include "engine/core/scene_library.h"
#include "engine/core/world.h"
#include "engine/data/files.h"
#include "engine/math/random.h"
#include "engine/platform/application.h"
#include "engine/platform/clock.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/sqlite_prefs_store.h"

namespace app {

Session::Session(SessionConfig config) : config_(std::move(config)) {
    // The sink holds this object's address, so it must be removed before the Session goes.
    sink_ = engine::Log::AddCaptureSink([this](const engine::LogRecord& r) { logs_.push_back(r); });
}

Session::~Session() {
    // Shutdown comes first so that what the quitting world logs is still captured.
    Shutdown();
    engine::Log::RemoveCaptureSink(sink_);
}

bool Session::Start(std::string& error) {
    engine::Log::SetEnabled(config_.consoleLog);
    engine::Random::InitState(config_.seed);
    engine::Files::SetDataPath(config_.dataDir);  // save files go where prefs.db goes
    auto store = engine::SqlitePrefsStore::Open(config_.dataDir);
    // Taken before the move hands ownership to engine::Prefs; StopWorld needs it to abandon the
    // store on a kill.
    store_ = store.get();
    engine::Prefs::Install(std::move(store));

    library_ = std::make_shared<engine::SceneLibrary>(config_.contentDir.string());
    if (!library_->LoadProject()) {
        error = "cannot read " + (config_.contentDir / "project.json").string();
        return false;
    }
    // Guards NameAt(0) below, which needs a first entry.
    if (library_->buildList().empty()) {
        error = "project.json lists no scenes";
        return false;
    }
    world_ = std::make_unique<engine::World>();
    world_->SetSceneLibrary(library_);
    SetUpWorld(*world_, *library_, ProgramSetup{config_.dataDir, config_.offline, config_.window});
    const std::string first = config_.startScene.empty() ? library_->NameAt(0) : config_.startScene;
    if (!world_->LoadSceneNow(first)) {
        error = "cannot load the first scene '" + first + "'";
        return false;
    }
    over_ = false;
    return true;
}

bool Session::Step() {
    if (over_ || !world_) return false;
    // Tested before the frame too, so a limit of 0 runs none.
    if (LimitReached()) return false;
    world_->Step(config_.dt);
    ++framesRun_;
    // The wall clock moves with the frames, as it would on the device.
    if (engine::Clock::IsManual()) engine::Clock::AdvanceSeconds(config_.dt);
    if (engine::Application::QuitRequested() && !world_->IsQuitting()) world_->Quit();
    if (world_->IsQuitting()) over_ = true;
    // May destroy the world, so world() must not be used once Step has returned false.
    LimitReached();
    return !over_;
}

// The count is not reset by a restart: with a limit of 100 and 60 frames run before it, 40 remain
// afterwards.
bool Session::LimitReached() {
    if (config_.frameLimit < 0 || framesRun_ < config_.frameLimit) return false;
    StopWorld(true);
    over_ = true;
    return true;
}

std::vector<engine::AnalyticsEvent> Session::analyticsEvents() const {
    // Stopped worlds have already moved their events into pastEvents_, and the live one is added
    // here, so none appears twice.
    std::vector<engine::AnalyticsEvent> all = pastEvents_;
    if (world_)
        if (auto* analytics = engine::AnalyticsSystem::Of(world_.get()))
            for (const auto& e : analytics->recorder().events()) all.push_back(e);
    return all;
}

void Session::StopWorld(bool graceful) {
    if (world_) {
        if (graceful) {
            world_->Quit();  // runs quit callbacks and saves the preferences
        } else if (store_) {
            store_->Abandon();  // only what the frames committed stays
        }
        // Read after Quit, to include events recorded while quitting, and before the world that
        // leads to the recorder is destroyed.
        if (auto* analytics = engine::AnalyticsSystem::Of(world_.get()))
            for (const auto& e : analytics->recorder().events()) pastEvents_.push_back(e);
        world_.reset();
    }
    // Closes the file before the next start opens it again; the memory store
    // also keeps engine calls after the end harmless.
    engine::Prefs::Install(std::make_unique<engine::MemoryPrefsStore>());
    // The Install above replaced the store this pointed to.
    store_ = nullptr;
    library_.reset();
}

bool Session::Restart(std::string& error, const std::function<void()>& whileStopped) {
    StopWorld(true);
    if (whileStopped) whileStopped();
    return Start(error);
}

bool Session::Kill(std::string& error) {
    StopWorld(false);
    return Start(error);
}

void Session::Shutdown() {
    // A failed Start can leave a store without a world, hence both tests; a second call finds
    // neither and does nothing.
    if (world_ || store_) StopWorld(true);
    over_ = true;
}

}  // namespace app
