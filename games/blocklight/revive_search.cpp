/*
 * Picks the point where a player comes back, from the facts in a ReviveQuery and its two optional
 * callbacks. CanRevive works in order: a used revive ends it, a zone around the death point
 * settles it, and otherwise the block last touched becomes the origin for measuring distances.
 * ClosestBlock tries unlit blocks and LastTouched lit ones, which also serve when the former finds
 * nothing.
 */
#include "games/blocklight/revive_search.h"

#include <algorithm>
#include <limits>

#include "engine/log/log.h"

namespace blocklight {

using engine::Vector2;
using engine::Vector3;

bool PolygonContains(const std::vector<Vector2>& poly, Vector2 p) {
    bool inside = false;
    // Counts the edges crossed by a ray to the right of p; an odd count means inside. In the
    // square (0,0) (4,0) (4,4) (0,4) the point (1,2) crosses only the edge at x = 4. The two y
    // tests differ only for an edge that is not level, so the division never meets zero.
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vector2 &a = poly[i], &b = poly[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

Vector3 ReviveSearch::SpotAbove(const ReviveBlock& b) { return {b.position.x, b.position.y + b.halfHeight + 2, 0}; }

bool ReviveSearch::InAnyZone(const ReviveQuery& q, Vector2 p) {
    for (const ReviveZoneShape& z : q.zones)
        if (z.polygon.size() >= 3 && PolygonContains(z.polygon, p)) return true;
    return false;
}

std::optional<Vector3> ReviveSearch::CanRevive(const ReviveQuery& q, ReviveType type) {
    if (q.hasUsedRevive) return std::nullopt;
    // The first zone in list order that holds the death point decides, so the order matters where
    // zones overlap.
    for (const ReviveZoneShape& z : q.zones)
        if (z.polygon.size() >= 3 && PolygonContains(z.polygon, q.deathPosition)) {
            if (z.mode == ReviveZoneMode::NoRevive) return std::nullopt;
            return Vector3(z.safeSpot.x, z.safeSpot.y + 2, 0);
        }
    if (!q.lastTouchedBlock) return std::nullopt;
    auto origin = std::find_if(q.blocks.begin(), q.blocks.end(), [&](const ReviveBlock& b) { return b.id == *q.lastTouchedBlock; });
    if (origin == q.blocks.end()) return std::nullopt;
    if (type == ReviveType::ClosestBlock)
        if (auto spot = ClosestBlock(q, *origin)) return spot;
    return LastTouched(q, *origin);
}

std::optional<Vector3> ReviveSearch::ClosestBlock(const ReviveQuery& q, const ReviveBlock& origin) {
    float best = std::numeric_limits<float>::infinity();
    std::optional<Vector3> found;
    for (const ReviveBlock& c : q.blocks) {
        if (c.lit || c.doNotRevive) continue;
        float d = Vector2::Distance(origin.position, c.position);
        if (InAnyZone(q, c.position)) return std::nullopt;
        // An equal distance is skipped too, so of two equally near blocks the earlier in level
        // order wins.
        if (d >= best) continue;
        Vector3 spot = SpotAbove(c);
        if (q.blocked && q.blocked({spot.x, spot.y}, c.id)) {
            engine::Log::Info("Cannot spawn at revive location, blocked by something!");
            continue;
        }
        if (c.hasSpikes && q.spikesBelow && q.spikesBelow({spot.x, spot.y})) continue;
        found = spot;
        best = d;
    }
    return found;
}

std::optional<Vector3> ReviveSearch::LastTouched(const ReviveQuery& q, const ReviveBlock& origin) {
    std::vector<ReviveBlock> candidates = q.litBlocks;
    // If the origin itself is in the lit list, its distance is 0 and it is tried first. Ties keep
    // the list's order.
    std::stable_sort(candidates.begin(), candidates.end(), [&](const ReviveBlock& a, const ReviveBlock& b) {
        return Vector2::Distance(a.position, origin.position) < Vector2::Distance(b.position, origin.position);
    });
    for (const ReviveBlock& c : candidates) {
        if (!CanSpawnOnBlock(q, c)) continue;
        Vector3 spot = SpotAbove(c);
        if (!q.blocked || !q.blocked({spot.x, spot.y}, -1)) return spot;
        engine::Log::Info("Cannot spawn at revive location, blocked by something!");
    }
    engine::Log::Info("Cannot spawn on lastTouchedBlock");
    return std::nullopt;
}

bool ReviveSearch::CanSpawnOnBlock(const ReviveQuery& q, const ReviveBlock& block) {
    if (InAnyZone(q, block.position)) return false;
    std::vector<ReviveBlock> others;
    for (const auto* list : {&q.unlitBlocks, &q.litBlocks})
        for (const ReviveBlock& b : *list)
            if (b.id != block.id) others.push_back(b);
    // A level of one block: nothing to measure against, and it is safe.
    if (others.empty()) return true;
    auto nearest = std::min_element(others.begin(), others.end(), [&](const ReviveBlock& a, const ReviveBlock& b) {
        return Vector2::Distance(a.position, block.position) < Vector2::Distance(b.position, block.position);
    });
    float d = Vector2::Distance(nearest->position, block.position);
    if (d < q.maxReviveDistance) return true;
    // With maxReviveDistance 10, a nearest block 6 across and 11 below is about 12.5 away, yet
    // this one is allowed: 6 is under 10 and it stands higher. The same neighbour 11 above would
    // rule it out.
    return std::fabs(nearest->position.x - block.position.x) < q.maxReviveDistance && block.position.y > nearest->position.y;
}

}  // namespace blocklight
