/*
 * Runs the blocks, bars and ball items from the moment they leave a pool until they return. The
 * spawner sets their values and sizes, FixedUpdate sends them back once they are below the window,
 * and the collider components handle contact with balls. A block strike goes to the movement
 * manager, then the ball, then the block; an item pickup goes to the snake, and then the item is
 * returned.
 */
#include "games/snake/level/spawn_item.h"

#include <string>

#include "engine/core/transform.h"
#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "games/snake/body/ball.h"
#include "games/snake/body/ball_movement_manager.h"
#include "games/snake/body/ball_snake.h"
#include "games/snake/body/factories.h"
#include "games/snake/level/spawner.h"
#include "games/snake/presentation/sound_snake.h"
#include "games/snake/rules/climb_speed.h"

namespace snake {

PA_DEFINE_TYPE(SpawnItem, "snake.SpawnItem", "snake.SpawnItem") {}
PA_DEFINE_TYPE(Block, "snake.Block", "snake.Block") {
    b.Field("value", &Block::value);
    b.Field("valueTextComponent", &Block::valueTextComponent);
    b.Field("colorImage", &Block::colorImage);
    b.Field("boxCollider", &Block::boxCollider);
    b.Field("animator", &Block::animator);
}
PA_DEFINE_TYPE(Bar, "snake.Bar", "snake.Bar") {
    b.Field("height", &Bar::height);
    b.Field("width", &Bar::width);
    b.Field("imageRectTransform", &Bar::imageRectTransform);
    b.Field("boxCollider", &Bar::boxCollider);
}
PA_DEFINE_TYPE(BallItem, "snake.BallItem", "snake.BallItem") {
    b.Field("value", &BallItem::value);
    b.Field("valueTextComponent", &BallItem::valueTextComponent);
    b.Field("top", &BallItem::top);
}
PA_DEFINE_TYPE(Block_Collider, "snake.Block_Collider", "snake.Block_Collider") {
    b.Field("block", &Block_Collider::block);
}
PA_DEFINE_TYPE(BallItem_Collider, "snake.BallItem_Collider", "snake.BallItem_Collider") {
    b.Field("ballItem", &BallItem_Collider::ballItem);
}

// ---- every item

void SpawnItem::Awake() {
    // Guards against a second registration, which would deliver each game notification twice. With
    // no Game present the item stays unregistered and misses the end of a load.
    if (registered_) return;
    if (Game* g = Game::Instance()) {
        g->Register(this);
        game_ = engine::Handle<Game>(g);
        registered_ = true;
    }
}

void SpawnItem::OnDestroy() {
    // Uses the game that was registered with, not whichever is current now.
    if (Game* g = game_.Get(); g && registered_) g->Unregister(this);
    registered_ = false;
}

float SpawnItem::Top() const { return transform()->position().y + Extent(); }

void SpawnItem::FixedUpdate() {
    Spawner* spawner = Spawner::Instance();
    // The whole item must be below the edge. With the spawner at y 20 and an offset of -9.6 the
    // edge is 10.4, so a block of height 2 centred at 9 has its top at 10 and goes back.
    if (spawner && Top() < spawner->Bottom()) DestroyPoolInstance();
}

// ---- blocks

void Block::SetValue(int v) {
    // An equal value skips the refresh, which is why the spawner zeroes value before setting it.
    if (v == value) return;
    value = v;
    OnValueChange();
}

void Block::OnValueChange() {
    if (engine::TextMeshLabel* t = valueTextComponent.Get()) t->text = std::to_string(value);
    if (engine::SpriteRenderer* image = colorImage.Get())
        if (BlockColorManager* colours = BlockColorManager::Instance()) image->color = colours->GetBlockColor(value);
}

void Block::Hit() {
    value -= 1;
    // A block of value 1 drops to 0 and is killed at once, without its label ever showing 0.
    if (value <= 0) {
        Kill();
        return;
    }
    if (engine::Animator* a = animator.Get()) {
        // Enabled first so that Play takes effect; starting at time 0 restarts the animation on
        // each strike.
        a->set_enabled(true);
        a->Play("Hit", -1, 0);
        if (BallMovementManager* m = BallMovementManager::Instance()) a->SetFloat("speed", m->BlockHitAnimationSpeed());
    }
    OnValueChange();
}

void Block::Kill() {
    if (BlockFxFactory* fx = BlockFxFactory::Instance())
        if (BlockFx* burst = fx->CreateBlockFx()) burst->transform()->set_position(transform()->position());
    DestroyPoolInstance();
}

float Block::Extent() const {
    const engine::BoxCollider2D* box = boxCollider.Get();
    // Half the collider's height in world units: size 2 at scale 0.9 gives 0.9. Without a collider
    // the block is judged by its centre.
    return box ? box->size.y * transform()->lossyScale().y / 2 : 0;
}

// ---- bars and items

void Bar::SetHeight(float h) {
    if (h == height) return;
    height = h;
    OnSizeChange();
}

void Bar::SetWidth(float w) {
    if (w == width) return;
    width = w;
    OnSizeChange();
}

// The picture is a unit sprite scaled to the bar's size.
void Bar::OnSizeChange() {
    if (engine::Transform* picture = imageRectTransform.Get()) picture->set_localScale({width, height, 1});
    if (engine::BoxCollider2D* box = boxCollider.Get()) box->size = {width, height};
}

void BallItem::SetValue(int v) {
    if (v == value) return;
    value = v;
    OnValueChange();
}

void BallItem::OnValueChange() {
    if (engine::TextMeshLabel* t = valueTextComponent.Get()) t->text = std::to_string(value);
}

float BallItem::Extent() const {
    const engine::GameObject* marker = top.Get();
    // The marker's local height is the extent, so its parent is taken to be the item's own
    // transform.
    return marker ? marker->transform()->localPosition().y : 0;
}

// ---- contacts

void Block_Collider::Strike(const engine::Collision2D& c) {
    Block* b = block.Get();
    // Enter and stay both lead here, and an earlier contact may already have sent the block back
    // to its pool.
    if (!b || c.contacts.empty() || b->PoolInstanceIsDestroyed()) return;
    if (!IsStrikeNormal(c.contacts[0].normal)) return;
    engine::Collider2D* other = c.collider;
    Ball_Collider* bc = other ? other->GetComponent<Ball_Collider>() : nullptr;
    Ball* ball = bc ? bc->ball.Get() : nullptr;
    if (!ball || !ball->CanHit()) return;
    if (BallMovementManager* m = BallMovementManager::Instance()) m->NotifyBallHitBlock(b);
    // The ball is told first, while the block is still out. The block's own Hit may kill it, which
    // clears any held reference to it.
    ball->Hit(b);
    b->Hit();
}

void BallItem_Collider::OnTriggerEnter2D(engine::Collider2D* other) {
    BallItem* item = ballItem.Get();
    Ball_Collider* bc = other ? other->GetComponent<Ball_Collider>() : nullptr;
    // Two balls can touch an item in quick succession; the first takes it and the second stops
    // here.
    if (!item || !bc || item->PoolInstanceIsDestroyed()) return;
    if (SoundSnake* sound = SoundSnake::Instance()) sound->PlaySoundFXLoop(1);
    Ball* ball = bc->ball.Get();
    // Any ball of the snake may collect, not just the head. The value is read before the item goes
    // back.
    if (BallSnake* s = ball ? ball->GetBallSnake() : nullptr) s->CreateBalls(item->Value());
    item->DestroyPoolInstance();
}

}  // namespace snake
