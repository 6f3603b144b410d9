/*
 * Simulates the jelly box on its corner arrays, with the transform as a result of them. Awake
 * places the corners from the transform and measures the spring rest lengths; each FixedUpdate
 * then resets the accelerations to gravity, adds springs and pressure, moves the corners and fits
 * the transform around them. Trigger callbacks work on the same arrays between steps: entering
 * starts the jump timer, staying pushes corners out, and leaving the play area respawns. Only
 * Awake and Respawn go the other way, from transform to corners.
 */
#include "toolkit/soft_body_prototype.h"

#include <cmath>

#include "engine/core/layer_mask.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "engine/physics3d/physics.h"

namespace toolkit {

// Only the tuning values are registered. The corner arrays, index tables and rest lengths are left
// out because Awake rebuilds them.
PA_DEFINE_TYPE(SoftBodyPrototype, "SoftBodyPrototype", "toolkit.SoftBodyPrototype") {
    b.Field("PressureMultiplier", &SoftBodyPrototype::PressureMultiplier);
    b.Field("SpringStiffness", &SoftBodyPrototype::SpringStiffness);
    b.Field("SpringDamping", &SoftBodyPrototype::SpringDamping);
    b.Field("BounceCoefficient", &SoftBodyPrototype::BounceCoefficient);
    b.Field("SlideCoefficient", &SoftBodyPrototype::SlideCoefficient);
    b.Field("JumpSpeed", &SoftBodyPrototype::JumpSpeed);
    b.Field("JumpWaitMin", &SoftBodyPrototype::JumpWaitMin);
    b.Field("JumpWaitMax", &SoftBodyPrototype::JumpWaitMax);
}

using engine::Vector3;

namespace {
// Corners in local box coordinates.
constexpr float kCorner[8][3] = {{0.5f, 0.5f, 0.5f},   {0.5f, 0.5f, -0.5f},  {-0.5f, 0.5f, -0.5f},
                                 {-0.5f, 0.5f, 0.5f},  {0.5f, -0.5f, 0.5f},  {0.5f, -0.5f, -0.5f},
                                 {-0.5f, -0.5f, -0.5f}, {-0.5f, -0.5f, 0.5f}};
// Each row walks around one face, so neighbouring entries (and the last with the first) share a
// box edge. The winding matters as well: it makes the cross product in AddPressure point outward.
// Row 0, the top face, yields (0, 1, 0). Reversing a row would turn that face's pressure inward.
constexpr int kFaceTable[6][4] = {{3, 2, 1, 0}, {1, 5, 4, 0}, {2, 6, 5, 1},
                                  {3, 7, 6, 2}, {0, 4, 7, 3}, {4, 5, 6, 7}};
// The first four pairs run through the middle of the box, such as corner 0 to corner 6; the other
// twelve are the two diagonals of each face. They keep the box from shearing flat, which edge
// springs alone would allow.
constexpr int kDiagonalTable[16][2] = {{0, 6}, {1, 7}, {2, 4}, {3, 5}, {3, 1}, {2, 0}, {0, 5}, {4, 1},
                                       {1, 6}, {5, 2}, {2, 7}, {6, 3}, {3, 4}, {7, 0}, {4, 6}, {5, 7}};

bool HasNaN(Vector3 v) { return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z); }
bool IsInfinite(float f) { return std::isinf(f); }
}  // namespace

void SoftBodyPrototype::Awake() {
    TriggerCollider = gameObject()->GetComponent<engine::BoxCollider>();
    InitializePointMassPositionsToBoundingBox();
    for (int f = 0; f < kFaces; ++f)
        for (int j = 0; j < 4; ++j) FacePointMassIndexes[f][j] = kFaceTable[f][j];
    for (int d = 0; d < kDiagonals; ++d)
        for (int j = 0; j < 2; ++j) DiagonalSpringPointMassIndexes[d][j] = kDiagonalTable[d][j];
    // Needs the corner positions and both index tables filled in above, since SpringEnd reads the
    // tables. The shape at this moment becomes the one the springs pull back to.
    for (int s = 0; s < kSprings; ++s)
        SpringRestLengths[s] = (PointMassPositions[SpringEnd(s, 1)] - PointMassPositions[SpringEnd(s, 0)]).magnitude();
    FaceNormals = {};
    FaceAreas = {};
    // Local corners lie at plus and minus 0.5, so the scale is also the box's edge lengths and
    // their product its volume.
    Vector3 scale = transform()->localScale();
    HullRestVolume = scale.x * scale.y * scale.z;
    TransformStartPosition = transform()->localPosition();
    TransformStartScale = scale;
    // The layer number is static and shared by all bodies, so the name is looked up only while it
    // is still unset.
    if (PlayAreaTriggerLayer == INVALID_LAYER) PlayAreaTriggerLayer = engine::LayerMask::NameToLayer("Play Area");
}

