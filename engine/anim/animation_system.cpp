#include "engine/anim/animation_system.h"

#include <algorithm>
#include <filesystem>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/anim/clip_json.h"
#include "engine/anim/controller_json.h"
#include "engine/core/change_epochs.h"
#include "engine/core/scene_library.h"
#include "engine/core/world.h"
#include "engine/data/files.h"
#include "engine/log/log.h"

namespace engine {

namespace {
// One system per world; entries leave with their system.
std::map<const World*, AnimationSystem*>& Installed() {
    static std::map<const World*, AnimationSystem*> installed;
    return installed;
}

template <typename T>
void AddHandle(std::vector<Handle<T>>& list, T* item) {
    for (const auto& h : list)
        if (h.Get() == item) return;
    list.emplace_back(item);
}

template <typename T>
void RemoveHandle(std::vector<Handle<T>>& list, T* item) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Handle<T>& h) { return !h || h.Get() == item; }),
               list.end());
}
}  // namespace

AnimationSystem::AnimationSystem(World& world) : world_(world) { Installed()[&world] = this; }

AnimationSystem::~AnimationSystem() {
    auto it = Installed().find(&world_);
    if (it != Installed().end() && it->second == this) Installed().erase(it);
}

AnimationSystem* AnimationSystem::For(const World* world) {
    if (!world) return nullptr;
    auto it = Installed().find(world);
    return it == Installed().end() ? nullptr : it->second;
}

void AnimationSystem::Add(Animator* animator) {
    AddHandle(animators_, animator);
    ++membersVersion_;
}
void AnimationSystem::Remove(Animator* animator) {
    RemoveHandle(animators_, animator);
    ++membersVersion_;
}
void AnimationSystem::Add(Animation* animation) {
    AddHandle(animations_, animation);
    ++membersVersion_;
}
void AnimationSystem::Remove(Animation* animation) {
    RemoveHandle(animations_, animation);
    ++membersVersion_;
}

namespace {
// The members as of now, each with what it resolves to when it is alive,
// enabled and active in the hierarchy (none otherwise).
template <typename T, typename Entry>
void Resolve(std::vector<Handle<T>>& members, std::vector<Entry>& out) {
    members.erase(std::remove_if(members.begin(), members.end(), [](const auto& h) { return !h; }),
                  members.end());
    out.clear();
    for (const Handle<T>& h : members) {
        T* live = h.Get();
        out.push_back({h, live && live->isActiveAndEnabled() ? live : nullptr});
    }
}

// What an entry stands for at this moment: what it resolved to while the
// hierarchy count stands (no member was destroyed, disabled or deactivated
// since), else asked again of its handle.
template <typename T, typename Entry>
T* Current(const Entry& e, uint64_t resolvedAt) {
    if (resolvedAt == epochs::Hierarchy()) return e.live;
    T* a = e.handle.Get();
    return a && a->isActiveAndEnabled() ? a : nullptr;
}
}  // namespace

void AnimationSystem::OnAnimation() {
    const TimeState& time = world_.time();
    // The entries are the members at the start of the step: callbacks that
    // enable or disable animators change the member lists, not these.
    if (resolvedAt_ != epochs::Hierarchy() || resolvedVersion_ != membersVersion_) {
        Resolve(animators_, animatorEntries_);
        Resolve(animations_, animationEntries_);
        resolvedAt_ = epochs::Hierarchy();
        resolvedVersion_ = membersVersion_;
    }
    const uint64_t resolvedAt = resolvedAt_;
    for (const AnimatorEntry& e : animatorEntries_) {
        Animator* a = Current<Animator>(e, resolvedAt);
        if (!a) continue;
        bool unscaled = a->updateMode == AnimatorUpdateMode::UnscaledTime;
        float dt = unscaled ? time.unscaledDeltaTime : time.deltaTime;
        if (!unscaled && dt <= 0) continue;  // held at time scale 0
        // One at rest runs no callback: it needs no guard.
        if (a->AdvanceAtRest(dt)) continue;
        World::Guard(a, "Animator", [&] { a->Advance(dt); });
    }
    if (time.deltaTime > 0)
        for (const AnimationEntry& e : animationEntries_) {
            Animation* a = Current<Animation>(e, resolvedAt);
            // One that plays nothing has nothing to advance.
            if (!a || !a->isPlaying()) continue;
            World::Guard(a, "Animation", [&] { a->Advance(time.deltaTime); });
        }
}

std::string AnimationSystem::ReadContent(const std::string& path, const char* what) const {
    if (path.empty() || !SceneLibrary::SafeRelativePath(path)) {
        Log::Error(Concat("Refused the ", what, " path '", path, "'"));
        return {};
    }
    SceneLibrary* library = world_.sceneLibrary();
    if (!library) {
        Log::Error(Concat("No content folder to load the ", what, " '", path, "' from"));
        return {};
    }
    std::filesystem::path file =
        std::filesystem::path(library->contentRoot()) / "animations" / (path + ".json");
    if (!Files::Exists(file)) {
        Log::Error(Concat("The ", what, " '", path, "' does not exist"));
        return {};
    }
    auto text = Files::ReadAllText(file);
    return text ? *text : std::string();
}

std::shared_ptr<const RuntimeAnimatorController> AnimationSystem::LoadController(
    const std::string& path) {
    auto it = controllers_.find(path);
    if (it != controllers_.end()) return it->second;
    std::string text = ReadContent(path, "animator controller");
    std::shared_ptr<const RuntimeAnimatorController> ctrl =
        text.empty() ? nullptr : ParseController(text, path);
    controllers_[path] = ctrl;
    return ctrl;
}

std::shared_ptr<const AnimationClip> AnimationSystem::LoadClip(const std::string& path) {
    auto it = clips_.find(path);
    if (it != clips_.end()) return it->second;
    std::string text = ReadContent(path, "animation clip");
    std::shared_ptr<const AnimationClip> clip = text.empty() ? nullptr : ParseClip(text, path);
    clips_[path] = clip;
    return clip;
}

}  // namespace engine
