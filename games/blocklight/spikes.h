#pragma once
// Markers on the colliders that kill the player: a spike strip along a box
// side or polygon edge, a spike ring along a circle's arc, and the effector
// of a block.
#include "engine/core/object.h"

namespace blocklight {

class SpikeController : public engine::Component {
    PA_TYPE(SpikeController, engine::Component)
};

class SpikeRoundController : public engine::Component {
    PA_TYPE(SpikeRoundController, engine::Component)
};

class EffectorController : public engine::Component {
    PA_TYPE(EffectorController, engine::Component)
};

}  // namespace blocklight
