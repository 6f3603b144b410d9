#pragma once
// The World runs one engine instance: it owns every object, carries out the
// lifetime rules, runs the frame loop and loads scenes. docs/engine.md states
// the order of a frame and the lifetimes as built here.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/function_ref.h"
#include "engine/core/frame_phase.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "engine/core/time_state.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

class SceneLibrary;
class InputSystem;
class Transform;
class SerialEventBase;
class WorldThreads;

struct SceneInfo {
    std::string name;
    int buildIndex = -1;
};
enum class LoadSceneMode { Single, Additive };

class World {
public:
    World();
    ~World();
    World(const World&) = delete;

    // The world that static helpers (Time, Instantiate, ...) act on.
    static World& Current();
    static World* CurrentOrNull();

    // ---- objects ----
    // `components`: room for that many components (the transform among
    // them), which a loader knows from the description.
    GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr, size_t components = 1);
    Component* AddComponent(GameObject* object, const TypeInfo& type);
    // For loaders: adds a component without running any callback.
    Component* CreateComponentRaw(GameObject* object, const TypeInfo& type);
    // For loaders: the awake pass over objects built raw (scene order,
    // stably sorted by execution order).
    void AwakeBuilt(const std::vector<GameObject*>& roots);
    // For loaders: links a raw-built root into the active scene.
    void AttachRoot(GameObject* root, GameObject* parent = nullptr);
    void SetActive(GameObject* object, bool value);
    void SetEnabled(Component* component, bool value);
    void SetParent(GameObject* child, GameObject* parent, bool worldPositionStays);
    void SetSiblingIndex(GameObject* object, int index);
    void KeepAcrossScenes(GameObject* object);

    GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);
    // A copy placed at a world position and rotation (under `parent` when
    // given) before any of its components wakes: Awake and OnEnable see the pose.
    GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                            GameObject* parent = nullptr);
    // For loaders: a complete detached copy, with no callbacks run yet.
    GameObject* CloneRaw(const GameObject* original);
    void Destroy(Object* target, float delay = 0);
    void DestroyImmediate(Object* target);
    bool IsQuitting() const { return quitting_; }

    // Objects built from templates live here, outside every scene: never
    // searched, never called.
    GameObject* CreateAssetRoot(const std::string& name);

    // ---- lookups (active scene roots in order, then kept roots) ----
    const std::vector<GameObject*>& sceneRoots() const { return sceneRoots_; }
    const std::vector<GameObject*>& keptRoots() const { return keptRoots_; }
    void ForEachObject(const std::function<bool(GameObject*)>& visit, bool includeInactive) const;
    GameObject* Find(const std::string& name) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindAllWithTag(const std::string& tag) const;
    Component* FindObjectOfType(const TypeInfo& type, bool includeInactive = false) const;
    std::vector<Component*> FindObjectsOfType(const TypeInfo& type, bool includeInactive = false) const;

    // ---- named calls ----
    bool Invoke(Component* host, const std::string& method, float delay, float repeat = -1);
    void CancelInvoke(const Component* host, const std::string& method = "");
    bool IsInvoking(const Component* host, const std::string& method = "") const;
    // Calls a registered method now, inside the callback guard.
    bool CallMethod(Component* host, const std::string& method, const MethodArg& arg = {});

    // ---- tasks ----
    TaskHandle StartTask(Component* host, Task routine) { return tasks_.Start(host, std::move(routine)); }
    TaskScheduler& tasks() { return tasks_; }

    // ---- scenes ----
    void SetSceneLibrary(std::shared_ptr<SceneLibrary> library);
    SceneLibrary* sceneLibrary() const { return library_.get(); }
    // The world's share of the project settings (the fixed step); runs when
    // the library is set. The physics modules read theirs when installed.
    void ApplyProjectSettings();
    bool LoadScene(const std::string& name);
    bool LoadScene(int buildIndex);
    const SceneInfo& activeScene() const { return activeScene_; }
    using SceneLoadedHandler = std::function<void(const SceneInfo&, LoadSceneMode)>;
    int AddSceneLoaded(SceneLoadedHandler handler, AnyHandle owner = {});
    void RemoveSceneLoaded(int id);
    // Loads a scene now, outside the frame (start-up and tests).
    bool LoadSceneNow(const std::string& name);

    // ---- the frame ----
    void Step(float dt);
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    void SetTimeScale(float value);
    void SetFixedDeltaTime(float value);
    FramePhase phase() const { return phase_; }
    void AddSystem(std::shared_ptr<FrameSystem> system);
    // Observers of phase boundaries (tests, the scenario runner).
    std::function<void(FramePhase, bool begin)> phaseHook;
    InputSystem& input() { return *input_; }
    // Worker threads, the queue onto the main thread and the clocks they read
    // (engine/core/world_threads.h).
    WorldThreads& threads() { return *threads_; }

    // Application events, delivered at the platform step of the next frame.
    void QueueApplicationPause(bool paused);
    void QueueApplicationFocus(bool focused);
    void QueuePlatformCall(std::function<void()> call);
    // Quit: OnApplicationQuit to all, then every object is destroyed.
    void Quit();
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Runs a call from the engine into game code: errors are logged, never thrown.
    static void Guard(const Object* who, const char* what, FunctionRef<void()> call);

    size_t ObjectCount() const { return owned_.size(); }

