// How a block builds itself from its fields: body kind, collider, fill and
// outline meshes, spike strips and rings, effector and explosion pieces.
// Rebuilding reuses the children by name, so it can run any number of times.
#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/circle_collider2d.h"
#include "engine/physics2d/edge_collider2d.h"
#include "engine/physics2d/point_effector2d.h"
#include "engine/physics2d/polygon_collider2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "games/blocklight/block_controller.h"
#include "games/blocklight/block_geometry.h"
#include "games/blocklight/block_look.h"
#include "games/blocklight/editor_actions.h"
#include "games/blocklight/explode_parts_controller.h"
#include "games/blocklight/pelod_game_settings.h"
#include "games/blocklight/resources.h"
#include "games/blocklight/spikes.h"
#include "games/blocklight/sprite_assets.h"

namespace blocklight {

using engine::Vector2;
using engine::Vector3;

namespace {

// Returns the first live child of that name, or makes one. The parent's layer is copied only on
// creation, so a reused child keeps the layer it has. Children already destroyed are passed over,
// so a rebuild does not write into an object that is going away.
engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    for (engine::GameObject* c : parent->children())
        if (c && !c->destroyed() && c->name() == name) return c;
    engine::GameObject* c = engine::World::Current().CreateObject(name, parent);
    c->set_layer(parent->layer());
    return c;
}

// Takes out each live child of that name, not just the first one that Child would return.
void RemoveChild(engine::GameObject* parent, const std::string& name) {
    for (engine::GameObject* c : parent->children())
        if (c && !c->destroyed() && c->name() == name) EditorActions::DelayedEditorDestroy(c);
}

// Reuses a component that is already there, which keeps repeated rebuilds from stacking up
// duplicates on the same object.
template <typename T>
T* Ensure(engine::GameObject* o) {
    if (T* t = o->GetComponent<T>()) return t;
    return o->AddComponent<T>();
}

OutlineSettings Outline() {
    const BlockSettings& b = PelodGameSettings::Block();
    return OutlineSettings{b.lineThickness, b.uvScale, b.circlePartitions, b.polySpikesGraceArea};
}

// Spike teeth along a to b, pointing along `out`.
void Teeth(MeshData& m, Vector2 a, Vector2 b, Vector2 out, float depth) {
    float len = Vector2::Distance(a, b);
    // An edge without length has no direction to set teeth along and adds nothing.
    if (!(len > 0)) return;
    // Teeth are about 0.45 wide and fill the edge exactly: a length of 2 gives round(4.44) = 4
    // teeth of 0.5 each. Very short edges still get one.
    int n = std::max(1, static_cast<int>(std::round(len / 0.45f)));
    for (int i = 0; i < n; ++i) {
        Vector2 p0 = Vector2::Lerp(a, b, static_cast<float>(i) / n), p1 = Vector2::Lerp(a, b, static_cast<float>(i + 1) / n);
        Vector2 tip = (p0 + p1) * 0.5f + out * depth;
        // Indices start from the vertices already present, so several calls can append to one
        // mesh, as the round spikes do.
        int k = static_cast<int>(m.vertices.size());
        m.vertices.push_back({p0.x, p0.y, 0});
        m.vertices.push_back({p1.x, p1.y, 0});
        m.vertices.push_back({tip.x, tip.y, 0});
        for (int j : {k, k + 1, k + 2}) m.triangles.push_back(j);
    }
}

// Builds the strip for one side, running from a to b with `out` pointing away from the block. A
// side switched off, or one whose range is empty, loses its child from an earlier build.
void BuildSideSpikes(engine::GameObject* block, const std::string& name, const SpikeSetup& raw, Vector2 a, Vector2 b,
                     Vector2 out) {
    SpikeSetup s = raw.Clamped();
    if (!s.useSpikes || s.maxRange <= s.minRange) {
        RemoveChild(block, name);
        return;
    }
    const BlockSettings& set = PelodGameSettings::Block();
    // The range is a pair of fractions along the edge: from (-2, 1) to (2, 1), 0.25 to 0.75 gives
    // (-1, 1) to (1, 1).
    Vector2 q1 = a + (b - a) * s.minRange, q2 = a + (b - a) * s.maxRange;
    engine::GameObject* o = Child(block, name);
    Ensure<SpikeController>(o);
    auto* box = Ensure<engine::BoxCollider2D>(o);
    float len = Vector2::Distance(q1, q2);
    // Half the thickness plus 0.02 moves the box wholly outside the edge, leaving a gap of 0.02 to
    // the block's side.
    Vector2 mid = (q1 + q2) * 0.5f + out * (set.spikeColliderThickness * 0.5f + 0.02f);
    // A side facing left or right runs vertically, so its length goes into the box's height.
    bool vertical = std::fabs(out.x) > 0.5f;
    box->size = vertical ? Vector2(set.spikeColliderThickness, len) : Vector2(len, set.spikeColliderThickness);
    box->offset = mid;
    MeshData teeth;
    Teeth(teeth, q1, q2, out, set.spikeThickness * 0.5f);
    SetMesh(o, teeth, SpikeColor(), 3);
}

}  // namespace

