/*
 * Edits the blocks below one object in bulk: colours by order; shape, position and angle by random
 * draw. Most operations walk the list that Blocks() gathers afresh, while the offsets work from
 * blocks and places recorded once and kept. The three random operations pass over blocks that
 * IsEligible refuses, but colouring takes them too.
 */
#include "games/blocklight/level_tools.h"

#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/math/quaternion.h"
#include "games/blocklight/block_controller.h"

namespace blocklight {

PA_DEFINE_TYPE(SetBlockColors, "SetBlockColors", "blocklight.SetBlockColors") {
    b.Method("SetColours", &SetBlockColors::SetColours);
    b.Method("SetRandomSizes", &SetBlockColors::SetRandomSizes);
    b.Method("SetRandomOffsets", &SetBlockColors::SetRandomOffsets);
    b.Method("SetRandomRotation", &SetBlockColors::SetRandomRotation);
}

bool SetBlockColors::IsEligible(const BlockController& b) {
    return !b.useMove && !b.useExplode && !b.useRotation && !b.usePivotRotation && !b.useEffector;
}

std::vector<BlockController*> SetBlockColors::Blocks() const {
    std::vector<BlockController*> out;
    // Explosion parts are left out, so they use up no colour index and are not resized or turned
    // on their own.
    for (BlockController* b : gameObject()->GetComponentsInChildren<BlockController>(true))
        if (!b->isExplosionPart) out.push_back(b);
    return out;
}

float SetBlockColors::Range(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }

void SetBlockColors::SetColours() {
    int k = 0;
    for (BlockController* b : Blocks()) {
        // The count runs over the listed blocks only: the seventh (k = 6) gets 6 % 5 = 1.
        b->colorIdx = k++ % 5;
        b->ValidateEntireBlock();
    }
}

void SetBlockColors::SetRandomSizes() {
    for (BlockController* b : Blocks()) {
        if (!IsEligible(*b)) continue;
        float r = Range(0, 1);
        // One draw picks the shape in near thirds: 0.7 gives a circle, 0.5 a box, 0.2 a polygon.
        if (r > 0.66f) {
            b->shape = ShapeType::Circle;
            b->circleRadius = Range(1, 2);
        } else if (r > 0.33f) {
            b->shape = ShapeType::Box;
            b->boxSize = {3, Range(1.5f, 3)};
        } else {
            b->shape = ShapeType::Polygon;  // its points stay as they are
            continue;
        }
        b->ValidateEntireBlock();
    }
}

void SetBlockColors::SetRandomOffsets() {
    // Filled by the first call that finds blocks and not refreshed, so blocks added later stay
    // put. Both vectors grow together: index i names a block and its place.
    if (remembered_.empty()) {
        for (BlockController* b : Blocks()) {
            remembered_.emplace_back(b);
            startPositions_.push_back(b->transform()->position());
        }
    }
    for (size_t i = 0; i < remembered_.size(); ++i) {
        BlockController* b = remembered_[i].Get();
        if (!b || !IsEligible(*b)) continue;
        // Counted from the remembered place, not the present one, so repeated calls do not add up:
        // a block first at x = 2 lands between 9 and 17 each time.
        b->transform()->set_position(startPositions_[i] + engine::Vector3{Range(7, 15), Range(7, 15), 0});
    }
}

void SetBlockColors::SetRandomRotation() {
    std::uniform_int_distribution<int> degrees(0, 359);
    for (BlockController* b : Blocks())
        if (IsEligible(*b))
            b->transform()->set_rotation(engine::Quaternion::Euler({0, 0, static_cast<float>(degrees(rng_))}));
}

}  // namespace blocklight
