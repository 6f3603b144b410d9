#pragma once
// Which events a playback step crosses. Times are unwrapped clip seconds:
// a looping clip keeps counting past its length, so each cycle's events are
// crossed again. Forward steps cross (from, to], backward steps [to, from);
// `includeStart` also takes events exactly at `from` (a state or clip that
// has just started). Events come out in the order they are crossed.
#include <vector>

#include "engine/anim/animation_clip.h"

namespace engine {

void CollectCrossedEvents(const AnimationClip& clip, double from, double to, bool includeStart,
                          std::vector<const AnimationEvent*>& out);

}  // namespace engine
