/*
 * Loads scenes in the background through one queue per world. LoadSceneAsync checks the scene
 * against the library and queues an operation; OnEndOfFrame moves the front one from waiting to
 * ready to activating, and Loaded finishes it when the world reports the scene. Later operations
 * wait until the front one leaves the queue.
 */
#include "engine/core/async_operation.h"

#include <deque>
#include <map>

#include "engine/core/scene_library.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

// The world's queue of background scene loads, as a frame system so that it
// needs nothing of the frame loop beyond the end of the frame.
class SceneLoadQueue : public FrameSystem {
public:
    explicit SceneLoadQueue(World& world) : world_(world) {
        Queues()[&world] = this;
        subscription_ = world.AddSceneLoaded([this](const SceneInfo& scene, LoadSceneMode) { Loaded(scene); });
    }
    ~SceneLoadQueue() override {
        // Without this, a later world at the same address would find a dead queue.
        Queues().erase(&world_);
    }
    // Made on first use; the constructor enters the queue in the map, which holds plain pointers
    // and owns nothing.
    static SceneLoadQueue& For(World& world) {
        auto it = Queues().find(&world);
        if (it != Queues().end()) return *it->second;
        auto queue = std::make_shared<SceneLoadQueue>(world);
        world.AddSystem(queue);
        return *queue;
    }
    void Add(std::shared_ptr<AsyncOperation> op) { ops_.push_back(std::move(op)); }

    // Step 15: the first waiting load is ready this frame; a ready, allowed
    // one asks for its scene, which step 17 loads.
    void OnEndOfFrame() override {
        if (ops_.empty()) return;
        const std::shared_ptr<AsyncOperation>& op = ops_.front();
        // The scene has been asked for, and Loaded will take the operation off the queue.
        if (op->activating_) return;
        // Becoming ready takes up this frame end, so activation is asked for at the next one at
        // the earliest.
        if (!op->ready_) {
            op->ready_ = true;
            op->progress_ = 0.9f;
            return;
        }
        if (!op->allowSceneActivation) return;
        op->activating_ = world_.LoadScene(op->scene_);
        // A refused load leaves the queue at once, so it does not block those behind it.
        if (!op->activating_) ops_.pop_front();
    }

private:
    void Loaded(const SceneInfo& scene) {
        // Other scene loads are reported here too, so only the scene the front operation asked for
        // counts.
        if (ops_.empty() || !ops_.front()->activating_ || scene.name != ops_.front()->scene_) return;
        // This copy keeps the operation alive after the pop. Its state is final and the queue has
        // moved on before handlers run, so a handler may queue another load.
        std::shared_ptr<AsyncOperation> op = ops_.front();
        ops_.pop_front();
        op->progress_ = 1;
        op->done_ = true;
        World::Guard(nullptr, "scene load completed", [&] { op->completed.Raise(); });
    }
    static std::map<const World*, SceneLoadQueue*>& Queues() {
        static std::map<const World*, SceneLoadQueue*> queues;
        return queues;
    }
    World& world_;
    int subscription_ = 0;
    std::deque<std::shared_ptr<AsyncOperation>> ops_;
};

Wait::Awaitable AsyncOperation::operator co_await() {
    // The waiting condition shares ownership, so the operation outlives a caller that drops its
    // pointer.
    std::shared_ptr<AsyncOperation> self = shared_from_this();
    return Wait::Until([self] { return self->done_; });
}

std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name) {
    World& world = World::Current();
    if (!world.sceneLibrary() || !world.sceneLibrary()->Has(name)) {
        Log::Error(Concat("Scene '", name,
                          "' couldn't be loaded because it has not been added to the build settings or the "
                          "scene list."));
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>(name);
    SceneLoadQueue::For(world).Add(op);
    return op;
}

std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex) {
    World& world = World::Current();
    // A world without a library gives an empty name, which is reported like a bad index.
    std::string name = world.sceneLibrary() ? world.sceneLibrary()->NameAt(buildIndex) : "";
    if (name.empty()) {
        Log::Error(Concat("Cannot load scene: Invalid scene index ", buildIndex));
        return nullptr;
    }
    return LoadSceneAsync(name);
}

}  // namespace engine
