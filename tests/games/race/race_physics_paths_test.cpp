// The 3D physics' exact shortcuts on the real race: a race held to the
// results runs bit for bit the same with them on and with every step
// computed in full.
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/physics3d/fast_paths.h"
#include "engine/physics3d/rigidbody.h"
#include "tests/games/race/race_scene_fixture.h"

namespace race::testing {
namespace {

// A fixture instance of its own per run: each run gets a fresh harness.
class RaceRun : public RaceScene {
  public:
    void TestBody() override {}

    // Per frame, a hash of every object's world pose and every body's velocities.
    std::vector<uint64_t> Trace() {
        SetUp();
        Open();
        StartRace();
        std::vector<uint64_t> frames;
        RunRace(90, [&](float) {
            frames.push_back(Hash());
            return true;
        });
        frames.push_back(Hash());
        finished = Panel() == UiPanelType::LevelCompleted;
        TearDown();
        return frames;
    }

    bool finished = false;

  private:
    template <typename T>
    static void Mix(uint64_t& h, const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
    }
    static void Walk(uint64_t& h, const engine::GameObject* g) {
        Mix(h, g->activeSelf());
        Mix(h, g->transform()->position());
        Mix(h, g->transform()->rotation());
        if (auto* rb = g->GetComponent<engine::Rigidbody>()) {
            Mix(h, rb->velocity());
            Mix(h, rb->angularVelocity());
            Mix(h, rb->IsSleeping());
        }
        for (const engine::GameObject* child : g->children()) Walk(h, child);
    }
    uint64_t Hash() {
        uint64_t h = 1469598103934665603ull;
        for (const engine::GameObject* root : harness.world().sceneRoots()) Walk(h, root);
        return h;
    }
};

struct FastPaths {
    explicit FastPaths(bool on) : was(engine::g_physics3dFastPaths) {
        engine::g_physics3dFastPaths = on;
    }
    ~FastPaths() { engine::g_physics3dFastPaths = was; }
    bool was;
};

TEST(RacePhysicsPaths, AHeldRaceIsTheSameFrameForFrameWithAndWithoutTheShortcuts) {
    std::vector<uint64_t> full, fast;
    {
        // The first race of a process leaves state behind that the next ones
        // start from alike; both compared runs come after it.
        RaceRun warmUp;
        warmUp.Trace();
    }
    {
        FastPaths off(false);
        RaceRun run;
        full = run.Trace();
        ASSERT_TRUE(run.finished);
    }
    {
        FastPaths on(true);
        RaceRun run;
        fast = run.Trace();
        ASSERT_TRUE(run.finished);
    }
    ASSERT_EQ(full.size(), fast.size());
    for (size_t i = 0; i < full.size(); ++i) ASSERT_EQ(full[i], fast[i]) << "frame " << i;
}

}  // namespace
}  // namespace race::testing
