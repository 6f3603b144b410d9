#include "games/ludo/coin_anim.h"

#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "games/ludo/coin_flight.h"

namespace ludo {

PA_DEFINE_TYPE(CoinAnim, "CoinAnim", "ludo.CoinAnim") {
    b.Field("coinTemplate", &CoinAnim::coinTemplate);
    b.Field("centre", &CoinAnim::centre);
    b.Field("endSpot", &CoinAnim::endSpot);
}

void CoinAnim::Update() {
    // Button 0 follows the first touch, so a tap on a phone presses it too.
    if (!engine::World::Current().input().GetMouseButtonDown(0)) return;
    engine::Transform* from = centre.Get() ? centre.Get() : transform();
    engine::Transform* to = endSpot.Get() ? endSpot.Get() : from;
    FlyCoins(coinTemplate.Get(), from, from->position(), to->position());
}

}  // namespace ludo
