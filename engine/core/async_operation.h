#pragma once
// Loading a scene in the background: LoadSceneAsync(name) returns an
// operation whose progress reaches 0.9 at the end of the frame it was asked
// for (the scene is ready), then waits while `allowSceneActivation` is false;
// once allowed, the scene replaces the current one at the next frame's scene
// load step (17), progress becomes 1, `isDone` true and `completed` is
// raised after the scene-loaded subscribers. A task waits on it with
// `co_await *operation`. Loads run one at a time, in the order asked for;
// a LoadScene of the same frame goes first.
#include <memory>
#include <string>

#include "engine/core/events.h"
#include "engine/core/task.h"

namespace engine {

class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    explicit AsyncOperation(std::string scene) : scene_(std::move(scene)) {}
    bool allowSceneActivation = true;
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    const std::string& scene() const { return scene_; }
    Event<> completed;

    // In a task: resumes at the first task phase after the load is done.
    Wait::Awaitable operator co_await();

private:
    friend class SceneLoadQueue;
    std::string scene_;
    float progress_ = 0;
    bool done_ = false;
    bool ready_ = false;
    bool activating_ = false;
};

// Null (and an error) for a scene that is not in the build list.
std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

}  // namespace engine
