#pragma once
// The data a stage carries for the moves that leave the path: the baked ramp
// points and the zipline ends.
#include <vector>

#include "engine/core/field_traits_math.h"
#include "engine/core/transform.h"
#include "engine/core/task.h"
#include "engine/math/quaternion.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/field_traits.h"
#include "engine/math/vector.h"

namespace engine {
class Rigidbody;
}

namespace race {

enum class PointState { onGround = 0, onRamp = 1, onAir = 2, finished = 3 };

struct PointData {
    using IsRecord = void;
    engine::Vector3 point;
    PointState state = PointState::onGround;
    template <typename V>
    void Visit(V&& v) {
        v("point", point);
        v("state", state);
    }
};

// The ramp's baked path, one point per physics step, at most 120.
struct RampData {
    std::vector<PointData> movePoints;
    void UpdateMovePoints(const std::vector<PointData>& points) { movePoints = points; }
};

// Drops a test body down the ramp by stepping physics by hand and records
// its positions; a development tool, the race only replays the points.
class PhysicsSimulation : public engine::Component {
    PA_TYPE(PhysicsSimulation, engine::Component)
public:
    static engine::Handle<PhysicsSimulation> instance;
    std::vector<PointData> rampPoints;  // the baked asset
    engine::Handle<engine::Rigidbody> testPlayer;
    engine::Vector3 startPosition;
    std::vector<PointData> movePoints;
    int playerLayer = ~0;
    float gravity = 9.81f;
    float moveSpeed = 0.5f;

    RampData GetRampData() const { return RampData{rampPoints}; }
    void SliderSimulation();
    PointState GetPointState() const;
    void TestState() const;
    void ResetPlayer();
    void UpdateMovePoints() { movePoints = rampPoints; }
    void DebugSimulation() const;
    void Awake() override;
};

class ZiplineData : public engine::Component {
    PA_TYPE(ZiplineData, engine::Component)
public:
    engine::Handle<engine::Transform> startPosition;
    engine::Handle<engine::Transform> finishPosition;
    float speed = 4.0f;
    engine::Vector3 GetZiplineDirection() const;
    float GetZiplineSpeed() const { return speed; }
};

}  // namespace race

namespace engine {
template <>
struct EnumNames<race::PointState> {
    static const std::vector<std::pair<const char*, race::PointState>>& Table() {
        using P = race::PointState;
        static const std::vector<std::pair<const char*, P>> t{
            {"onGround", P::onGround}, {"onRamp", P::onRamp}, {"onAir", P::onAir}, {"finished", P::finished}};
        return t;
    }
};
}  // namespace engine
