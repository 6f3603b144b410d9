#pragma once
// The snake's trail and the layout of its followers, as plain code: the
// head records points newest first, and followers sit one arc length apart
// along them.
#include <vector>

#include "engine/math/vector.h"

namespace snake {

struct TrailSettings {
    float trailResolution = 0.1f;
    float spacing = 0.75f;
};

// Records the head's position and lays out followers 1..ballCount-1 into
// `followers` (index 0 unused). Trims the points no ball needs any more.
void UpdateTrail(std::vector<engine::Vector3>& points, engine::Vector3 head, int ballCount,
                 const TrailSettings& settings, std::vector<engine::Vector3>& followers);

// After the head is lost: drops the leading points that lie ahead of the new
// head, so that the last point ahead of it becomes points[0].
void TrimTrailAhead(std::vector<engine::Vector3>& points, engine::Vector3 oldHead, engine::Vector3 newHead);

}  // namespace snake
