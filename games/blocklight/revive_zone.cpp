/*
 * Turns a zone record into a scene object and back. Load writes the record into the polygon
 * collider, the mode and the safe spot, then draws the tint from the collider's points; GetData
 * reads the same state out again. The collider keeps its points in local space, and WorldPolygon
 * converts them, while the safe spot is handled as a world position in both directions.
 */
#include "games/blocklight/revive_zone.h"

#include "engine/core/world.h"
#include "engine/core/transform.h"
#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/physics2d/polygon_collider2d.h"
#include "games/blocklight/block_look.h"

namespace blocklight {

PA_DEFINE_TYPE(ReviveZone, "ReviveZone", "blocklight.ReviveZone") {
    b.Field("mode", &ReviveZone::mode);
    b.Field("safeSpot", &ReviveZone::safeSpot);
    b.Field("safeBox", &ReviveZone::safeBox);
    b.Field("safeSpotFollowsCollider", &ReviveZone::safeSpotFollowsCollider);
}

void ReviveZone::Setup() {
    if (safeSpot) safeSpot->SetActive(mode == ReviveZoneMode::SafeZone);
    auto* poly = GetComponent<engine::PolygonCollider2D>();
    if (safeSpotFollowsCollider && safeSpot && safeSpot->activeSelf() && poly) {
        engine::Bounds b = poly->bounds();
        safeSpot->transform()->set_position({b.center.x, b.center.y, 0});
        // Clearing the flag makes the centring a one-time step, so later calls leave a moved spot
        // alone. Without a collider or an active spot the flag stays set and a later call can
        // still do it.
        safeSpotFollowsCollider = false;
    }
}

void ReviveZone::Load(const ReviveZoneData& r) {
    gameObject()->set_name(r.name ? *r.name : "ReviveZone");
    Setup();
    auto* poly = GetComponent<engine::PolygonCollider2D>();
    if (!poly) {
        poly = gameObject()->AddComponent<engine::PolygonCollider2D>();
        poly->isTrigger = true;
    }
    // A record without points leaves the collider's own shape in place.
    if (!r.positions.empty()) poly->points = r.positions;
    mode = r.mode;
    if (safeSpot) {
        // Setup ran with the mode held before the record was applied, so the spot is switched
        // again for the new one.
        safeSpot->SetActive(mode == ReviveZoneMode::SafeZone);
        safeSpot->transform()->set_position({r.safeSpotPosition.x, r.safeSpotPosition.y, 0});
    }
    // A faint tint shows the zone: green where a death is revived safely.
    MeshData m;
    for (auto p : poly->points) m.vertices.push_back({p.x, p.y, 0});
    // Fewer than three points enclose no area, so nothing is filled and the mesh keeps bare
    // vertices.
    if (poly->points.size() >= 3) m = PolygonFill(poly->points);
    SetMesh(gameObject(), m,
            mode == ReviveZoneMode::SafeZone ? engine::Color(0.2f, 0.9f, 0.4f, 0.12f) : engine::Color(0.9f, 0.2f, 0.3f, 0.12f),
            -2);
}

ReviveZoneData ReviveZone::GetData() const {
    ReviveZoneData d;
    d.name = gameObject()->name();
    if (auto* poly = GetComponent<engine::PolygonCollider2D>()) d.positions = poly->points;
    d.mode = mode;
    d.safeSpotPosition = SafeSpotPosition();
    return d;
}

std::vector<engine::Vector2> ReviveZone::WorldPolygon() const {
    std::vector<engine::Vector2> out;
    if (auto* poly = GetComponent<engine::PolygonCollider2D>())
        for (auto p : poly->points) {
            engine::Vector3 w = transform()->TransformPoint({p.x, p.y, 0});
            out.push_back({w.x, w.y});
        }
    return out;
}

engine::Vector2 ReviveZone::SafeSpotPosition() const {
    if (!safeSpot) return {};
    engine::Vector3 p = safeSpot->transform()->position();
    return {p.x, p.y};
}

}  // namespace blocklight
