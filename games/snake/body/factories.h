/*
 * Builds each pool class from one template, Factory, which adds a per-type singleton and a parent
 * object to the framework's pool. Awake claims the singleton and fills the pool, Create takes an
 * instance out and parents it, and the macro gives each concrete factory a named creation method
 * such as CreateBlock. Callers place the result themselves and must accept null.
 */
#pragma once
// The game's six object pools, each with a root object for what it hands
// out, and the two burst effects.
#include "engine/core/handle.h"
#include "engine/render/particle_system.h"
#include "framework/pool/pool.h"
#include "games/snake/body/ball.h"
#include "games/snake/level/spawn_item.h"

namespace snake {

class BallFx : public UniPool::PoolInstance {
    PA_TYPE(BallFx, UniPool::PoolInstance)
  public:
    engine::Handle<engine::ParticleSystem> particleSystemComponent;
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
};

class BlockFx : public UniPool::PoolInstance {
    PA_TYPE(BlockFx, UniPool::PoolInstance)
  public:
    engine::Handle<engine::ParticleSystem> particleSystemComponent;
    void OnEnable() override;
    void LateUpdate() override;
};

// A pool that is also a scene singleton and parents what it hands out.
template <typename Self, typename T>
class Factory : public UniPool::Pool<T> {
  public:
    // One handle per concrete factory, because Self makes each instantiation of the template a
    // separate class.
    static inline engine::Handle<Self> instance;
    static Self* Instance() { return instance.Get(); }
    engine::Handle<engine::GameObject> root;

    void Awake() override {
        // A second factory of the same type destroys its own object and leaves before
        // InitializePool, so the first one stays in charge.
        if (instance && instance.Get() != static_cast<Self*>(this)) {
            engine::Log::Warning("A singleton can only be instantiated once!");
            engine::Destroy(this->gameObject());
            return;
        }
        instance = engine::Handle<Self>(static_cast<Self*>(this));
        this->InitializePool();
    }
    void OnDestroy() override {
        // A rejected duplicate also passes through here, and the test keeps it from clearing the
        // handle of the real one.
        if (instance.Get() == static_cast<Self*>(this)) instance = nullptr;
    }
    T* Create() {
        T* t = this->CreatePoolInstance();
        // The root is optional. Passing false keeps the local transform instead of the world one,
        // so callers set a world position after Create.
        if (t && root) t->transform()->SetParent(root->transform(), false);
        return t;
    }
};

// The type macro names PoolBase as parent because the Factory template between them has no
// registered type of its own.
#define PA_SNAKE_FACTORY(Name, Pooled, Op)                     \
    class Name : public Factory<Name, Pooled> {                \
        PA_TYPE(Name, UniPool::PoolBase)                       \
      public:                                                  \
        Pooled* Op() { return Create(); }                      \
    };
PA_SNAKE_FACTORY(BallFactory, Ball, CreateBall)
PA_SNAKE_FACTORY(BallFxFactory, BallFx, CreateBallFx)
PA_SNAKE_FACTORY(BallItemFactory, BallItem, CreateBallItem)
PA_SNAKE_FACTORY(BarFactory, Bar, CreateBar)
PA_SNAKE_FACTORY(BlockFactory, Block, CreateBlock)
PA_SNAKE_FACTORY(BlockFxFactory, BlockFx, CreateBlockFx)
#undef PA_SNAKE_FACTORY

}  // namespace snake
