// A block's kept collider bounds are those the 2D world gives at that
// moment, however the block was moved, turned, scaled or reshaped since.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "blocklight_world.h"
#include "engine/core/transform.h"
#include "engine/physics2d/collider2d.h"
#include "games/blocklight/block_controller.h"
#include "games/blocklight/game_level.h"

namespace blocklight {
namespace {

// Puts one block through a series of changes and after each compares the bounds it keeps with
// those its collider reports, byte for byte, so that even 0 and -0 count as different. Each case
// reads the bounds before its change, so there is a kept value that could go stale. The cases add
// up, each starting from the block as the previous one left it.
bool Same(const engine::Bounds& a, const engine::Bounds& b) {
    return std::memcmp(&a.center, &b.center, sizeof a.center) == 0 &&
           std::memcmp(&a.extents, &b.extents, sizeof a.extents) == 0;
}

TEST(KeptBounds, FollowEveryChangeOfTheBlock) {
    BlocklightWorld bw;
    bw.OpenScene();
    bw.StartLevel(0);
    GameLevel* level = bw.Level();
    ASSERT_NE(level, nullptr);
    ASSERT_FALSE(level->blocks.empty());
    BlockController* block = level->blocks[0].Get();
    ASSERT_NE(block, nullptr);
    block->isKinematic = true;  // stays where it is put between the steps below
    // A box is needed for the turning case to mean anything, since a circle turned about its
    // centre keeps the same bounds.
    block->shape = ShapeType::Box;
    block->ValidateEntireBlock();
    bw.h.Step();

    struct Case {
        const char* what;
        std::function<void()> change;
        // Whether the bounds should differ from those before the change. Without it, a change that
        // had no effect would pass as a match between two untouched values.
        bool moves;
    };
    engine::Transform* t = block->transform();
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"moved", [&] { t->set_position(t->position() + engine::Vector3(1.5f, -2, 0)); }, true},
        {"turned", [&] { t->set_localRotation(engine::Quaternion::Euler({0, 0, 30})); }, true},
        {"scaled", [&] { t->set_localScale({2, 1, 1}); }, true},
        {"parent moved", [&] { level->transform()->set_position(level->transform()->position() + engine::Vector3(0, 3, 0)); }, true},
        {"box resized", [&] { block->boxSize = {3, 0.5f}; block->ValidateEntireBlock(); }, true},
        {"made a circle", [&] { block->shape = ShapeType::Circle; block->circleRadius = 1.25f; block->ValidateEntireBlock(); }, true},
        {"a step later", [&] { bw.h.Step(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Collider2D* col = block->col();
        ASSERT_NE(col, nullptr);
        const engine::Bounds before = block->colliderBounds(*col);
        c.change();
        // Fetched again because a case such as the change to a circle may put another collider in
        // place and leave the earlier pointer stale.
        col = block->col();
        ASSERT_NE(col, nullptr);
        const engine::Bounds kept = block->colliderBounds(*col);
        EXPECT_TRUE(Same(kept, col->bounds()));
        EXPECT_EQ(!Same(kept, before), c.moves);
        // The rectangle must come from the same bounds: a block reaching from x 0.5 to 3.5 gives
        // r.x of 0.5.
        const engine::Rect r = block->worldRect();
        EXPECT_FLOAT_EQ(r.x, kept.min().x);
        EXPECT_FLOAT_EQ(r.height, kept.size().y);
    }
}

}  // namespace
}  // namespace blocklight
