// The 2D physics' shortcut (a step of a world with nothing in it is left
// out) gives what the full step gives: the same script runs with it off and
// on, and every frame's poses, velocities and callbacks must agree bit for
// bit, through idle stretches at changing step lengths, bodies that arrive
// after them, and everything leaving at once while touching.
#include "engine/physics2d/fast_paths2d.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <string>
#include <vector>

#include "physics2d_fixture.h"

using namespace engine;
using namespace p2dtest;

namespace {

std::string Bits(float f) {
    char s[32];
    std::snprintf(s, sizeof s, "%a", static_cast<double>(f));
    return s;
}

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
