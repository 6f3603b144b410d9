#pragma once
// The data a stage carries for the moves that leave the path: the baked ramp
// points and the zipline ends.
#include <memory>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/layer_mask.h"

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

// The ramp's baked path, one point per physics step, at most 120: a data
// asset (data/race/ramps/...), shared by every stage that names it.
struct RampData : engine::DataAsset {
    std::vector<PointData> movePoints;
    template <typename V>
    void Visit(V&& v) {
        v("movePoints", movePoints);
    }
    void UpdateMovePoints(const std::vector<PointData>& points) { movePoints = points; }
};

// Drops a test body down the ramp by stepping physics by hand and records
// its positions; a development tool, the race only replays the points.
class PhysicsSimulation : public engine::Component {
    PA_TYPE(PhysicsSimulation, engine::Component)
public:
    static engine::Handle<PhysicsSimulation> instance;
    std::shared_ptr<RampData> rampData;
    engine::Handle<engine::Rigidbody> testPlayer;
    engine::Vector3 startPosition;
    std::vector<PointData> movePoints;
    engine::LayerMask playerLayer = engine::LayerMask::Everything;
    float gravity = 9.81f;
    float moveSpeed = 0.5f;

    std::shared_ptr<RampData> GetRampData() const { return rampData; }
    void SliderSimulation();
    PointState GetPointState() const;
    void TestState() const;
    void ResetPlayer();
    void UpdateMovePoints() {
        if (rampData) movePoints = rampData->movePoints;
    }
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