// Brings body, collider, meshes, effector and explosion pieces in line with the fields. Load and
// SetPolyPoints write the fields first and then call this; a shape field changed on its own
// reaches the collider and meshes through here.
void BlockController::ValidateEntireBlock() {
    engine::GameObject* go = gameObject();
    const BlockSettings& set = PelodGameSettings::Block();
    // The colour is looked up from colorIdx on each rebuild, so a value written straight into
    // `color` does not last.
    color = SpriteAssets::Instance().GetColorFromScheme(0, colorIdx);
    // The clamped ranges replace the fields themselves, so SaveBlock afterwards writes the clamped
    // values.
    topSpikes = topSpikes.Clamped();
    botSpikes = botSpikes.Clamped();
    leftSpikes = leftSpikes.Clamped();
    rightSpikes = rightSpikes.Clamped();

    engine::Rigidbody2D* rb = Ensure<engine::Rigidbody2D>(go);
    rb->bodyType = isKinematic ? engine::RigidbodyType2D::Kinematic : engine::RigidbodyType2D::Dynamic;
    if (isKinematic) rb->useFullKinematicContacts = true;

    // The collider of the shape; a collider of another kind goes.
    for (engine::Collider2D* c : go->GetComponents<engine::Collider2D>()) {
        // A leftover collider of the old shape could be the one that col() returns, so it is
        // destroyed immediately and not with the delay used for children.
        bool keep = (shape == ShapeType::Box && dynamic_cast<engine::BoxCollider2D*>(c)) ||
                    (shape == ShapeType::Circle && dynamic_cast<engine::CircleCollider2D*>(c)) ||
                    (shape == ShapeType::Polygon && dynamic_cast<engine::PolygonCollider2D*>(c));
        if (!keep) engine::World::Current().DestroyImmediate(c);
    }
    MeshData fill, outline;
    LineGeometry line(Outline());
    switch (shape) {
        case ShapeType::Box: {
            Ensure<engine::BoxCollider2D>(go)->size = boxSize;
            float hx = boxSize.x / 2, hy = boxSize.y / 2;
            // Corners run counter-clockwise from the lower left, and the two triangles share the
            // diagonal from corner 0 to corner 2.
            fill.vertices = {{-hx, -hy, 0}, {hx, -hy, 0}, {hx, hy, 0}, {-hx, hy, 0}};
            fill.triangles = {0, 1, 2, 0, 2, 3};
            // On a first build the pieces do not exist yet, so the plain outline is made here and
            // replaced by the cracked one further down.
            if (useExplode && explodeController() && explodeController()->points.size() > 0)
                line.Exploding(boxSize.x, boxSize.y, explodeController()->GetEdges());
            else {
                SpikeSetup sides[4] = {topSpikes, botSpikes, leftSpikes, rightSpikes};
                line.Quad(boxSize.x, boxSize.y, sides);
            }
            BuildSideSpikes(go, "Spikes_Top", topSpikes, {-hx, hy}, {hx, hy}, {0, 1});
            BuildSideSpikes(go, "Spikes_Bottom", botSpikes, {-hx, -hy}, {hx, -hy}, {0, -1});
            BuildSideSpikes(go, "Spikes_Left", leftSpikes, {-hx, -hy}, {-hx, hy}, {-1, 0});
            BuildSideSpikes(go, "Spikes_Right", rightSpikes, {hx, -hy}, {hx, hy}, {1, 0});
            // Clears what an earlier build as a circle left behind; the other shapes do the same
            // for the strips they do not use.
            RemoveChild(go, "SpikesRound");
            break;
        }
        case ShapeType::Circle: {
            Ensure<engine::CircleCollider2D>(go)->radius = circleRadius;
            fill = CircleFill(circleRadius, set.circlePartitions);
            // Without spikes both ends are 1, an empty range, the same pair the effector's plain
            // ring passes.
            float min = topSpikes.useSpikes ? topSpikes.minRange : 1, max = topSpikes.useSpikes ? topSpikes.maxRange : 1;
            line.Circle(circleRadius, min, max);
            if (topSpikes.useSpikes && max > min) {
                engine::GameObject* o = Child(go, "SpikesRound");
                Ensure<SpikeRoundController>(o);
                auto* edge = Ensure<engine::EdgeCollider2D>(o);
                std::vector<Vector2> arc;
                MeshData teeth;
                // The arc gets its share of the full circle's partitions: a range of 0.25 with,
                // say, 40 partitions gives 10 steps. A tiny range still gets 2.
                int steps = std::max(2, static_cast<int>(std::ceil((max - min) * set.circlePartitions)));
                float r = circleRadius + set.spikeColliderThickness;
                // Running to `steps` inclusive adds the end point, so 10 steps make 11 points and
                // the arc reaches maxRange.
                for (int i = 0; i <= steps; ++i) {
                    float f = min + (max - min) * static_cast<float>(i) / steps;
                    float th = f * 2 * 3.14159265f;
                    // With sine as x and cosine as y, the fractions run clockwise from the top: 0
                    // is (0, r), 0.25 is (r, 0) and 0.5 is (0, -r).
                    arc.push_back({std::sin(th) * r, std::cos(th) * r});
                }
                for (int i = 0; i < steps; ++i) {
                    float f0 = min + (max - min) * static_cast<float>(i) / steps, f1 = min + (max - min) * static_cast<float>(i + 1) / steps;
                    Vector2 a(std::sin(f0 * 6.2831853f), std::cos(f0 * 6.2831853f)), b(std::sin(f1 * 6.2831853f), std::cos(f1 * 6.2831853f));
                    // a and b lie on the unit circle, so scaling them by the radius puts the teeth
                    // on the block's rim. Their normalized middle is the outward direction of that
                    // step.
                    Teeth(teeth, a * circleRadius, b * circleRadius, ((a + b) * 0.5f).normalized(), set.spikeThickness * 0.5f);
                }
                edge->points = arc;
                SetMesh(o, teeth, SpikeColor(), 3);
            } else {
                // Also reached when spikes are on but their range is empty, so a ring from an
                // earlier build does not linger.
                RemoveChild(go, "SpikesRound");
            }
            for (const char* n : {"Spikes_Top", "Spikes_Bottom", "Spikes_Left", "Spikes_Right"}) RemoveChild(go, n);
            break;
        }
        case ShapeType::Polygon: {
            Ensure<engine::PolygonCollider2D>(go)->points = polygonPoints;
            fill = PolygonFill(polygonPoints);
            std::vector<PolyPoint> corners;
            for (Vector2 p : polygonPoints) corners.push_back(PolyPoint{p, false});
            line.Polygon(corners);
            for (const char* n : {"Spikes_Top", "Spikes_Bottom", "Spikes_Left", "Spikes_Right", "SpikesRound"})
                RemoveChild(go, n);
            break;
        }
    }
    SetMesh(Child(go, "Fill"), fill, color, 0);
    SetMesh(Child(go, "LineMesher"), line.mesh(), color, 1);

    // The effector, off until the block first moves.
    if (useEffector && effectorRadius > 0) {
        engine::GameObject* e = Child(go, "Effector");
        Ensure<EffectorController>(e);
        auto* area = Ensure<engine::CircleCollider2D>(e);
        // As a trigger the area lets bodies pass into it, where the point effector acts on them,
        // instead of blocking them at its rim.
        area->isTrigger = true;
        area->usedByEffector = true;
        area->radius = effectorRadius;
        auto* eff = Ensure<engine::PointEffector2D>(e);
        eff->forceMagnitude = effectorPower;
        eff->drag = damper;
        OutlineSettings thin = Outline();
        // The thinner line is set on a local copy, so the block's own outline keeps the thickness
        // from the settings.
        thin.lineThickness = 0.12f;
        LineGeometry ring(thin);
        ring.Circle(effectorRadius, 1, 1);
        // A negative power gets the bluish ring; zero and positive powers get the orange one.
        engine::Color c = effectorPower < 0 ? engine::Color(0.5f, 0.8f, 1, 0.5f) : engine::Color(1, 0.7f, 0.4f, 0.5f);
        SetMesh(e, ring.mesh(), c, -1);
    } else {
        RemoveChild(go, "Effector");
    }

    // Explosion pieces wait inside the box.
    if (useExplode && shape == ShapeType::Box) {
        engine::GameObject* holder = Child(go, "ExplodeParts");
        auto* parts = Ensure<ExplodePartsController>(holder);
        // An empty list does not wipe the crack points the holder already has.
        if (!explodePoints.empty()) parts->SetPoints(explodePoints);
        // SetSize cuts the pieces from the points set above, and SetExplosionParts can only flag
        // pieces that exist, so the three calls keep this order.
        parts->SetSize(boxSize, colorIdx);
        parts->SetExplosionParts();
        if (parts->points.size() > 0) {
            LineGeometry cracked(Outline());
            cracked.Exploding(boxSize.x, boxSize.y, parts->GetEdges());
            // Writes to the same child as the outline above, replacing that mesh now that the
            // points and size are set.
            SetMesh(Child(go, "LineMesher"), cracked.mesh(), color, 1);
        }
    } else {
        RemoveChild(go, "ExplodeParts");
    }
    // Runs after the meshes were given the plain colour, so a block that is already lit gets its
    // lit look back after a rebuild.
    ApplyLook();
    KeptBounds::ShapesChanged();  // the collider's size, radius or points were written
}

