#pragma once
// Where a revived player comes back: a safe zone's spot, else above the unlit
// block nearest to the block last landed on, else above a lit block near it.
// Pure over the level's facts; the scene supplies the two physics questions.
#include <functional>
#include <optional>
#include <vector>

#include "engine/math/vector.h"
#include "games/blocklight/level_record.h"

namespace blocklight {

enum class ReviveType { LastBlock = 0, ClosestBlock = 1 };

struct ReviveBlock {
    int id = 0;  // the caller's own handle for the block
    engine::Vector2 position;
    float halfHeight = 0;  // half the height of its collider's bounds
    bool lit = false;
    bool doNotRevive = false;
    bool hasSpikes = false;
};

struct ReviveZoneShape {
    std::vector<engine::Vector2> polygon;  // world points
    ReviveZoneMode mode = ReviveZoneMode::SafeZone;
    engine::Vector2 safeSpot;
};

bool PolygonContains(const std::vector<engine::Vector2>& polygon, engine::Vector2 p);

struct ReviveQuery {
    engine::Vector2 deathPosition;
    bool hasUsedRevive = false;
    std::optional<int> lastTouchedBlock;  // an id of `blocks`
    std::vector<ReviveBlock> blocks;      // in level order
    std::vector<ReviveBlock> unlitBlocks, litBlocks;  // the camera's sorted lists
    std::vector<ReviveZoneShape> zones;
    float maxReviveDistance = 10;
    // Is a spot above block `id` blocked by another collider?
    std::function<bool(engine::Vector2 spot, int id)> blocked;
    // Does a short ray down from the spot hit spikes?
    std::function<bool(engine::Vector2 spot)> spikesBelow;
};

class ReviveSearch {
public:
    // The spot, or none.
    static std::optional<engine::Vector3> CanRevive(const ReviveQuery& q, ReviveType type);
    static engine::Vector3 SpotAbove(const ReviveBlock& b);
    static bool CanSpawnOnBlock(const ReviveQuery& q, const ReviveBlock& block);

private:
    static bool InAnyZone(const ReviveQuery& q, engine::Vector2 p);
    static std::optional<engine::Vector3> ClosestBlock(const ReviveQuery& q, const ReviveBlock& origin);
    static std::optional<engine::Vector3> LastTouched(const ReviveQuery& q, const ReviveBlock& origin);
};

}  // namespace blocklight
