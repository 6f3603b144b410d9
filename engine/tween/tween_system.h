#pragma once
// The tween step of one world (frame step 11). A tween created in frame N
// first advances in frame N+1; scaled tweens hold while the scaled frame
// time is 0. Tweens may be created and killed from inside tween callbacks.
// InstallTween adds it.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/frame_phase.h"
#include "engine/tween/tween.h"

namespace engine {

class World;

class TweenSystem : public FrameSystem {
  public:
    explicit TweenSystem(World& world);
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;

    static TweenSystem* For(const World* world);

    void OnTweens() override;

    void Add(const TweenPtr& tween);
    // Each returns how many tweens it killed.
    int Kill(const Object* target, bool complete = false);
    int KillById(const std::string& id, bool complete = false);
    int KillAll(bool complete = false);
    size_t ActiveCount() const;

  private:
    template <typename P>
    int KillWhere(P match, bool complete);

    World& world_;
    std::vector<TweenPtr> tweens_;
};

}  // namespace engine
