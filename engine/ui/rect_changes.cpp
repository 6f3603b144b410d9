#include "engine/ui/rect_changes.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"

namespace engine::rect_changes {

namespace {

struct State {
    uint64_t knownLayout = 0;
    // Moves whenever noted rects are forgotten without being taken.
    uint64_t dropped = 0;
    // The noted rects, all noted while the hierarchy count stood at `at`:
    // they are only looked at while it still does (none was destroyed since).
    std::vector<RectTransform*> noted;
    uint64_t at = 0;
    // A rect is in the list when its mark is this; forgetting the list moves it.
    uint64_t generation = 1;
};

State& S() {
    static State s;
    return s;
}

// Rects of a world that never lays out (a scratch world, templates) stay
// noted; past this many the list is forgotten and every world lays out whole.
constexpr size_t kMaxNoted = 4096;

void Forget(State& s) {
    s.noted.clear();
    ++s.generation;
    ++s.dropped;
}

void ForgetIfStale(State& s) {
    if (!s.noted.empty() && s.at != epochs::Hierarchy()) Forget(s);
}

}  // namespace

Mark Mark::Now() {
    const State& s = S();
    return {epochs::Hierarchy(), epochs::Layout(), epochs::RectPose(), s.knownLayout, g_knownRectPose, s.dropped};
}

bool OnlyKnownSince(const Mark& m) {
    const State& s = S();
    return m.hierarchy == epochs::Hierarchy() && m.dropped == s.dropped &&
           epochs::Layout() - m.layout == s.knownLayout - m.knownLayout &&
           epochs::RectPose() - m.rectPose == g_knownRectPose - m.knownRectPose;
}

void LayoutValueChanged(RectTransform& rect) {
    State& s = S();
    epochs::LayoutChanged();
    ++s.knownLayout;
    ForgetIfStale(s);
    if (rect.notedIn_ == s.generation) return;
    if (s.noted.size() >= kMaxNoted) Forget(s);
    s.at = epochs::Hierarchy();
    rect.notedIn_ = s.generation;
    s.noted.push_back(&rect);
}

bool InWorld(const World& world, const GameObject& object) {
    const GameObject* root = object.root();
    for (const auto* roots : {&world.sceneRoots(), &world.keptRoots()})
        if (std::find(roots->begin(), roots->end(), root) != roots->end()) return true;
    return false;
}

void TakeNoted(const World& world, std::vector<RectTransform*>& out) {
    State& s = S();
    ForgetIfStale(s);
    auto keep = s.noted.begin();
    for (RectTransform* rect : s.noted) {
        if (InWorld(world, *rect->gameObject())) {
            out.push_back(rect);
            rect->notedIn_ = 0;
        } else {
            *keep++ = rect;
        }
    }
    s.noted.erase(keep, s.noted.end());
}

}  // namespace engine::rect_changes
