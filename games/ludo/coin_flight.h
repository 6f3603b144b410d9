#pragma once
// The coin fly effect shared by the daily bonus and the coin animation:
// coin images appear at random points around a centre and fly to an end spot.
#include "engine/core/object.h"
#include "engine/math/vector.h"

namespace ludo {

inline constexpr int kFlyingCoins = 13;
inline constexpr float kCoinSpread = 60.0f;
inline constexpr float kCoinFlightSeconds = 1.0f;

// One coin from the template under the parent, at a random point within the
// spread of the centre, flying to the end and vanishing there.
engine::GameObject* FlyCoin(engine::GameObject* coinTemplate, engine::Transform* parent, engine::Vector3 centre,
                            engine::Vector3 end);

// Makes the coins from the template under the parent; each vanishes on arrival.
void FlyCoins(engine::GameObject* coinTemplate, engine::Transform* parent, engine::Vector3 centre,
              engine::Vector3 end);

}  // namespace ludo
