// The sync passes over colliders and bodies that nothing happened to; every
// kind of change between two steps must still reach the simulation: plain
// fields written by code, moves of the object or an ancestor, the layer,
// re-parenting, bodies arriving, leaving or leaving the simulation.
#include <functional>
#include <limits>
#include <string>

#include "engine/log/log.h"
#include "engine/physics2d/edge_collider2d.h"
#include "engine/physics2d/polygon_collider2d.h"
#include "physics2d_fixture.h"

using namespace engine;
using namespace p2dtest;

namespace {

// A 2x2 box at (0, 0) on an object two levels down ("Root/Holder/Box"),
// synced by a few steps before the change.
struct Scene {
    GameObject* root;
    GameObject* holder;
    GameObject* box;
    BoxCollider2D* collider;
};

struct ChangeCase {
    const char* name;
    std::function<void(Scene&, World&)> change;
    // The box's world bounds after one more step (x min, y min, x max, y max).
    float minX, minY, maxX, maxY;
};

class ColliderChanges : public Physics2DTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ColliderChanges, ReachTheSimulationAtTheNextStep) {
    const ChangeCase& c = GetParam();
    Scene s;
    s.root = Object("Root", {0, 0, 0});
    s.holder = Object("Holder", {0, 0, 0}, s.root);
    s.box = Object("Box", {0, 0, 0}, s.holder);
    s.collider = Box(s.box, {2, 2});
    Steps(3);
    Bounds before = s.collider->bounds();
    ASSERT_NEAR(before.min().x, -1, 1e-5f);
    ASSERT_NEAR(before.max().y, 1, 1e-5f);

    c.change(s, w);
    Steps(1);
    Bounds after = s.collider->bounds();
    EXPECT_NEAR(after.min().x, c.minX, 1e-4f);
    EXPECT_NEAR(after.min().y, c.minY, 1e-4f);
    EXPECT_NEAR(after.max().x, c.maxX, 1e-4f);
    EXPECT_NEAR(after.max().y, c.maxY, 1e-4f);
    // And a query right after a further change, with no step between.
    s.collider->size = {4, 4};
    Vector2 centre{(c.minX + c.maxX) / 2, (c.minY + c.maxY) / 2};
    EXPECT_EQ(Physics2D::OverlapPoint(centre + Vector2(1.5f, 0)), s.collider) << "resized";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ColliderChanges,
    ::testing::Values(
        ChangeCase{"SizeWritten", [](Scene& s, World&) { s.collider->size = {4, 2}; }, -2, -1, 2,
                   1},
        ChangeCase{"OffsetWritten", [](Scene& s, World&) { s.collider->offset = {3, 0}; }, 2, -1,
                   4, 1},
        ChangeCase{"ObjectMoved",
                   [](Scene& s, World&) { s.box->transform()->set_localPosition({0, 5, 0}); }, -1,
                   4, 1, 6},
        ChangeCase{"GrandparentMoved",
                   [](Scene& s, World&) { s.root->transform()->set_position({5, 0, 0}); }, 4, -1,
                   6, 1},
        ChangeCase{"ParentScaled",
                   [](Scene& s, World&) { s.holder->transform()->set_localScale({2, 1, 1}); },
                   -2, -1, 2, 1},
        ChangeCase{"ParentTurned",
                   [](Scene& s, World&) {
                       s.holder->transform()->set_localScale({2, 1, 1});
                       s.holder->transform()->set_localEulerAngles({0, 0, 90});
                   },
                   -1, -2, 1, 2},
        ChangeCase{"ReparentedUnderAMovedObject",
                   [](Scene& s, World& w) {
                       GameObject* far = w.CreateObject("Far");
                       far->transform()->set_position({0, -10, 0});
                       s.box->transform()->SetParent(far->transform(), false);
                   },
                   -1, -11, 1, -9}),
    [](const auto& info) { return std::string(info.param.name); });

class SyncChanges : public Physics2DTest {};

TEST_F(SyncChanges, OtherColliderKindsFollowTheirShapeFields) {
    GameObject* a = Object("Circle", {0, 0, 0});
    CircleCollider2D* circle = Circle(a, 0.5f);
    GameObject* b = Object("Polygon", {10, 0, 0});
    auto* polygon = b->AddComponent<PolygonCollider2D>();
    polygon->points = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    GameObject* e = Object("Edge", {20, 0, 0});
    auto* edge = e->AddComponent<EdgeCollider2D>();
    Steps(2);
    circle->radius = 2;
    polygon->points = {{0, 0}, {3, 0}, {3, 1}, {0, 1}};
    edge->points = {{-4, 0}, {4, 0}};
    Steps(1);
    EXPECT_NEAR(circle->bounds().max().x, 2, 1e-4f);
    EXPECT_NEAR(polygon->bounds().max().x, 13, 1e-4f);
    EXPECT_NEAR(edge->bounds().min().x, 16, 1e-4f);
}

TEST_F(SyncChanges, ATriggerSwitchedByCodeLetsTheBallThroughAndBack) {
    BallAndBlock s = MakeBallAndBlock();
    Steps(60);
    float resting = s.ball->transform()->position().y;
    EXPECT_NEAR(resting, 1.0f, 0.05f);
    s.block->GetComponent<BoxCollider2D>()->isTrigger = true;
    Steps(20);
    EXPECT_LT(s.ball->transform()->position().y, resting - 0.3f);
    EXPECT_GT(s.ballLog->Count("TriggerEnter"), 0);
}

