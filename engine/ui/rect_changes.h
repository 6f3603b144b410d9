#pragma once
// What the UI's own code changed in the layout, so that a layout pass redoes
// only that. The global change counters (engine/core/change_epochs.h) say
// that something changed, not what; the rect transforms' setters and the
// layout's own transform writes also count here how many of those moves they
// made, and note the rects whose layout values changed. While every move of
// the counters since a mark is one of these, no other code (a scene load, an
// animation's field write, a script writing a rect's transform, a hierarchy
// change) touched the layout, and what was noted is all that changed.
#include <cstdint>
#include <vector>

#include "engine/core/change_epochs.h"

namespace engine {

class GameObject;
class RectTransform;
class World;

namespace rect_changes {

struct Mark {
    uint64_t hierarchy = 0, layout = 0, rectPose = 0;
    uint64_t knownLayout = 0, knownRectPose = 0, dropped = 0;
    static Mark Now();
};

// Whether every move of the counters since `m` was one counted here (and no
// noted rect was forgotten since).
bool OnlyKnownSince(const Mark& m);

// A layout value of `rect` (an anchor, the pivot, the size, the driven
// switch) changed: moves the layout counter and notes the rect.
void LayoutValueChanged(RectTransform& rect);
// Counts the rect-pose moves a write by the layout itself makes.
template <typename Write>
void KnownRectWrite(Write write);

// The rects noted in `world` since it last took them (each once), removed
// from the list: those under its scene and kept roots. Valid only while the
// hierarchy stands where it stood when they were noted; when it moved, the
// list is forgotten and this gives none (the caller lays everything out).
void TakeNoted(const World& world, std::vector<RectTransform*>& out);
// Whether a noted rect's object lies in `world`'s scenes.
bool InWorld(const World& world, const GameObject& object);

// The rect-pose moves counted as known (for the template below).
inline uint64_t g_knownRectPose = 0;

}  // namespace rect_changes

template <typename Write>
void rect_changes::KnownRectWrite(Write write) {
    const uint64_t before = epochs::RectPose();
    write();
    g_knownRectPose += epochs::RectPose() - before;
}

}  // namespace engine
