#include "games/ludo/coin_flight.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/tween/tweens.h"

namespace ludo {

engine::GameObject* FlyCoin(engine::GameObject* coinTemplate, engine::Transform* parent, engine::Vector3 centre,
                            engine::Vector3 end) {
    if (!coinTemplate) return nullptr;
    engine::World& world = engine::World::Current();
    const float angle = engine::Random::Range(0.0f, 6.2831853f);
    const float radius = kCoinSpread * std::sqrt(engine::Random::Value());
    const engine::Vector3 start{centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle), centre.z};
    engine::GameObject* coin = world.Instantiate(coinTemplate, start, engine::Quaternion::identity,
                                                 parent ? parent->gameObject() : nullptr);
    if (!coin) return nullptr;
    coin->SetActive(true);
    // A UI coin's rect lays it out at the template's anchored spot as it wakes;
    // the start written after that is adopted as its anchored position.
    coin->transform()->set_position(start);
    engine::DOMove(coin->transform(), end, kCoinFlightSeconds);
    world.Destroy(coin, kCoinFlightSeconds);
    return coin;
}

void FlyCoins(engine::GameObject* coinTemplate, engine::Transform* parent, engine::Vector3 centre,
              engine::Vector3 end) {
    for (int i = 0; i < kFlyingCoins; ++i) FlyCoin(coinTemplate, parent, centre, end);
}

}  // namespace ludo
