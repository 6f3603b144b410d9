/*
 * Gives blocks, bars and ball items a shared life through SpawnItem, which is both a pool instance
 * and a listener to the game. Each kind supplies its own Extent, from which Top decides when the
 * item has left the window. The two collider components sit on the physics objects and point back
 * to the item they act for.
 */
#pragma once
// The pooled things of the level: blocks, bars and ball items. Each goes
// back to its pool when it has left the window below, and at a load's end.
#include "engine/anim/animator.h"
#include "engine/core/handle.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/collision_handlers2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh_label.h"
#include "framework/pool/pool_instance.h"
#include "games/snake/lifecycle/game.h"

namespace snake {

class SpawnItem : public UniPool::PoolInstance, public IGameBehaviour {
    PA_TYPE(SpawnItem, UniPool::PoolInstance)
  public:
    void NotifyLoadGame() override {}
    // Clears the previous level. Registration lasts until OnDestroy, so this can also reach an
    // item already idle in its pool.
    void NotifyLoadGameEnd() override { DestroyPoolInstance(); }
    void NotifyGameStart() override {}
    void NotifyGameOver() override {}
    // Distance from the item's position up to its top edge. An override that returns too little
    // makes the item vanish while still in view.
    virtual float Extent() const { return 0; }
    float Top() const;

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

  private:
    bool registered_ = false;
    engine::Handle<Game> game_;
};

class Block : public SpawnItem {
    PA_TYPE(Block, SpawnItem)
  public:
    // The number of strikes left. Assigning it directly leaves label and colour as they were until
    // OnValueChange runs.
    int value = 0;
    engine::Handle<engine::TextMeshLabel> valueTextComponent;
    engine::Handle<engine::SpriteRenderer> colorImage;
    engine::Handle<engine::BoxCollider2D> boxCollider;
    engine::Handle<engine::Animator> animator;

    int Value() const { return value; }
    void SetValue(int v);
    void OnValueChange();
    void Hit();
    void Kill();
    float Extent() const override;
};

class Bar : public SpawnItem {
    PA_TYPE(Bar, SpawnItem)
  public:
    float height = 2.1f;
    float width = 0.16f;
    engine::Handle<engine::Transform> imageRectTransform;
    engine::Handle<engine::BoxCollider2D> boxCollider;

    float Height() const { return height; }
    void SetHeight(float h);
    float Width() const { return width; }
    void SetWidth(float w);
    // Applies the current size to picture and collider. The setters skip it when the size is
    // unchanged, so a newly taken bar needs an explicit call.
    void OnSizeChange();
    // Uses the plain height, which assumes the bar's own transform is unscaled.
    float Extent() const override { return height / 2; }
};

class BallItem : public SpawnItem {
    PA_TYPE(BallItem, SpawnItem)
  public:
    int value = 0;
    engine::Handle<engine::TextMeshLabel> valueTextComponent;
    engine::Handle<engine::GameObject> top;

    int Value() const { return value; }
    void SetValue(int v);
    void OnValueChange();
    void Hit() { DestroyPoolInstance(); }
    float Extent() const override;
};

// On a block's collider object: a strike from below costs the head.
class Block_Collider : public engine::Component, public engine::ICollisionHandler2D {
    PA_TYPE(Block_Collider, engine::Component)
  public:
    engine::Handle<Block> block;
    void OnCollisionEnter2D(const engine::Collision2D& c) override { Strike(c); }
    // A ball that stays pressed against a block keeps striking it, as often as the ball's CanHit
    // allows.
    void OnCollisionStay2D(const engine::Collision2D& c) override { Strike(c); }

  private:
    void Strike(const engine::Collision2D& c);
};

// On an item's trigger object: the ball that touches it takes its balls.
class BallItem_Collider : public engine::Component, public engine::ITriggerHandler2D {
    PA_TYPE(BallItem_Collider, engine::Component)
  public:
    engine::Handle<BallItem> ballItem;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace snake
