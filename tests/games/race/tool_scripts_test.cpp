// The race's small tools: the touch tracker, the pool, the particle burst,
// screen to canvas positions, float comparisons, the kept Euler rotation and
// the ground probe.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/all/install_all.h"
#include "engine/core/world.h"
#include "engine/input/screen.h"
#include "engine/physics3d/box_collider.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "games/race/conversion_extensions.h"
#include "games/race/install.h"
#include "games/race/tool_scripts.h"

namespace race {
namespace {

// Runs the race's small scripts in a bare world. SetUp installs the engine modules and then the
// race's own types, after which a test creates objects, adds the script under test and moves time
// on with h.Step(). Input, logs and time all go through the harness. The pool is used directly in
// one test and through the explosion manager in another. The float and rotation helpers need no
// world and are tested without the fixture.
class Tools : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::InstallEngineModules(h.world());
        Install();
    }
    void TearDown() override {
        // These statics outlive the world. A TouchManager that finds another instance removes
        // itself, so a stale one must not reach the next test.
        TouchManager::Instance = nullptr;
        ExplosionManager::Instance = nullptr;
    }
    engine::World& world() { return h.world(); }
    engine::testing::Harness h;
};

TEST_F(Tools, TouchZeroIsFollowedFromDownThroughMovesToUp) {
    TouchManager* tm = world().CreateObject("Touch")->AddComponent<TouchManager>();
    std::vector<TouchInput> began, moved, ended;
    tm->onTouchBegan.Add([&](TouchInput t) { began.push_back(t); });
    tm->onTouchMoved.Add([&](TouchInput t) { moved.push_back(t); });
    tm->onTouchEnded.Add([&](TouchInput t) { ended.push_back(t); });
    // Steps without a finger down must raise no event.
    h.Step(2);
    EXPECT_TRUE(began.empty() && moved.empty() && ended.empty());
    EXPECT_EQ(tm->touch().Phase, TouchInput::TouchPhase::NotActive);

    // The tracker sees harness input during the following step, so each change is followed by one.
    h.TouchDown(0, 100, 200);
    h.Step();
    ASSERT_EQ(began.size(), 1u);
    EXPECT_EQ(began[0].FirstScreenPosition, (engine::Vector2{100, 200}));
    h.TouchMove(0, 130, 190);
    h.Step();
    // A move may be raised more than once, so the checks look at the last one and do not count.
    ASSERT_FALSE(moved.empty());
    EXPECT_EQ(moved.back().ScreenPosition, (engine::Vector2{130, 190}));
    // From (100, 200) to (130, 190) is (30, -10). The first position stays at the point of the
    // touch down.
    EXPECT_EQ(moved.back().DeltaScreenPosition, (engine::Vector2{30, -10}));
    EXPECT_EQ(moved.back().FirstScreenPosition, (engine::Vector2{100, 200}));
    h.TouchUp(0, 130, 190);
    h.Step();
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].Phase, TouchInput::TouchPhase::Ended);
    EXPECT_EQ(ended[0].ScreenPosition, (engine::Vector2{130, 190}));
    // One more step with the finger gone: the end is raised once, not on every later frame.
    h.Step();
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(Tools, ASecondTouchManagerRemovesItself) {
    TouchManager* first = world().CreateObject("Touch")->AddComponent<TouchManager>();
    engine::GameObject* second = world().CreateObject("Touch2");
    second->AddComponent<TouchManager>();
    h.Step();
    EXPECT_EQ(TouchManager::Instance.Get(), first);
    // Looked up by name, because the pointer to the second object may no longer be valid once it
    // has removed itself.
    EXPECT_EQ(world().Find("Touch2"), nullptr);
}