TEST_F(SyncChanges, ALayerChangeOfARestingBlockEndsTheContact) {
    BallAndBlock s = MakeBallAndBlock();
    Steps(60);
    Physics2D::IgnoreLayerCollision(0, 5);
    Steps(5);
    EXPECT_NEAR(s.ball->transform()->position().y, 1.0f, 0.05f);
    s.block->set_layer(5);
    Steps(20);
    EXPECT_LT(s.ball->transform()->position().y, 0.5f);
}

TEST_F(SyncChanges, BouncinessWrittenByCodeTakesEffect) {
    BallAndBlock s = MakeBallAndBlock(3.0f);
    Steps(2);
    s.block->GetComponent<BoxCollider2D>()->sharedMaterial.bounciness = 1;
    s.ball->GetComponent<CircleCollider2D>()->sharedMaterial.bounciness = 1;
    float highest = -1;
    for (int i = 0; i < 120; ++i) {
        Steps(1);
        if (i > 60) highest = std::max(highest, s.ball->transform()->position().y);
    }
    EXPECT_GT(highest, 2.0f);
}

TEST_F(SyncChanges, ABodyArrivingLeavingAndLeavingTheSimulationCarriesItsColliders) {
    GameObject* holder = Object("Holder", {0, 0, 0});
    GameObject* box = Object("Box", {0, 0, 0}, holder);
    BoxCollider2D* collider = Box(box, {1, 1});
    Steps(2);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);

    Rigidbody2D* rb = Body(holder, RigidbodyType2D::Kinematic);
    Steps(1);
    EXPECT_EQ(collider->attachedRigidbody(), rb);
    rb->simulated = false;
    Steps(1);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    EXPECT_FALSE(collider->inSimulation());
    rb->simulated = true;
    Steps(1);
    EXPECT_EQ(collider->attachedRigidbody(), rb);
    EXPECT_TRUE(collider->inSimulation());
    // Moving the body by its transform carries the collider.
    holder->transform()->set_position({3, 0, 0});
    Steps(1);
    EXPECT_NEAR(collider->bounds().min().x, 2.5f, 1e-4f);
    w.Destroy(rb);
    Steps(1);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    EXPECT_TRUE(collider->inSimulation());
    EXPECT_NEAR(collider->bounds().min().x, 2.5f, 1e-4f);
}

// Re-parented, keeping its local values, under a body already in the
// simulation and where it stood: no transform and no body changed, only the
// hierarchy.
TEST_F(SyncChanges, AStillColliderPutUnderAStandingBodyMovesWithIt) {
    GameObject* carrier = Object("Carrier", {0, 0, 0});
    Rigidbody2D* rb = Body(carrier, RigidbodyType2D::Kinematic);
    GameObject* box = Object("Box", {0, 0, 0});
    BoxCollider2D* collider = Box(box, {1, 1});
    Steps(3);
    ASSERT_EQ(collider->attachedRigidbody(), nullptr);
    box->transform()->SetParent(carrier->transform(), false);
    Steps(1);
    EXPECT_EQ(collider->attachedRigidbody(), rb);
    rb->set_velocity({5, 0});
    Steps(6);
    EXPECT_NEAR(collider->bounds().min().x, rb->position().x - 0.5f, 1e-4f);
    EXPECT_GT(rb->position().x, 0.5f);
}

// A full sync may log, and what hears the log may move things: a collider
// the same walk had already passed over must still follow at the next step.
TEST_F(SyncChanges, AColliderMovedByWhatHearsTheSyncLogFollowsAtTheNextStep) {
    GameObject* a = Object("A", {0, 0, 0});
    BoxCollider2D* box = Box(a, {1, 1});
    Steps(2);
    Log::SinkId sink = Log::AddCaptureSink([&](const LogRecord& r) {
        if (r.message.find("not a number") != std::string::npos)
            a->transform()->set_position({5, 0, 0});
    });
    // Built into nothing, with a warning.
    Circle(Object("Bad", {10, 0, 0}), std::numeric_limits<float>::quiet_NaN());
    Steps(1);
    Log::RemoveCaptureSink(sink);
    ASSERT_NEAR(a->transform()->position().x, 5, 1e-6f);
    Steps(1);
    EXPECT_NEAR(box->bounds().min().x, 4.5f, 1e-4f);
}

TEST_F(SyncChanges, ABodyAtRestFollowsItsTransformMovedByCodeOnAnyLaterStep) {
    GameObject* parent = Object("Parent", {0, 0, 0});
    GameObject* ball = Object("Ball", {0, 0, 0}, parent);
    Rigidbody2D* rb = Body(ball, RigidbodyType2D::Kinematic);
    Circle(ball, 0.5f);
    Steps(5);
    parent->transform()->set_position({0, 4, 0});
    Steps(3);
    EXPECT_NEAR(rb->position().y, 4, 1e-4f);
    ball->transform()->set_localPosition({2, 0, 0});
    Steps(1);
    EXPECT_NEAR(rb->position().x, 2, 1e-4f);
    EXPECT_NEAR(rb->position().y, 4, 1e-4f);
}

}  // namespace
