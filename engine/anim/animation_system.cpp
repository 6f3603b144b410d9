#include "engine/anim/animation_system.h"

#include <algorithm>
#include <filesystem>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/anim/clip_json.h"
#include "engine/anim/controller_json.h"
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

void AnimationSystem::Add(Animator* animator) { AddHandle(animators_, animator); }
void AnimationSystem::Remove(Animator* animator) { RemoveHandle(animators_, animator); }
void AnimationSystem::Add(Animation* animation) { AddHandle(animations_, animation); }
void AnimationSystem::Remove(Animation* animation) { RemoveHandle(animations_, animation); }

void AnimationSystem::OnAnimation() {
    const TimeState& time = world_.time();
    // Callbacks may enable or disable animators; walk a snapshot.
    std::vector<Handle<Animator>> animators = animators_;
    for (const Handle<Animator>& h : animators) {
        Animator* a = h.Get();
        if (!a || !a->isActiveAndEnabled()) continue;
        bool unscaled = a->updateMode == AnimatorUpdateMode::UnscaledTime;
        float dt = unscaled ? time.unscaledDeltaTime : time.deltaTime;
        if (!unscaled && dt <= 0) continue;  // held at time scale 0
        World::Guard(a, "Animator", [&] { a->Advance(dt); });
    }
    std::vector<Handle<Animation>> animations = animations_;
    if (time.deltaTime > 0)
        for (const Handle<Animation>& h : animations) {
            Animation* a = h.Get();
            if (!a || !a->isActiveAndEnabled()) continue;
            World::Guard(a, "Animation", [&] { a->Advance(time.deltaTime); });
        }
    auto dead = [](const auto& h) { return !h; };
    animators_.erase(std::remove_if(animators_.begin(), animators_.end(), dead), animators_.end());
    animations_.erase(std::remove_if(animations_.begin(), animations_.end(), dead),
                      animations_.end());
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
