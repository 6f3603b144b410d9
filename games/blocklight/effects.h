#pragma once
// The pooled effects: the burst of a lit block, the celebration burst of the
// last block, the star pickup's flash. Each returns to its pool when done.
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace blocklight {

enum class EffectKind { Lit = 0, Celebration = 1, StarPickup = 2 };

// One pooled object: a ring that grows and fades in unscaled time.
class PooledEffect : public engine::Component {
    PA_TYPE(PooledEffect, engine::Component)
public:
    float duration = 0.45f;
    engine::Vector2 startSize{1, 1};
    float grow = 1.6f;
    EffectKind kind = EffectKind::Lit;
    void Play(engine::Vector3 position, engine::Vector2 size, engine::Color color);
    void Update() override;

private:
    float t_ = -1;
    engine::Color color_;
};

// The pools of the effects, made from their templates on first use with the
// start counts of the game (10 bursts, 10 celebrations, 2 star flashes).
class ObjectPool : public engine::Component {
    PA_TYPE(ObjectPool, engine::Component)
public:
    static ObjectPool* Instance();

    engine::GameObject* GetObject(EffectKind kind);
    void ReturnObject(EffectKind kind, engine::GameObject* obj);
    // Every used effect back to its pool.
    void ReturnAll(EffectKind kind);
    int UnusedCount(EffectKind kind) const;
    int UsedCount(EffectKind kind) const;

    void Awake() override;
    void OnDestroy() override;

private:
    struct Pool {
        std::vector<engine::Handle<engine::GameObject>> used, unused;
        bool filled = false;
    };
    Pool& PoolOf(EffectKind kind);
    engine::GameObject* Make(EffectKind kind);
    Pool pools_[3];
};

struct Effects {
    static void Burst(EffectKind kind, engine::Vector3 position, engine::Vector2 size, engine::Color color);
};

}  // namespace blocklight
