// The 2D physics' shortcut (a step of a world with nothing in it is left
// out) gives what the full step gives: the same script runs with it off and
// on, and every frame's poses, velocities and callbacks must agree bit for
// bit, through idle stretches at changing step lengths, bodies that arrive
// after them, and everything leaving at once while touching.
#include "engine/physics2d/fast_paths2d.h"

#include <gmock/gmock.h>

#include <box2d/box2d.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics2d/physics2d_system.h"
#include "physics2d_fixture.h"
#include "engine/testing/object_dump.h"

using namespace engine;
using namespace p2dtest;

namespace {

std::string Bits(float f) { return engine::testing::FloatBits(f); }

// One run of the script in a fresh world, its trace kept.
class IdleWorldRun : public Physics2DTest {
  public:
    explicit IdleWorldRun(bool fast) : was_(g_physics2dFastPaths) {
        g_physics2dFastPaths = fast;
        Idle(12);
        Arrive();
        Frames(50);
        // Every side leaves the simulation in one frame while touching: the
        // pair must still end, heard on both (still active) objects.
        s_.ball->GetComponent<CircleCollider2D>()->set_enabled(false);
        s_.block->GetComponent<BoxCollider2D>()->set_enabled(false);
        Destroy(s_.ball->GetComponent<Rigidbody2D>());
        Frames(6);
        Idle(10);
        Arrive();
        Frames(40);
    }
    ~IdleWorldRun() override { g_physics2dFastPaths = was_; }
    void TestBody() override {}

    std::vector<std::string> trace;
    std::vector<std::string> exitsAfterLeaving;

  private:
    // Frames with nothing in the world, at changing frame and step lengths.
    void Idle(int n) {
        for (int i = 0; i < n; ++i) {
            w.time().fixedDeltaTime = i % 3 == 0 ? 0.02f : 1.0f / 60.0f;
            h.dt = i % 2 == 0 ? 1.0f / 60.0f : 1.0f / 25.0f;
            h.Step();
        }
        w.time().fixedDeltaTime = 0.02f;
        h.dt = 0.02f;
    }
    void Arrive() {
        if (s_.ball) Destroy(s_.ball), Destroy(s_.block);
        s_ = MakeBallAndBlock(1.3f + 0.1f * static_cast<float>(arrivals_++));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            h.Step();
            Vector3 p = s_.ball->transform()->position();
            std::string line = Bits(p.x) + "," + Bits(p.y);
            if (auto* rb = s_.ball->GetComponent<Rigidbody2D>())
                line += " v " + Bits(rb->velocity().x) + "," + Bits(rb->velocity().y);
            for (ContactLog* log : {s_.ballLog, s_.blockLog})
                for (const Received& r : log->received) {
                    line += " " + r.kind + ":" + r.other + ":" + std::to_string(r.contacts) + ":" +
                            Bits(r.normal.y) + ":" + Bits(r.relativeVelocity.y);
                    if (r.kind == "CollisionExit") exitsAfterLeaving.push_back(log->gameObject()->name());
                }
            s_.ballLog->Clear();
            s_.blockLog->Clear();
            trace.push_back(line);
        }
    }

    bool was_;
    int arrivals_ = 0;
    BallAndBlock s_{};
};

TEST(Physics2DShortcuts, AnIdleWorldStepsAsInFull) {
    IdleWorldRun full(false), fast(true);
    ASSERT_EQ(full.trace.size(), fast.trace.size());
    for (size_t i = 0; i < full.trace.size(); ++i) EXPECT_EQ(full.trace[i], fast.trace[i]) << "frame " << i;
    // The script did what it means to: the ball landed and both sides heard
    // the end of the touch when everything left.
    EXPECT_THAT(fast.exitsAfterLeaving, ::testing::UnorderedElementsAre("Ball", "Block"));
    EXPECT_NE(fast.trace.front(), fast.trace[40]);
}

}  // namespace

