// The older follow components on a started level: where they jump before
// the first frame and how far they ease after each one.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "games/blocklight/block_controller.h"
#include "games/blocklight/follow_components.h"
#include "games/blocklight/game_level.h"
#include "tests/games/blocklight/blocklight_world.h"

namespace blocklight {
namespace {

// Starts the first level for each test, puts a follower into the world and steps single frames,
// then compares its place with the player's and, for the camera, with the blocks'. Make positions
// the object before adding the component, so the component finds the given place from its first
// run. Frames are stepped one at a time because an eased position depends on how many have passed.
class Follow : public ::testing::Test {
protected:
    Follow() {
        w.OpenScene();
        w.StartLevel(0);
    }
    template <typename T>
    T* Make(engine::Vector3 at) {
        engine::GameObject* o = engine::World::Current().CreateObject("Follower");
        o->transform()->set_position(at);
        return o->AddComponent<T>();
    }
    BlocklightWorld w;
};

TEST_F(Follow, FollowTargetJumpsToThePlayerThenEasesKeepingItsDepth) {
    auto* f = Make<FollowTarget>({50, 50, -10});
    w.h.Step(1);
    engine::Transform* player = CurrentPlayerTransform();
    ASSERT_NE(player, nullptr);
    // The test never sets the target, so the component has found the player by itself during the
    // step.
    EXPECT_EQ(f->target.Get(), player);
    engine::Vector3 p = f->transform()->position();
    EXPECT_NEAR(p.z, -10, 1e-4);
    // Moved from the player's spot by at most one ease step after the jump.
    f->transform()->set_position({player->position().x + 10, player->position().y, -10});
    w.h.Step(1);
    float dx = f->transform()->position().x - player->position().x;
    // One frame covers the share elasicPower of the gap: with 0.1, a gap of 10 shrinks to 9. The
    // tolerance leaves room for a player that moves in the same frame.
    EXPECT_NEAR(dx, 10 * (1 - f->elasicPower), 0.2f);
    EXPECT_NEAR(f->transform()->position().z, -10, 1e-4);
}

TEST_F(Follow, FollowObjectSitsAtItsTargetPlusTheOffset) {
    auto* f = Make<FollowObject>({0, 0, 0});
    f->target = CurrentPlayerTransform();
    f->offset = {1, 2, 3};
    w.h.Step(1);
    // Read after the step, so the follower must match where the player ended the frame. The tight
    // tolerance also rules out easing: it has to arrive from the origin in one step.
    engine::Vector3 want = CurrentPlayerTransform()->position() + engine::Vector3{1, 2, 3};
    engine::Vector3 got = f->transform()->position();
    EXPECT_NEAR(got.x, want.x, 1e-4);
    EXPECT_NEAR(got.y, want.y, 1e-4);
    EXPECT_NEAR(got.z, want.z, 1e-4);
}

TEST_F(Follow, CameraFollowCentresOnThePlayerAndTheNearestUnlitBlock) {
    EXPECT_EQ(CameraFollow::Instance(), nullptr);  // none in the scene: an error, no instance
    auto* f = Make<CameraFollow>({0, 0, -10});
    w.h.Step(1);
    // The null answer above must not stick: once a component exists, the same call has to find it.
    EXPECT_EQ(CameraFollow::Instance(), f);
    engine::Vector3 player = CurrentPlayerTransform()->position();
    // Worked out here independently of the component. Squared distances are enough for ranking, as
    // 9 < 16 whenever 3 < 4, and empty entries are passed over.
    BlockController* nearest = nullptr;
    float best = 1e30f;
    for (auto& b : w.Level()->blocks)
        if (b && !b->IsLit()) {
            float d = (b->transform()->position() - player).sqrMagnitude();
            if (d < best) best = d, nearest = b.Get();
        }
    ASSERT_NE(nearest, nullptr);
    engine::Vector3 want = (player + nearest->transform()->position()) * 0.5f;
    EXPECT_NEAR(f->Center().x, want.x, 1e-3);
    EXPECT_NEAR(f->Center().y, want.y, 1e-3);
    EXPECT_NEAR(f->transform()->position().z, -10, 1e-4);

    // A block touched widens the span to the rectangle over all three.
    BlockController* far = nearest;
    for (auto& b : w.Level()->blocks)
        if (b && (b->transform()->position() - player).sqrMagnitude() >
                     (far->transform()->position() - player).sqrMagnitude())
            far = b.Get();
    // No step follows the touch, so Center must take it into account at once.
    f->PlayerTouched(far);
    engine::Vector3 a = player, n = nearest->transform()->position(), t = far->transform()->position();
    // The middle of the extremes, not the average: x values 0, 4 and 10 give 5, where the mean
    // would be about 4.67. If the farthest block is also the nearest unlit one, the result is the
    // midpoint from before.
    float cx = (std::min({a.x, n.x, t.x}) + std::max({a.x, n.x, t.x})) / 2;
    float cy = (std::min({a.y, n.y, t.y}) + std::max({a.y, n.y, t.y})) / 2;
    EXPECT_NEAR(f->Center().x, cx, 1e-3);
    EXPECT_NEAR(f->Center().y, cy, 1e-3);
}

}  // namespace
}  // namespace blocklight
