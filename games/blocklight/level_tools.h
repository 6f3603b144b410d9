#pragma once
// A level-design aid, run by hand while a level is built (nothing calls it
// in play): recolours and randomises the blocks under its object. Only
// blocks that neither move, explode, rotate nor push (effector) are resized,
// moved or turned.
#include <random>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"

namespace blocklight {

class BlockController;

class SetBlockColors : public engine::Component {
    PA_TYPE(SetBlockColors, engine::Component)
public:
    // Block k takes colour index k modulo 5.
    void SetColours();
    // Circles of radius 1 to 2, boxes 3 wide and 1.5 to 3 high, or polygons.
    void SetRandomSizes();
    // Each block 7 to 15 units right and up of its first remembered place.
    void SetRandomOffsets();
    // A whole number of degrees, 0 to 359, about z.
    void SetRandomRotation();

    static bool IsEligible(const BlockController& block);
    const std::vector<engine::Vector3>& startPositions() const { return startPositions_; }

private:
    std::vector<BlockController*> Blocks() const;
    float Range(float lo, float hi);

    std::vector<engine::Handle<BlockController>> remembered_;
    std::vector<engine::Vector3> startPositions_;
    std::mt19937 rng_{std::random_device{}()};
};

}  // namespace blocklight
