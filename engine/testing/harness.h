#pragma once
// A headless engine for tests: a fresh world, in-memory preferences, a
// temporary data folder, a fixed frame step, scripted input, a seeded random
// source and a capture of every log record. Tests step frames; they never sleep.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_library.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/log/log.h"

namespace engine::testing {

class Harness {
public:
    explicit Harness(int seed = 1);
    ~Harness();
    Harness(const Harness&) = delete;

    World& world() { return *world_; }
    SceneLibrary& scenes() { return *library_; }
    const std::string& dataDir() const { return dataDir_; }

    void AddScene(const std::string& name, const std::string& json) { library_->AddScene(name, json); }
    void AddTemplate(const std::string& path, const std::string& json) { library_->AddTemplate(path, json); }
    // Loads a scene at once, outside a frame.
    bool LoadScene(const std::string& name) { return world_->LoadSceneNow(name); }

    float dt = 1.0f / 60.0f;
    void Step(int frames = 1);
    void StepSeconds(float seconds);

    // Scripted input, sampled at the next frame's start.
    void TouchDown(int finger, float x, float y);
    void TouchMove(int finger, float x, float y);
    void TouchUp(int finger, float x, float y);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    void Key(KeyCode key) { KeyDown(key), KeyUp(key); }

    // The application goes to the background and back, or loses and gains
    // focus; delivered at the next frame's platform step, as from a window.
    void Pause() { world_->QueueApplicationPause(true); }
    void Resume() { world_->QueueApplicationPause(false); }
    void Focus(bool gained) { world_->QueueApplicationFocus(gained); }

    const std::vector<LogRecord>& logs() const { return logs_; }
    bool Logged(const std::string& text) const;
    int LogCount(const std::string& text) const;
    void ClearLogs() { logs_.clear(); }

    // Called at every phase boundary.
    void OnPhase(std::function<void(FramePhase, bool)> hook) { world_->phaseHook = std::move(hook); }

private:
    std::unique_ptr<World> world_;
    std::shared_ptr<SceneLibrary> library_;
    std::string dataDir_;
    std::vector<LogRecord> logs_;
    Log::SinkId sink_ = 0;
};

}  // namespace engine::testing