void BlockController::SetPolyPoints(const std::vector<Vector2>& points) {
    // The block becomes a polygon whatever it was before, and the rebuild drops the old collider.
    shape = ShapeType::Polygon;
    polygonPoints = points;
    ValidateEntireBlock();
}

void BlockController::ToggleEffector(bool isActive) {
    for (engine::GameObject* c : gameObject()->children())
        if (c && !c->destroyed() && c->name() == "Effector")
            if (auto* eff = c->GetComponent<engine::PointEffector2D>()) eff->set_enabled(isActive);
}

void BlockController::ApplyLook() { PaintBlock(*this, color, lit_); }

// Finds the holder of the waiting pieces by name, or creates it, so repeated cuts share one pivot.
engine::GameObject* ExplodePartsController::PartsPivot() {
    for (engine::GameObject* c : gameObject()->children())
        if (c && !c->destroyed() && c->name() == "PartsPivot") return c;
    engine::GameObject* pivot = engine::World::Current().CreateObject("PartsPivot", gameObject());
    pivot->SetActive(false);  // pieces stay out of play until the burst
    return pivot;
}

// Cuts the box into polygons and matches the list of piece blocks to them, reusing the ones
// already there. From 6 pieces to 4 polygons, two go from the back; from 4 to 6, two are added.
void ExplodePartsController::SetSize(Vector2 boxSize, int colorIdx) {
    size = boxSize;
    std::vector<std::vector<Vector2>> polys = CrackPieces(size, points);
    // Handles of pieces destroyed meanwhile are dropped first, so the counts below compare live
    // pieces with polygons.
    parts.erase(std::remove_if(parts.begin(), parts.end(), [](auto& p) { return !p; }), parts.end());
    engine::GameObject* pivot = PartsPivot();
    while (parts.size() > polys.size()) {
        EditorActions::DelayedEditorDestroy(parts.back()->gameObject());
        parts.pop_back();
    }
    engine::GameObject* tmpl = TemplateAt(TemplateAssets::Instance().block);
    while (parts.size() < polys.size()) {
        engine::GameObject* o = tmpl ? engine::World::Current().Instantiate(tmpl, pivot)
                                     : engine::World::Current().CreateObject("Part", pivot);
        auto* b = o->GetComponent<BlockController>();
        // An object made without a template, or from one lacking the component, gets its
        // BlockController here.
        if (!b) b = o->AddComponent<BlockController>();
        parts.push_back(engine::Handle<BlockController>(b));
    }
    for (size_t k = 0; k < polys.size(); ++k) {
        std::vector<Vector2> poly = polys[k];
        Vector2 c;
        for (Vector2 v : poly) c = c + v;
        // The mean of the corners becomes the piece's origin: (0, 0), (3, 0), (0, 3) give c = (1,
        // 1), and the first corner becomes (-1, -1). Placing the piece at c puts the polygon back
        // where it was cut, and DelayedExplosion later uses that position as the direction of
        // flight.
        c = c / static_cast<float>(poly.size());
        for (Vector2& v : poly) v = v - c;
        BlockController* part = parts[k].Get();
        part->gameObject()->set_name("Part" + std::to_string(k));
        part->transform()->set_localPosition({c.x, c.y, 0});
        part->transform()->set_localRotation(engine::Quaternion::identity);
        part->colorIdx = colorIdx;
        // This runs a full rebuild of the piece. Its shape is then Polygon, and pieces are cut
        // only for boxes, so the nesting ends there.
        part->SetPolyPoints(poly);
    }
}

// The flag makes GivePointsToPlayer refuse a piece, so the burst adds no score of its own.
void ExplodePartsController::SetExplosionParts() {
    for (auto& p : parts)
        if (p) p->isExplosionPart = true;
}

}  // namespace blocklight