// Maps a spring number to a corner. Numbers 0 to 23 are face edges, four per face: spring 7 is
// face 1, side 3, joining corners 0 and 1, with the modulo closing the loop. Numbers from 24 on
// index the diagonal table. Each box edge borders two faces and so carries two springs.
int SoftBodyPrototype::SpringEnd(int spring, int end) const {
    if (spring < kFaces * 4) {
        int f = spring / 4, j = spring % 4;
        return FacePointMassIndexes[f][end == 0 ? j : (j + 1) % 4];
    }
    return DiagonalSpringPointMassIndexes[spring - kFaces * 4][end];
}

void SoftBodyPrototype::InitializePointMassPositionsToBoundingBox() {
    for (int i = 0; i < kCorners; ++i)
        PointMassPositions[i] = transform()->TransformPoint(Vector3(kCorner[i][0], kCorner[i][1], kCorner[i][2]));
}

std::string SoftBodyPrototype::Names() const {
    engine::Transform* parent = transform()->parent();
    return (parent ? parent->gameObject()->name() : std::string("(no parent)")) + ">" + gameObject()->name();
}

void SoftBodyPrototype::FixedUpdate() { Simulate(engine::World::Current().time().fixedDeltaTime); }

// Adds a damped spring force to both ends of each spring, equal and opposite. A corner has a mass
// of one here, as force is added straight to acceleration. With stiffness 50, a spring stretched
// from 1 to 1.2 between corners at rest pulls each end with 0.2 * 50 = 10.
void SoftBodyPrototype::AddSprings() {
    for (int s = 0; s < kSprings; ++s) {
        int a = SpringEnd(s, 0), b = SpringEnd(s, 1);
        Vector3 d = PointMassPositions[b] - PointMassPositions[a];
        float len = d.magnitude();
        // Two corners on the same spot have no direction between them; up stands in for it and
        // avoids a division by zero.
        Vector3 dir = len > 0 ? d / len : Vector3::up;
        // Positive while the ends move apart, so the damping term adds to the pull then and
        // weakens it while they close in.
        float relative = Vector3::Dot(PointMassVelocities[b] - PointMassVelocities[a], dir);
        Vector3 force = dir * ((len - SpringRestLengths[s]) * SpringStiffness + relative * SpringDamping);
        if (HasNaN(force)) continue;
        PointMassAccelerations[a] += force;
        PointMassAccelerations[b] -= force;
    }
}

// Pushes each face along its normal by how far the volume is below the rest volume. At half volume
// with six equal faces, the weight is (1 - 1/6) squared, about 0.694, and the push 0.5 * 0.694 *
// 50, about 17.4 per corner. Above the rest volume the factor turns negative and pulls inward.
void SoftBodyPrototype::AddPressure() {
    // The volume is that of the bounding box written to the transform by the previous step, not of
    // the deformed hull.
    Vector3 scale = transform()->localScale();
    float volume = scale.x * scale.y * scale.z;
    float total = 0;
    for (int f = 0; f < kFaces; ++f) {
        const auto& face = FacePointMassIndexes[f];
        Vector3 p0 = PointMassPositions[face[0]], p1 = PointMassPositions[face[1]], p2 = PointMassPositions[face[2]];
        // Two adjacent edges give both results: the direction is the face normal, the length the
        // area of the parallelogram they span.
        Vector3 c = Vector3::Cross(p0 - p1, p2 - p1);
        float area = c.magnitude();
        // Dividing an infinite vector by its infinite length would give NaN, so a fixed normal and
        // the starting box's x by z area are used.
        if (IsInfinite(area)) {
            FaceNormals[f] = Vector3::up;
            area = TransformStartScale.x * TransformStartScale.z;
        } else if (area > 0) {
            FaceNormals[f] = c / area;
        } else {
            // Reached by a collapsed face, whose zero normal gives no push, and by a NaN area, for
            // which the test above is false.
            FaceNormals[f] = c;
        }
        FaceAreas[f] = area;
        total += area;
    }
    for (int f = 0; f < kFaces; ++f) {
        // Larger faces get a smaller weight. If all faces have collapsed, 0 / 0 makes this NaN and
        // the check below skips the push.
        float share = 1 - FaceAreas[f] / total;
        float weight = share * share;
        Vector3 push = FaceNormals[f] * ((1 - volume / HullRestVolume) * weight * PressureMultiplier);
        if (HasNaN(push)) continue;
        for (int corner : FacePointMassIndexes[f]) PointMassAccelerations[corner] += push;
    }
}

