/*
 * Steps a test body through physics by hand, bakes its track into a ramp asset, and gives the
 * vector between a zipline's ends. SliderSimulation drives a run: before each step it asks
 * GetPointState what lies under the body, stores the answer with the position in movePoints, and
 * at the end copies the list into rampData. ResetPlayer relies on the startPosition saved by the
 * latest run.
 */
#include "games/race/track_data.h"

#include "engine/core/resources.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics.h"
#include "engine/physics3d/rigidbody.h"

namespace race {

engine::Handle<PhysicsSimulation> PhysicsSimulation::instance;

PA_DEFINE_TYPE(PhysicsSimulation, "PhysicsSimulation", "race.PhysicsSimulation") {
    b.Field("rampData", &PhysicsSimulation::rampData);
    b.Field("testPlayer", &PhysicsSimulation::testPlayer);
    b.Field("playerLayer", &PhysicsSimulation::playerLayer);
    b.Field("gravity", &PhysicsSimulation::gravity);
    b.Field("moveSpeed", &PhysicsSimulation::moveSpeed);
}

PA_DEFINE_TYPE(ZiplineData, "ZiplineData", "race.ZiplineData") {
    b.Field("startPosition", &ZiplineData::startPosition);
    b.Field("finishPosition", &ZiplineData::finishPosition);
    b.Field("speed", &ZiplineData::speed);
}

void PhysicsSimulation::Awake() {
    // The first component to wake keeps the slot; a later one leaves it alone.
    if (!instance) instance = this;
}

engine::Vector3 ZiplineData::GetZiplineDirection() const {
    // The result is not normalised: its length is the distance between the ends. A missing end
    // gives zero, so check before dividing by the length.
    if (!startPosition || !finishPosition) return engine::Vector3::zero;
    return finishPosition->position() - startPosition->position();
}

PointState PhysicsSimulation::GetPointState() const {
    engine::Rigidbody* body = testPlayer.Get();
    if (!body) return PointState::onAir;
    // Starting 0.1 above the body with a length of 0.62, the ray reaches 0.52 below the body's
    // position.
    const engine::Vector3 origin = body->transform()->position() + engine::Vector3{0, 0.1f, 0};
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(origin, engine::Vector3::down, hit, 0.62f, playerLayer) || !hit.collider)
        return PointState::onAir;
    engine::GameObject* go = hit.collider->gameObject();
    if (go->CompareTag("Ramp")) return PointState::onRamp;
    if (!go->CompareTag("Ground")) return PointState::onGround;
    return engine::Physics::Raycast(origin, engine::Vector3::down, 0.2f, playerLayer) ? PointState::finished
                                                                                       : PointState::onAir;
}

void PhysicsSimulation::TestState() const {
    // Indexed by the numeric value of PointState, so the order must follow the enum.
    static const char* const names[] = {"onGround", "onRamp", "onAir", "finished"};
    engine::Log::Info(names[static_cast<int>(GetPointState())]);
}

void PhysicsSimulation::ResetPlayer() {
    movePoints.clear();
    if (engine::Rigidbody* body = testPlayer.Get()) body->transform()->set_position(startPosition);
}

void PhysicsSimulation::SliderSimulation() {
    engine::Rigidbody* body = testPlayer.Get();
    if (!body) return;
    engine::World& world = engine::World::Current();
    startPosition = body->transform()->position();
    // The loop below calls Simulate itself, so automatic stepping is off until the run ends. The
    // return for a missing body comes earlier and leaves the switch untouched.
    engine::Physics::set_autoSimulation(false);
    movePoints.clear();
    body->set_velocity(engine::Vector3::zero);
    body->set_angularVelocity(engine::Vector3::zero);
    body->transform()->set_rotation(engine::Quaternion::identity);
    body->set_velocity(engine::Vector3::forward * moveSpeed);
    const float step = world.time().fixedDeltaTime;
    float elapsed = 0;
    bool touched = false;
    for (int k = 0; k < 120;) {
        const engine::Vector3 p = transform()->InverseTransformPoint(body->transform()->position());
        const PointState s = GetPointState();
        if (s == PointState::onRamp) touched = true;
        // Points are local to this component and taken before the step, so the first one is the
        // start position.
        movePoints.push_back({p, s});
        engine::Physics::Simulate(step);
        // Until the body first touches the ramp its pull in the air is doubled, 19.62 instead of
        // 9.81 by default. The force is added after Simulate, so it acts from the next step.
        const float f = s == PointState::onAir && !touched ? 2.0f : 1.0f;
        body->AddForce(engine::Vector3::down * gravity * f);
        // A finished point is still recorded, then 121 ends the loop.
        k = s == PointState::finished ? 121 : k + 1;
        elapsed += step;
    }
    engine::Log::Info("Slider Simulation Time : " + std::to_string(elapsed));
    engine::Physics::set_autoSimulation(true);
    body->set_velocity(engine::Vector3::zero);
    body->set_angularVelocity(engine::Vector3::zero);
    body->transform()->set_rotation(engine::Quaternion::identity);
    if (!rampData) rampData = std::make_shared<RampData>();
    // This overwrites the shared asset, so other holders of the same rampData see the new path.
    rampData->UpdateMovePoints(movePoints);
    DebugSimulation();
}

void PhysicsSimulation::DebugSimulation() const {
    int ground = 0, air = 0, ramp = 0;
    for (const PointData& p : movePoints) {
        ground += p.state == PointState::onGround;
        air += p.state == PointState::onAir;
        ramp += p.state == PointState::onRamp;
    }
    engine::Log::Info("onGround: " + std::to_string(ground));
    engine::Log::Info("onAir: " + std::to_string(air));
    engine::Log::Info("onRamp: " + std::to_string(ramp));
}

}  // namespace race