TEST_F(Tools, ThePoolReusesCopiesOfTheSameTemplateOnly) {
    engine::GameObject* a = world().CreateAssetRoot("Ball");
    engine::GameObject* b = world().CreateAssetRoot("Crate");
    PoolManager pool;
    pool.SetUnits({a, b});
    EXPECT_EQ(pool.GetObjectCount(), 2);

    engine::GameObject* first = pool.GetObjectFromPool(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "Ball");
    ASSERT_NE(first->GetComponent<PoolObjectFlag>(), nullptr);
    // The flag on a copy remembers its template, which lets the pool tell a ball from a crate.
    EXPECT_EQ(first->GetComponent<PoolObjectFlag>()->Spawner.Get(), a);
    pool.AddObjectToPool(first);
    EXPECT_FALSE(first->activeSelf());

    // The ball is the only object in the pool now, so asking for a crate has to make a new one.
    // The next request for a ball then gets the old one back, active again, and the pool is empty.
    engine::GameObject* crate = pool.GetObjectFromPool(1);
    EXPECT_NE(crate, first);
    EXPECT_EQ(crate->name(), "Crate");
    EXPECT_EQ(pool.GetObjectFromPool(0), first);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(pool.PooledCount(), 0);

    // An index past the end or below zero gives null and, as the log check shows, a message
    // instead of a failure.
    EXPECT_EQ(pool.GetObjectFromPool(2), nullptr);
    EXPECT_EQ(pool.GetObjectFromPool(-1), nullptr);
    EXPECT_TRUE(h.Logged("PoolManager: no template 2"));

    pool.AddObjectToPool(crate);
    // The count drops to 0 at once, while the object is gone from the world after the next step.
    // The template is also named Crate, but as an asset root it is not found in the world.
    pool.ClearPool();
    EXPECT_EQ(pool.PooledCount(), 0);
    h.Step();
    EXPECT_EQ(world().Find("Crate"), nullptr);
}

TEST_F(Tools, ABurstFliesFadesAndGoesBackToThePool) {
    engine::GameObject* particle = world().CreateAssetRoot("Particle");
    // Without gravity, movement away from the centre comes from the burst alone.
    particle->AddComponent<engine::Rigidbody>()->set_useGravity(false);
    engine::GameObject* host = world().CreateObject("Explosions");
    // Kept inactive while the component is added, so that the template is in place before the
    // manager starts up on activation.
    host->SetActive(false);
    ExplosionManager* ex = host->AddComponent<ExplosionManager>();
    ex->explosionTemplate = particle;
    host->SetActive(true);
    ASSERT_EQ(ExplosionManager::Instance.Get(), ex);

    ex->CreateExplosion({1, 2, 3}, 4, 10, engine::Color{1, 0, 0, 1});
    ASSERT_EQ(host->transform()->childCount(), ExplosionManager::kParticles);
    for (int i = 0; i < host->transform()->childCount(); ++i) {
        engine::Transform* p = host->transform()->GetChild(i);
        // A particle's scale is a random share of the given size, from 0.02 to 0.1. For size 10
        // that is 0.2 to 1, with a little slack for rounding.
        EXPECT_GE(p->localScale().x, 10 * 0.02f - 1e-4f);
        EXPECT_LE(p->localScale().x, 10 * 0.1f + 1e-4f);
    }
    h.Step(5);
    engine::Transform* p0 = host->transform()->GetChild(0);
    EXPECT_GT(engine::Vector3::Distance(p0->position(), {1, 2, 3}), 0.01f);
    EXPECT_TRUE(p0->gameObject()->activeSelf());
    h.StepSeconds(0.8f);
    // By now the whole burst has faded, and each particle is back in the pool and inactive. They
    // stay children of the host.
    EXPECT_EQ(ex->pool().PooledCount(), ExplosionManager::kParticles);
    EXPECT_FALSE(p0->gameObject()->activeSelf());

    // A second burst takes the same particles again.
    ex->CreateExplosion({0, 0, 0}, 1, 1, engine::Color::white);
    // The same child count with an empty pool shows that the burst took the pooled particles and
    // made no new ones.
    EXPECT_EQ(host->transform()->childCount(), ExplosionManager::kParticles);
    EXPECT_EQ(ex->pool().PooledCount(), 0);
}

