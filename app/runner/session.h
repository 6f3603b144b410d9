#pragma once
// The program as a player runs it: a fresh world on the content's first
// scene, preferences from prefs.db in the data folder, a seeded random
// source and a fixed frame step. Restart and kill end that run and start
// another on the same data folder; the log capture spans all of them.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/analytics/analytics_event.h"
#include "engine/log/log.h"

namespace engine {
class SceneLibrary;
class SqlitePrefsStore;
class World;
}  // namespace engine

namespace app {

struct SessionConfig {
    std::filesystem::path contentDir;
    std::filesystem::path dataDir;
    float dt = 1.0f / 60.0f;
    int seed = 1;
    int64_t frameLimit = -1;  // frames in all, across restarts; < 0 for none
    bool consoleLog = true;   // the engine log's console switch at each start
    bool offline = false;     // every web request fails as a network error
    bool window = false;      // a window presents the frames
    std::string startScene;   // empty: the build list's first scene
};

class Session {
  public:
    explicit Session(SessionConfig config);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Starts the program; false (with `error` set) when the content cannot be used.
    bool Start(std::string& error);
    // One frame. False once the run is over: the frame limit was reached or
    // the game quit.
    bool Step();
    // The player quits: quit callbacks run, the store is flushed; then the
    // program starts again.
    // `whileStopped` runs between the two, with the store closed.
    bool Restart(std::string& error, const std::function<void()>& whileStopped = {});
    // The process dies: no callbacks, nothing written that the frames had not
    // committed; then the program starts again.
    bool Kill(std::string& error);
    // The player quits for good.
    void Shutdown();

    // The window runs on real frame time.
    void SetFrameDelta(float dt) { config_.dt = dt; }
    bool over() const { return over_; }
    engine::World& world() { return *world_; }
    const SessionConfig& config() const { return config_; }
    const std::vector<engine::LogRecord>& logs() const { return logs_; }
    int64_t framesRun() const { return framesRun_; }
    // Analytics events of every start so far, in order, the current one last.
    std::vector<engine::AnalyticsEvent> analyticsEvents() const;

  private:
    void StopWorld(bool graceful);
    // Ends the run, as a player quitting, once --frames is used up.
    bool LimitReached();

    SessionConfig config_;
    std::shared_ptr<engine::SceneLibrary> library_;
    std::unique_ptr<engine::World> world_;
    engine::SqlitePrefsStore* store_ = nullptr;  // owned by engine::Prefs while installed
    std::vector<engine::LogRecord> logs_;
    engine::Log::SinkId sink_ = 0;
    int64_t framesRun_ = 0;
    std::vector<engine::AnalyticsEvent> pastEvents_;
    bool over_ = false;
};

}  // namespace app
