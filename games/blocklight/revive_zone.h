#pragma once
// A revive zone of a level: a polygon where a death either revives at the
// zone's safe spot (SafeZone) or not at all (NoRevive).
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "games/blocklight/level_record.h"

namespace blocklight {

class ReviveZone : public engine::Component {
    PA_TYPE(ReviveZone, engine::Component)
public:
    ReviveZoneMode mode = ReviveZoneMode::SafeZone;
    engine::Handle<engine::GameObject> safeSpot;
    engine::Handle<engine::GameObject> safeBox;
    bool safeSpotFollowsCollider = false;

    void Setup();
    void Load(const ReviveZoneData& record);
    ReviveZoneData GetData() const;
    // The polygon in world points.
    std::vector<engine::Vector2> WorldPolygon() const;
    engine::Vector2 SafeSpotPosition() const;
};

}  // namespace blocklight
