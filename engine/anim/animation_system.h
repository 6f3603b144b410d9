#pragma once
// The animation step of one world (frame step 12): advances every enabled
// animator (scaled or unscaled time) and legacy animation (scaled time), in
// the order they were enabled, and keeps the world's loaded controllers and
// clips. InstallAnim adds it.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/runtime_animator_controller.h"
#include "engine/core/frame_phase.h"
#include "engine/core/handle.h"

namespace engine {

class World;
class Animator;
class Animation;

class AnimationSystem : public FrameSystem {
  public:
    explicit AnimationSystem(World& world);
    ~AnimationSystem() override;
    AnimationSystem(const AnimationSystem&) = delete;

    // The system installed in a world; none before InstallAnim.
    static AnimationSystem* For(const World* world);

    void OnAnimation() override;

    void Add(Animator* animator);
    void Remove(Animator* animator);
    void Add(Animation* animation);
    void Remove(Animation* animation);

    // From content/animations/PATH.json, loaded once per world. None (logged
    // once) when the file is missing or damaged.
    std::shared_ptr<const RuntimeAnimatorController> LoadController(const std::string& path);
    std::shared_ptr<const AnimationClip> LoadClip(const std::string& path);

  private:
    std::string ReadContent(const std::string& path, const char* what) const;

    World& world_;
    std::vector<Handle<Animator>> animators_;
    std::vector<Handle<Animation>> animations_;
    // The members resolved at a hierarchy count and membership version,
    // walked by the step instead of asking every handle every frame.
    struct AnimatorEntry {
        Handle<Animator> handle;
        Animator* live;
    };
    struct AnimationEntry {
        Handle<Animation> handle;
        Animation* live;
    };
    std::vector<AnimatorEntry> animatorEntries_;
    std::vector<AnimationEntry> animationEntries_;
    uint64_t resolvedAt_ = 0;
    uint64_t membersVersion_ = 1, resolvedVersion_ = 0;
    std::map<std::string, std::shared_ptr<const RuntimeAnimatorController>> controllers_;
    std::map<std::string, std::shared_ptr<const AnimationClip>> clips_;
};

}  // namespace engine