namespace {

// The names of the objects of each touching pair in Box2D's contact list, in
// its order: what a stale pair search or a missed rebuild would reorder.
std::string ContactOrder(World& w) {
    std::string out;
    for (b2Contact* c = Physics2DSystem::Of(&w)->box2d().GetContactList(); c; c = c->GetNext()) {
        Collider2D* a = Physics2DSystem::ColliderOf(c->GetFixtureA());
        Collider2D* b = Physics2DSystem::ColliderOf(c->GetFixtureB());
        out += " " + (a ? a->gameObject()->name() : "?") + "/" + (b ? b->gameObject()->name() : "?") +
               (c->IsTouching() ? "+" : "-");
    }
    return out;
}

// A board of static colliders (no Rigidbody2D anywhere), changed by code in
// every way the sync reads while nothing else is there, then a ball and a
// crate dropped onto the changed board. With the shortcuts on, steps of the
// still board are left out and unchanged colliders are passed over.
class StillBoardRun : public Physics2DTest {
  public:
    explicit StillBoardRun(bool fast) : was_(g_physics2dFastPaths) {
        g_physics2dFastPaths = fast;
        // A body made before the board and gone just before the first drop:
        // the crate takes its place in Box2D's tree, ahead of the board's
        // colliders, so that a change to the board still waiting in Box2D
        // would change the order in which the crate's pairs are found.
        GameObject* early = Object("Early", {-20, 0, 0});
        Body(early, RigidbodyType2D::Kinematic);
        Circle(early, 0.5f);
        Frames(1);
        holder_ = Object("Holder", {0, 0, 0});
        for (int i = 0; i < 5; ++i)
            tiles_.push_back(
                Box(Object("Tile" + std::to_string(i), {-2.1f + 1.05f * i, 0, 0}, holder_), {1, 1}));
        left_ = tiles_[1];
        right_ = tiles_[3];
        peg_ = Circle(Object("Peg", {3.5f, 1.5f, 0}), 0.3f);
        Log(left_->gameObject());
        Log(right_->gameObject());
        Frames(8);
        for (const auto& change : Changes()) {
            change();
            Frames(3);
        }
        Destroy(early);
        Frames(3);
        Physics2D::IgnoreLayerCollision(2, 0, false);
        Frames(3);
        Drop("Crate", {0.1f, 0.8f, 0}, [&](GameObject* g) { Box(g, {4.6f, 0.5f}); });
        Frames(40);
        Destroy(dropped_);
        dropped_ = nullptr;
        Frames(6);
        right_->size = {1, 1};
        left_->transform()->set_position({-1.1f, 0, 0});
        Physics2D::set_gravity({-0.5f, -9.81f});
        Frames(4);
        Drop("Ball", {0.05f, 1.0f, 0}, [&](GameObject* g) { Circle(g, 0.5f); });
        Frames(40);
    }
    ~StillBoardRun() override { g_physics2dFastPaths = was_; }
    void TestBody() override {}

    std::vector<std::string> trace;

  private:
    // Each kind of change the sync must take up, made on the still board.
    std::vector<std::function<void()>> Changes() {
        return {
            [&] { left_->transform()->set_position({-1.1f, 0.02f, 0}); },
            [&] { holder_->transform()->set_position({0.05f, 0, 0}); },
            [&] { right_->size = {1.1f, 1}; },
            [&] { left_->offset = {0.02f, 0}; },
            [&] { peg_->isTrigger = true; },
            [&] { peg_->radius = 0.6f; },
            [&] { right_->gameObject()->set_layer(2); },
            [&] { Physics2D::IgnoreLayerCollision(2, 0); },
            [&] { Box(Object("Extra", {-4.5f, 0.5f, 0}), {1, 1}); },
            [&] { peg_->set_enabled(false); },
            [&] { peg_->set_enabled(true); },
            [&] { right_->transform()->SetParent(holder_->transform(), true); },
            // Last, so that no later change rebuilds these colliders anyway.
            [&] { Physics2D::set_gravity({1.5f, -9.81f}); },
            [&] { left_->sharedMaterial.friction = 0.05f; },
            [&] { right_->sharedMaterial.bounciness = 0.4f; },
        };
    }
    void Drop(const char* name, Vector3 at, const std::function<void(GameObject*)>& shape) {
        dropped_ = Object(name, at);
        Body(dropped_);
        shape(dropped_);
        Log(dropped_);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            h.Step();
            std::string line = ContactOrder(w);
            if (dropped_) {
                Vector3 p = dropped_->transform()->position();
                line += " at " + Bits(p.x) + "," + Bits(p.y) + " turn " +
                        Bits(dropped_->transform()->eulerAngles().z);
                Vector2 v = dropped_->GetComponent<Rigidbody2D>()->velocity();
                line += " v " + Bits(v.x) + "," + Bits(v.y);
            }
            for (Collider2D* c : {static_cast<Collider2D*>(left_), static_cast<Collider2D*>(right_)}) {
                if (!c) continue;
                Bounds b = c->bounds();
                line += " " + Bits(b.min().x) + ":" + Bits(b.max().x);
                for (const Received& r : c->GetComponent<ContactLog>()->received)
                    line += " " + r.kind + ":" + r.other + ":" + std::to_string(r.contacts) + ":" +
                            Bits(r.normal.x) + ":" + Bits(r.relativeVelocity.y);
                c->GetComponent<ContactLog>()->Clear();
            }
            trace.push_back(line);
        }
    }

    bool was_;
    GameObject* holder_ = nullptr;
    GameObject* dropped_ = nullptr;
    std::vector<BoxCollider2D*> tiles_;
    BoxCollider2D* left_ = nullptr;
    BoxCollider2D* right_ = nullptr;
    CircleCollider2D* peg_ = nullptr;
};

TEST(Physics2DShortcuts, AStillBoardOfStaticCollidersStepsAsInFull) {
    StillBoardRun full(false), fast(true);
    ASSERT_EQ(full.trace.size(), fast.trace.size());
    for (size_t i = 0; i < full.trace.size(); ++i) EXPECT_EQ(full.trace[i], fast.trace[i]) << "frame " << i;
    // The drops did what they mean to: each landed on the board and touched it.

    for (auto& l : fast.trace) std::printf("%s\n", l.substr(0, 60).c_str());
    EXPECT_NE(fast.trace[60].find("Crate"), std::string::npos) << fast.trace[60];
    EXPECT_NE(fast.trace.back().find("Ball"), std::string::npos) << fast.trace.back();
}

}  // namespace
