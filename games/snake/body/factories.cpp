/*
 * Describes the six factories and two burst effects to the type system and runs the life of a
 * burst. A factory hands a burst out, OnEnable starts its particles, and LateUpdate returns it to
 * the pool once they have died.
 */
#include "games/snake/body/factories.h"

#include "engine/core/transform.h"
#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"

namespace snake {

PA_DEFINE_TYPE(BallFx, "snake.BallFx", "snake.BallFx") {
    b.Field("particleSystemComponent", &BallFx::particleSystemComponent);
}
PA_DEFINE_TYPE(BlockFx, "snake.BlockFx", "snake.BlockFx") {
    b.Field("particleSystemComponent", &BlockFx::particleSystemComponent);
}

// RootField is the name the root is stored under, which differs from pool to pool while the C++
// member stays root. That member belongs to the Factory base, so the cast turns its pointer into
// one of Name itself, as the builder expects.
#define PA_SNAKE_FACTORY_TYPE(Name, RootField)                                  \
    PA_DEFINE_TYPE(Name, "snake." #Name, "snake." #Name) {                      \
        Name::DescribePool(b);                                                  \
        b.Field(RootField, static_cast<engine::Handle<engine::GameObject> Name::*>(&Name::root));                                     \
    }
PA_SNAKE_FACTORY_TYPE(BallFactory, "ballsRoot")
PA_SNAKE_FACTORY_TYPE(BallFxFactory, "blockFxsRoot")
PA_SNAKE_FACTORY_TYPE(BallItemFactory, "ballItemsRoot")
PA_SNAKE_FACTORY_TYPE(BarFactory, "barsRoot")
PA_SNAKE_FACTORY_TYPE(BlockFactory, "blocksRoot")
PA_SNAKE_FACTORY_TYPE(BlockFxFactory, "blockFxsRoot")
#undef PA_SNAKE_FACTORY_TYPE

void BallFx::Awake() {
    // A looping system would stay alive for good, and LateUpdate would never return the burst.
    if (engine::ParticleSystem* ps = particleSystemComponent.Get()) ps->loop = false;
}

// A burst plays each time it is handed out and goes back once it is over.
void BallFx::OnEnable() {
    if (engine::ParticleSystem* ps = particleSystemComponent.Get()) ps->Play();
}
void BallFx::LateUpdate() {
    engine::ParticleSystem* ps = particleSystemComponent.Get();
    // A burst without a particle system goes back on its first LateUpdate instead of staying out
    // for good.
    if (!ps || !ps->isAlive()) DestroyPoolInstance();
}

void BlockFx::OnEnable() {
    if (engine::ParticleSystem* ps = particleSystemComponent.Get()) ps->Play();
}
void BlockFx::LateUpdate() {
    engine::ParticleSystem* ps = particleSystemComponent.Get();
    // Nothing here clears loop for a BlockFx, so its particle system has to be set up without
    // looping for this to come true.
    if (!ps || !ps->isAlive()) DestroyPoolInstance();
}

}  // namespace snake
