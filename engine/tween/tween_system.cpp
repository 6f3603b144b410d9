/*
 * Keeps the tweens of one world and moves them on once per frame. A static map from world to
 * system lets For find the instance, with the constructor and destructor keeping the entry. Add
 * stamps and stores a tween, and OnTweens advances the due ones. Kills only mark tweens inactive;
 * the list shrinks at the end of OnTweens, so callbacks can kill during the loop without shifting
 * its indexes.
 */
#include "engine/tween/tween_system.h"

#include <algorithm>
#include <map>

#include "engine/core/world.h"

namespace engine {

namespace {
// A function-local static is built on first use, so it doesn't depend on initialization order
// between source files.
std::map<const World*, TweenSystem*>& Installed() {
    static std::map<const World*, TweenSystem*> installed;
    return installed;
}
}  // namespace

TweenSystem::TweenSystem(World& world) : world_(world) { Installed()[&world] = this; }

TweenSystem::~TweenSystem() {
    auto it = Installed().find(&world_);
    // The entry is removed only if it still points here, so a newer system registered for the same
    // world keeps its place.
    if (it != Installed().end() && it->second == this) Installed().erase(it);
}

TweenSystem* TweenSystem::For(const World* world) {
    if (!world) return nullptr;
    auto it = Installed().find(world);
    return it == Installed().end() ? nullptr : it->second;
}

void TweenSystem::Add(const TweenPtr& tween) {
    // OnTweens compares this stamp with the current frame, so the tween sits out the rest of the
    // frame it was made in.
    tween->createdFrame = world_.time().frameCount;
    tweens_.push_back(tween);
}

void TweenSystem::OnTweens() {
    const TimeState& time = world_.time();
    const int64_t frame = time.frameCount;
    // Tweens added by callbacks land past `count` and wait for the next frame.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenPtr t = tweens_[i];  // a copy: callbacks may grow the list
        if (!t->IsActive() || t->createdFrame >= frame) continue;
        float dt = t->ignoreTimeScale() ? time.unscaledDeltaTime : time.deltaTime;
        if (!t->ignoreTimeScale() && dt <= 0) continue;  // held at time scale 0
        World::Guard(nullptr, "tween", [&] { t->Advance(dt); });
    }
    // Erasing waits until the loop is over, since removing earlier would move entries under index
    // i and make count too large.
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                 [](const TweenPtr& t) { return !t->IsActive(); }),
                  tweens_.end());
}

template <typename P>
int TweenSystem::KillWhere(P match, bool complete) {
    // Completion callbacks may add tweens and reallocate the list, so the walk uses a copy. Tweens
    // added meanwhile are not in it and survive, even in KillAll.
    std::vector<TweenPtr> snapshot = tweens_;
    int killed = 0;
    for (const TweenPtr& t : snapshot) {
        // Checked for each entry in turn, because an earlier callback may already have ended this
        // one; it is then not counted.
        if (!t->IsActive() || !match(*t)) continue;
        ++killed;
        World::Guard(nullptr, "tween kill", [&] { t->Kill(complete); });
    }
    return killed;
}

int TweenSystem::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    return KillWhere([&](const Tween& t) { return t.HasTarget(target); }, complete);
}

int TweenSystem::KillById(const std::string& id, bool complete) {
    // Tweens without an id hold an empty one, so an empty argument matches nothing rather than all
    // of those.
    return KillWhere([&](const Tween& t) { return !id.empty() && t.id() == id; }, complete);
}

int TweenSystem::KillAll(bool complete) {
    return KillWhere([](const Tween&) { return true; }, complete);
}

size_t TweenSystem::ActiveCount() const {
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(),
                                             [](const TweenPtr& t) { return t->IsActive(); }));
}

}  // namespace engine