private:
    friend class GameObject;
    friend class Component;
    friend class SceneLoader;

    void Register(Object* object);
    void RefreshComponent(Component* component);
    void RefreshSubtree(GameObject* root);
    void Deactivated(GameObject* root);
    void AddBehaviour(Component* component);
    void SettleBehaviours();
    static bool RunsBefore(const Component* a, const Component* b);
    std::vector<Component*> WokenComponents() const;
    void DestroyNow(Object* target, bool immediate);
    void Unlink(GameObject* object);
    void LinkAsRoot(GameObject* object, bool kept, int index = -1);
    void FlushDestroyed();
    void RunStartPass();
    void RunPhaseCallbacks(void (Component::*callback)(), FrameCallback which);
    void RunDelayedCalls();
    void RunFixedSteps();
    void ExecuteSceneLoad();
    void UnloadScene();
    void RaiseSceneLoaded();
    void Phase(FramePhase phase);
    void EndPhase(FramePhase phase);
    void PreOrder(GameObject* root, std::vector<GameObject*>& out) const;

    std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> owned_;
    std::vector<GameObject*> sceneRoots_;
    std::vector<GameObject*> keptRoots_;
    std::vector<GameObject*> assetRoots_;
    std::vector<Component*> behaviours_;  // by (execution order, creation order)
    std::vector<Component*> addedBehaviours_;  // not yet in behaviours_
    // The behaviours whose class has a frame callback, in the same order,
    // rebuilt when behaviours_ changes; and the frame's snapshot of them.
    struct PhaseMembers {
        std::vector<Component*> members;
        uint64_t builtAt = 0;
        std::vector<Component*> snapshot;
        // The member list and call state the snapshot was taken from: while
        // both stand, the snapshot is what a new one would be.
        uint64_t snapshotMembersAt = 0, snapshotStateAt = 0;
        bool running = false;
    };
    // Moves whenever a component's started, enabled-called or destroyed
    // flag is written (what decides a phase's snapshot).
    uint64_t callStateVersion_ = 1;
    void CallStateChanged() { ++callStateVersion_; }
    PhaseMembers phaseMembers_[3];
    uint64_t behavioursVersion_ = 1;
    std::vector<Component*> startPending_;
    // Components enabled so far, and that count when a start pass last
    // looked through the pending list.
    uint64_t enabledCount_ = 0, startScannedAt_ = ~uint64_t{0};
    std::vector<GameObject*> freeObjects_;
    // The awake pass's list, kept for the next load's room (taken while in
    // use: an Awake that instantiates makes a list of its own).
    std::vector<Component*> awakeList_;
    std::vector<Component*> freeComponents_;
    uint64_t sequence_ = 0;

    struct DelayedCall {
        AnyHandle host;
        std::string method;
        double due;
        double period;  // < 0: once
        int64_t frame;
        uint64_t seq;
        bool destroy = false;  // a delayed destroy of `host`
        bool cancelled = false;
        bool fired = false;  // a one-shot call taken to run this frame
    };
    std::vector<DelayedCall> delayed_;
    uint64_t delayedSeq_ = 0;

    struct SceneLoadedSub {
        int id;
        SceneLoadedHandler handler;
        AnyHandle owner;
        bool hasOwner;
    };
    std::vector<SceneLoadedSub> sceneLoaded_;
    int nextSub_ = 1;

    TaskScheduler tasks_;
    TimeState time_;
    FramePhase phase_ = FramePhase::Idle;
    uint64_t fixedStepIndex_ = 0;
    std::vector<std::shared_ptr<FrameSystem>> systems_;
    std::shared_ptr<SceneLibrary> library_;
    std::unique_ptr<InputSystem> input_;
    std::unique_ptr<WorldThreads> threads_;
    SceneInfo activeScene_;
    std::string pendingScene_;
    bool hasPendingScene_ = false;
    std::vector<std::function<void()>> platformQueue_;
    bool quitting_ = false;
    bool quitRequested_ = false;
    World* previous_ = nullptr;
};

template <typename T>
T* GameObject::AddComponent() {
    return static_cast<T*>(World::Current().AddComponent(this, T::StaticType()));
}

// Static helpers over the current world, named as game code expects.
GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                        GameObject* parent = nullptr);
namespace detail {
// The clone's component at the original's place in the list.
template <typename T>
T* SameComponentOf(const T* original, GameObject* clone) {
    if (!clone) return nullptr;
    const auto& from = original->gameObject()->components();
    for (size_t i = 0; i < from.size(); ++i)
        if (from[i].get() == original) return dynamic_cast<T*>(clone->components()[i].get());
    return clone->template GetComponent<T>();
}
}  // namespace detail
template <typename T>
T* Instantiate(const T* original, GameObject* parent = nullptr) {
    if (!original) return nullptr;
    return detail::SameComponentOf(original, World::Current().Instantiate(original->gameObject(), parent));
}
template <typename T>
T* Instantiate(const T* original, Vector3 position, Quaternion rotation, GameObject* parent = nullptr) {
    if (!original) return nullptr;
    return detail::SameComponentOf(
        original, World::Current().Instantiate(original->gameObject(), position, rotation, parent));
}
void Destroy(Object* target, float delay = 0);
void DestroyImmediate(Object* target);
TaskHandle StartTask(Component* host, Task routine);

}  // namespace engine
