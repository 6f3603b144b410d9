// Kinematic contacts given again from the last pass (nothing they were read
// from changed) are those a new pass finds: the same script runs with the
// shortcuts off and on, and every frame's callbacks must agree bit for bit,
// through still stretches, moves, turns, a trigger switched, layers made to
// ignore each other, a resized box, the full-contact flag dropped, a
// collider disabled and a body destroyed.
#include "engine/physics2d/fast_paths2d.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics2d/physics2d.h"
#include "physics2d_fixture.h"
#include "engine/testing/object_dump.h"

using namespace engine;
using namespace p2dtest;

namespace {

std::string Bits(float f) { return engine::testing::FloatBits(f); }

class KinematicRun : public Physics2DTest {
  public:
    explicit KinematicRun(bool fast) : was_(g_physics2dFastPaths) {
        g_physics2dFastPaths = fast;
        // A kinematic mover with full contacts half into a static wall, a
        // second kinematic box and a kinematic sensor overlapping it.
        GameObject* wall = Object("Wall", {0, 0, 0});
        wallBox_ = Box(wall, {1, 1});
        logs_.push_back(Log(wall));
        mover_ = Object("Mover", {-0.6f, 0, 0});
        rb_ = Body(mover_, RigidbodyType2D::Kinematic);
        rb_->useFullKinematicContacts = true;
        moverBox_ = Box(mover_, {1, 1});
        logs_.push_back(Log(mover_));
        other_ = Object("Other", {-1.3f, 0.4f, 0});
        Body(other_, RigidbodyType2D::Kinematic)->useFullKinematicContacts = true;
        Box(other_, {1, 1});
        logs_.push_back(Log(other_));
        GameObject* zone = Object("Zone", {-0.8f, -0.5f, 0});
        Body(zone, RigidbodyType2D::Kinematic);
        zone_ = Box(zone, {0.5f, 0.5f});
        zone_->isTrigger = true;
        logs_.push_back(Log(zone));

        const std::vector<std::function<void()>> changes = {
            [] {},
            [&] { rb_->MovePosition({-0.4f, 0.1f}); },
            [&] { rb_->MoveRotation(20); },
            [&] { rb_->set_velocity({0.002f, 0}); },  // moving every step
            [&] { rb_->set_velocity({0, 0}); },
            [&] { wallBox_->isTrigger = true; },
            [&] { wallBox_->isTrigger = false; },
            [&] { wall->set_layer(9); mover_->set_layer(8); Physics2D::IgnoreLayerCollision(8, 9, true); },
            [&] { Physics2D::IgnoreLayerCollision(8, 9, false); },
            [&] { moverBox_->size = {2, 0.5f}; },
            [&] { rb_->useFullKinematicContacts = false; },
            [&] { rb_->useFullKinematicContacts = true; },
            [&] { zone_->set_enabled(false); },
            [&] {
                logs_[2] = nullptr;  // goes with its object
                Destroy(other_);
            },
        };
        for (const auto& change : changes) {
            change();
            Frames(70);  // long enough for the shortcut to look again
        }
        Physics2D::IgnoreLayerCollision(8, 9, false);
    }
    ~KinematicRun() override { g_physics2dFastPaths = was_; }
    void TestBody() override {}

    std::vector<std::string> trace;

  private:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            h.Step();
            std::string line;
            for (ContactLog* log : logs_) {
                if (!log) continue;
                for (const Received& r : log->received)
                    line += " " + log->gameObject()->name() + ":" + r.kind + ":" + r.other + ":" +
                            std::to_string(r.contacts) + ":" + Bits(r.normal.x) + ":" + Bits(r.normal.y) + ":" +
                            Bits(r.relativeVelocity.x) + ":" + Bits(r.relativeVelocity.y);
                log->Clear();
            }
            trace.push_back(line);
        }
    }

    bool was_;
    GameObject* mover_ = nullptr;
    GameObject* other_ = nullptr;
    Rigidbody2D* rb_ = nullptr;
    BoxCollider2D* wallBox_ = nullptr;
    BoxCollider2D* moverBox_ = nullptr;
    BoxCollider2D* zone_ = nullptr;
    std::vector<ContactLog*> logs_;
};

TEST(Physics2DShortcuts, KinematicContactsGivenAgainAreTheOnesFound) {
    KinematicRun full(false), fast(true);
    ASSERT_EQ(full.trace.size(), fast.trace.size());
    for (size_t i = 0; i < full.trace.size(); ++i) EXPECT_EQ(full.trace[i], fast.trace[i]) << "frame " << i;
    // The script touched what it means to: contacts were heard, and they
    // changed along the way.
    EXPECT_NE(fast.trace[5].find("CollisionStay"), std::string::npos) << fast.trace[5];
    EXPECT_NE(fast.trace[5].find("TriggerStay"), std::string::npos);
    EXPECT_NE(fast.trace.front(), fast.trace.back());
}

}  // namespace