TEST_F(Tools, ScreenPositionsOnAScreenCameraCanvasAndOtherModes) {
    engine::GameObject* go = world().CreateObject("Canvas");
    go->AddComponent<engine::RectTransform>()->set_sizeDelta({1080, 1920});
    engine::Canvas* canvas = go->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    const float w = static_cast<float>(engine::Screen::width()), hgt = static_cast<float>(engine::Screen::height());
    const auto size = go->GetComponent<engine::RectTransform>()->rect();
    // The expected values are shares of the canvas size, measured from its centre. A quarter of
    // the screen width is 0.25 - 0.5 = -0.25, which is -270 on a canvas 1080 wide.
    struct Case {
        float x, y, cx, cy;
    } cases[] = {{w / 2, hgt / 2, 0, 0}, {0, 0, -0.5f, -0.5f}, {w, hgt, 0.5f, 0.5f}, {w / 4, hgt, -0.25f, 0.5f}};
    for (const Case& c : cases) {
        const engine::Vector2 v = ScreenToCanvasPosition(*canvas, {c.x, c.y});
        EXPECT_NEAR(v.x, c.cx * size.width, 1e-3f) << c.x;
        EXPECT_NEAR(v.y, c.cy * size.height, 1e-3f) << c.y;
    }
    canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
    // Another render mode gives the zero position and logs a message. Zero is also the centre of
    // the canvas, so the log is what tells the two apart.
    EXPECT_EQ(ScreenToCanvasPosition(*canvas, {10, 10}), (engine::Vector2{0, 0}));
    EXPECT_TRUE(h.Logged("RenderMode should be ScreenSpaceCamera. Other render modes not supported yet!"));
}

// The kept rotation is Quaternion::Euler's bit for bit, through repeats,
// changes, signed zeros and a NaN.
TEST(RaceFloats, AKeptEulerRotationIsTheComputedOne) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Zero and negative zero compare equal but have different bits, so keeping the result by ==
    // would return the wrong sign after {30, 0, 0}. A NaN is not equal even to itself, so its
    // repeat must also give the computed result.
    const std::vector<engine::Vector3> asked = {{30, 0, 0},  {30, 0, 0}, {30, -0.0f, 0}, {30, 0, 0},
                                                {12, 45, -7}, {12, 45, -7}, {nan, 0, 0},  {nan, 0, 0},
                                                {30, 0, 0},  {-0.0f, -0.0f, -0.0f}, {0, 0, 0}};
    // Compares raw bits, because == would accept a zero of the wrong sign and reject two identical
    // NaNs.
    auto bits = [](engine::Quaternion q) {
        return std::vector<uint32_t>{std::bit_cast<uint32_t>(q.x), std::bit_cast<uint32_t>(q.y),
                                     std::bit_cast<uint32_t>(q.z), std::bit_cast<uint32_t>(q.w)};
    };
    for (size_t i = 0; i < asked.size(); ++i)
        EXPECT_EQ(bits(race::KeptEuler(asked[i])), bits(engine::Quaternion::Euler(asked[i]))) << "ask " << i;
}

TEST(RaceFloats, ComparisonsAgainstTheSmallestFloat) {
    EXPECT_TRUE(FloatExtensions::EqualTo(0.5f, 0.5f));
    // The two literals are about 1.2e-7 apart as floats. That is tiny but far above the smallest
    // float, so they count as different.
    EXPECT_FALSE(FloatExtensions::EqualTo(0.5f, 0.5000001f));
    EXPECT_TRUE(FloatExtensions::GreaterThan(1.0f, 0.999f));
    EXPECT_FALSE(FloatExtensions::GreaterThan(1.0f, 1.0f));
    EXPECT_TRUE(FloatExtensions::LessThan(0.999f, 1.0f));
    EXPECT_FALSE(FloatExtensions::LessThan(1.0f, 1.0f));
}

TEST_F(Tools, TheGroundProbeLogsWhatLiesBelow) {
    engine::GameObject* probe = world().CreateObject("Probe");
    probe->transform()->set_position({0, 2, 0});
    probe->AddComponent<TestJump>();
    h.Step();
    // Nothing lies under the probe yet, and it logs that too.
    EXPECT_TRUE(h.Logged("null"));

    engine::GameObject* floor = world().CreateObject("Floor");
    floor->AddComponent<engine::BoxCollider>()->set_size({4, 0.2f, 4});
    // Clears the earlier messages, so that a hit found below was logged after the floor appeared.
    h.ClearLogs();
    h.Step(2);
    bool found = false;
    // rfind with position 0 tests for a prefix, so whatever follows the object's name is left
    // open.
    for (const auto& r : h.logs()) found = found || r.message.rfind("hit ground Floor , ", 0) == 0;
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace race