void SoftBodyPrototype::Simulate(float dt) {
    // Assigns rather than adds, which also clears the forces of the previous step. It must come
    // before the springs and the pressure.
    for (Vector3& a : PointMassAccelerations) a = engine::Physics::gravity();
    AddSprings();
    AddPressure();
    Vector3 jump;
    float now = static_cast<float>(engine::World::Current().time().time);
    // A LandedTime of zero means that no jump is pending. Clearing it makes the jump fire once per
    // landing.
    if (LandedTime > 0 && now - LandedTime >= JumpWait) {
        jump = Vector3::up * JumpSpeed;
        LandedTime = 0;
    }
    engine::Bounds box(PointMassPositions[0], Vector3());
    for (int i = 0; i < kCorners; ++i) {
        // The jump is a sudden change of velocity, so it is not scaled by dt. The velocity is
        // updated first and the new value moves the corner, which keeps stiff springs steadier
        // than using the old one.
        PointMassVelocities[i] += PointMassAccelerations[i] * dt + jump;
        PointMassPositions[i] += PointMassVelocities[i] * dt;
        // Restarts the box at the moved corner 0; otherwise its old position would still stretch
        // the bounds.
        if (i == 0) box = engine::Bounds(PointMassPositions[0], Vector3());
        box.Encapsulate(PointMassPositions[i]);
    }
    // A not-a-number corner may vanish in the box's min and max: check them too.
    bool nan = HasNaN(box.center) || HasNaN(box.size());
    for (const Vector3& p : PointMassPositions) nan = nan || HasNaN(p);
    if (nan) {
        engine::Log::Warning(Names() + " simulation destabilized, NaN detected, and will be respawned");
        Respawn();
        // Leaves before the transform is written, so the bad box does not overwrite the pose
        // Respawn has just restored.
        return;
    }
    transform()->set_localPosition(box.center);
    transform()->set_localScale(box.size());
}

// The transform must be restored first, because the corners are placed through it. Rest lengths
// stay as Awake measured them, and accelerations are reset by the next Simulate.
void SoftBodyPrototype::Respawn() {
    transform()->set_localPosition(TransformStartPosition);
    transform()->set_localScale(TransformStartScale);
    InitializePointMassPositionsToBoundingBox();
    PointMassVelocities = {};
}

// Contact counts as a landing only if the other object's origin is lower than this one's. Each new
// landing restarts the timer with a fresh random wait.
void SoftBodyPrototype::OnTriggerEnter(engine::Collider* other) {
    if (!other || other->gameObject()->layer() == PlayAreaTriggerLayer) return;
    if (other->transform()->localPosition().y < transform()->localPosition().y) {
        LandedTime = static_cast<float>(engine::World::Current().time().time);
        JumpWait = engine::Random::Range(JumpWaitMin, JumpWaitMax);
    }
}

void SoftBodyPrototype::OnTriggerStay(engine::Collider* other) {
    if (!other || other->gameObject()->layer() == PlayAreaTriggerLayer) return;
    Collide(other);
}

// The layer test is the reverse of the one in the other two callbacks: only the play area matters
// here.
void SoftBodyPrototype::OnTriggerExit(engine::Collider* other) {
    if (!other || other->gameObject()->layer() != PlayAreaTriggerLayer) return;
    engine::Log::Warning(Names() + " left the play area, and will be respawned");
    Respawn();
}

void SoftBodyPrototype::Collide(engine::Collider* other) {
    if (!other || !TriggerCollider) return;
    Vector3 direction;
    float distance = 0;
    if (!engine::Physics::ComputePenetration(TriggerCollider.Get(), transform()->localPosition(),
                                             transform()->localRotation(), other,
                                             other->transform()->localPosition(),
                                             other->transform()->localRotation(), direction, distance))
        return;
    engine::Bounds bounds = other->bounds();
    for (int i = 0; i < kCorners; ++i) {
        // Tests against the collider's axis-aligned bounds, not its exact shape.
        if (!bounds.Contains(PointMassPositions[i])) continue;
        // Moves the corner one unit further than the penetration depth, then takes the collider's
        // closest point to it, so that the corner ends up on the side it is being pushed towards.
        PointMassPositions[i] = other->ClosestPoint(PointMassPositions[i] + direction * (distance + 1));
        Vector3 v = PointMassVelocities[i];
        Vector3 vn = direction * Vector3::Dot(v, direction);
        Vector3 vt = v - vn;
        // Corners heading into the collider are turned round and slowed; those already leaving
        // keep their normal speed. With a bounce of 0.05, a speed of -10 along direction becomes
        // -10 * -1 * 0.05 = 0.5. Sliding speed is scaled by SlideCoefficient in both cases.
        float s = Vector3::Dot(v, direction) < 0 ? -1.0f : 1.0f;
        PointMassVelocities[i] = vn * (s * (s < 0 ? BounceCoefficient : 1.0f)) + vt * SlideCoefficient;
    }
}

}  // namespace toolkit
