// The second front-end's small parts: the shared-manager loader, the tap coin
// shower, the path hop and the screen scaler.
#include <gtest/gtest.h>

#include "engine/ads/install.h"
#include "engine/anim/install.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "games/ludo/ai_utilities.h"
#include "games/ludo/coin_anim.h"
#include "games/ludo/cross_promotion_utility.h"
#include "games/ludo/firebase_manager.h"
#include "games/ludo/ludo_score_manager.h"
#include "games/ludo/ludo_sounds_manager.h"
#include "games/ludo/screen_adaption.h"
#include "games/ludo/singleton_persistance_class.h"
#include "menu_scene_fixture.h"
#include "services/ads/ads_all.h"
#include "services/install.h"

namespace ludo::testing {
namespace {

// ---- the shared-manager loader ----

class SharedManagersTest : public MenuSceneTest {
  protected:
    void SetUp() override {
        engine::InstallAds(harness.world());
        services::Install(harness.world());
        MenuSceneTest::SetUp();
    }
    size_t Count(const engine::TypeInfo& type) { return harness.world().FindObjectsOfType(type, true).size(); }
    // Goes over the transforms and not over one component type, so an object is counted by its tag
    // whatever else it carries.
    size_t Tagged(const std::string& tag) {
        size_t n = 0;
        for (engine::Component* c : harness.world().FindObjectsOfType(engine::Transform::StaticType(), true))
            if (c->gameObject()->tag() == tag) ++n;
        return n;
    }
    // Looks at tags and at components, so a second tagged object fails here even if it has no
    // manager on it, and so does a second manager on an untagged object.
    void ExpectOneOfEach() {
        EXPECT_EQ(Tagged("sound"), 1u);
        EXPECT_EQ(Tagged("score"), 1u);
        EXPECT_EQ(Count(LudoSoundsManager::StaticType()), 1u);
        EXPECT_EQ(Count(LudoScoreManager::StaticType()), 1u);
        EXPECT_EQ(Count(services::AdsAll::StaticType()), 1u);
    }
};

TEST_F(SharedManagersTest, MenuOpenedFirstMakesEachManagerOnce) {
    OpenMenu();
    ExpectOneOfEach();
    EXPECT_EQ(Count(FirebaseManager::StaticType()), 1u);
    EXPECT_EQ(Count(CrossPromotionUtility::StaticType()), 1u);
    EXPECT_NE(LudoSoundsManager::instance.Get(), nullptr);
    EXPECT_NE(services::AdsAll::Instance.Get(), nullptr);
    // The promotion panel the loader made is the one the menu opens.
    menu->OpenMoreGames();
    // Checks activeInHierarchy, so the panel must sit under active parents as well as be switched
    // on itself.
    EXPECT_TRUE(CrossPromotionUtility::instance.Get()->crossPromoPanel.Get()->activeInHierarchy());
}

TEST_F(SharedManagersTest, ScenesLoadedAgainKeepTheFirstManagersAndMakeNoSecond) {
    OpenMenu();
    LudoSoundsManager* sounds = LudoSoundsManager::instance.Get();
    LudoScoreManager* score = LudoScoreManager::instance.Get();
    services::AdsAll* ads = services::AdsAll::Instance.Get();
    // Each scene comes round twice while the managers already exist. The pointers taken before the
    // loop are compared as well as the counts, because a manager replaced by a new one would still
    // count as one.
    for (const char* scene : {"MAIN", "MENU", "MAIN", "MENU"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(harness.LoadScene(scene));
        harness.Step();
        ExpectOneOfEach();
        EXPECT_EQ(LudoSoundsManager::instance.Get(), sounds);
        EXPECT_EQ(LudoScoreManager::instance.Get(), score);
        EXPECT_EQ(services::AdsAll::Instance.Get(), ads);
    }
    // The remote configuration and its panel belong to the menu scene, made anew with it.
    EXPECT_EQ(Count(FirebaseManager::StaticType()), 1u);
    EXPECT_EQ(Count(CrossPromotionUtility::StaticType()), 1u);
}

TEST_F(SharedManagersTest, TheHubsKeptServiceObjectIsFoundAndNotMadeAgain) {
    // The hub's service object, kept from the logo scene.
    engine::World& world = harness.world();
    // The object is made and kept before the menu opens, so it is already in the world when the
    // loader runs.
    engine::GameObject* hub = world.CreateObject("Services");
    hub->AddComponent<services::AdsAll>();
    world.KeepAcrossScenes(hub);
    OpenMenu();
    ExpectOneOfEach();
    EXPECT_EQ(services::AdsAll::Instance.Get()->gameObject(), hub);
    // The log tells the two cases apart: the ad service was found and the sound manager was made,
    // so the loader decides for each manager separately.
    EXPECT_FALSE(harness.Logged("made the ad service"));
    EXPECT_TRUE(harness.Logged("made the sound manager"));
}

TEST_F(SharedManagersTest, ALoaderWithoutTemplatesMakesNothing) {
    // The loader component has no fields set, so it has nothing to copy. The load must still
    // succeed and leave the world without managers.
    harness.AddScene("Bare", R"({"objects": [{"id": 1, "name": "Loader",
        "components": [{"type": "SingletonPersistanceClass"}]}]})");
    ASSERT_TRUE(harness.LoadScene("Bare"));
    harness.Step();
    EXPECT_EQ(Tagged("sound"), 0u);
    EXPECT_EQ(Count(services::AdsAll::StaticType()), 0u);
    EXPECT_EQ(Count(FirebaseManager::StaticType()), 0u);
}

// ---- the tap coin shower ----

class CoinAnimTest : public MenuSceneTest {
  protected:
    void SetUp() override {
        MenuSceneTest::SetUp();
        // The template coin is inactive and stands outside the shower, so it does not add to the
        // child count. The flight goes from (270, 480) to (100, 900).
        harness.AddScene("Coins", R"({"objects": [
            {"id": 1, "name": "Coin", "active": false},
            {"id": 2, "name": "Shower", "transform": {"position": [270, 480, 0]},
             "components": [{"type": "CoinAnim", "fields": {"coinTemplate": {"ref": 1}, "endSpot": {"ref": 3}}}]},
            {"id": 3, "name": "End", "transform": {"position": [100, 900, 0]}}]})");
        ASSERT_TRUE(harness.LoadScene("Coins"));
        harness.Step();
        shower = harness.world().Find("Shower")->transform();
    }
    // Counts the shower's children, so a coin has to be parented there when made and has to leave
    // the parent when it vanishes.
    int Coins() { return shower->childCount(); }
    engine::Transform* shower = nullptr;
};

TEST_F(CoinAnimTest, EachTouchOrMousePressShowersThirteenCoinsThatFlyToTheEnd) {
    harness.TouchDown(0, 10, 10);
    harness.Step();
    EXPECT_EQ(Coins(), 13) << "a touch presses the primary button";
    // Each coin starts within 60 units of the shower's centre. Squared distances are compared,
    // which needs no root, and the small addition allows for float rounding.
    for (int i = 0; i < Coins(); ++i) {
        const engine::Vector3 p = shower->GetChild(i)->position();
        EXPECT_LE((p.x - 270) * (p.x - 270) + (p.y - 480) * (p.y - 480), 60.0f * 60.0f + 1e-3f);
    }
    harness.Step(5);  // a held finger is one press
    EXPECT_EQ(Coins(), 13);
    harness.TouchUp(0, 10, 10);
    harness.Step();
    // The finger goes up before the mouse goes down, because a touch also holds the primary button
    // and the mouse press has to count as a new one. The first 13 coins are still flying, so the
    // total is 26.
    harness.world().input().Queue({engine::RawInputEvent::Kind::MouseDown, 0, {10, 10}});
    harness.Step();
    EXPECT_EQ(Coins(), 26);
    harness.world().input().Queue({engine::RawInputEvent::Kind::MouseUp, 0, {10, 10}});
    // The primary release and the press of button 1 arrive in the same step; a shower started by
    // either would push the count past 26.
    harness.world().input().Queue({engine::RawInputEvent::Kind::MouseDown, 1, {10, 10}});
    harness.Step();
    EXPECT_EQ(Coins(), 26) << "only the primary button";
    // After 0.9 seconds a coin still exists and is within 20 units of the end's x of 100. Another
    // 0.3 seconds must be enough for both showers to be gone.
    harness.StepSeconds(0.9f);
    EXPECT_NEAR(shower->GetChild(0)->position().x, 100, 20);
    harness.StepSeconds(0.3f);
    EXPECT_EQ(Coins(), 0) << "each coin vanishes on arrival";
}

// ---- the path hop ----

class PathHopTest : public MenuSceneTest {
  protected:
    void SetUp() override {
        MenuSceneTest::SetUp();
        engine::InstallAnim(harness.world());
        harness.AddScene("Hop", R"({"objects": [
            {"id": 1, "name": "Board", "children": [{"id": 2, "name": "Token"}]},
            {"id": 3, "name": "Hopper", "components": [{"type": "AIUtilities"}]}]})");
        ASSERT_TRUE(harness.LoadScene("Hop"));
        harness.Step();
        token = harness.world().Find("Board/Token")->transform();
        hopper = harness.world().Find("Hopper")->GetComponent<AIUtilities>();
    }
    engine::Transform* token = nullptr;
    AIUtilities* hopper = nullptr;
};

TEST_F(PathHopTest, TheTokenHopsAlongSeatZerosPathWhileTheHopperPops) {
    // MoveAndScale runs as a task on the hopper and moves on only as the harness steps. The two
    // effects fall on different objects: the token changes position, the hopper changes scale.
    engine::StartTask(hopper, hopper->MoveAndScale(3, token));
    // The pop is sampled twice within the first hop: near 1.2 at 0.25 seconds, and down to 0.8 at
    // 0.55 seconds, when the token has already reached its square.
    harness.StepSeconds(0.25f);
    EXPECT_NEAR(hopper->transform()->localScale().x, 1.2f, 0.05f);
    EXPECT_NEAR(hopper->transform()->localScale().y, 1.2f, 0.05f);
    harness.StepSeconds(0.3f);
    // First square of seat 0: cell (-1, -6).
    EXPECT_NEAR(token->localPosition().x, -0.35f, 1e-3f);
    // A cell is 0.35 units wide in the board's local space, so cell (-1, -6) lies at (-0.35,
    // -2.1).
    EXPECT_NEAR(token->localPosition().y, -2.1f, 1e-3f);
    EXPECT_NEAR(hopper->transform()->localScale().x, 0.8f, 0.01f);
    harness.StepSeconds(1.6f);
    // Third square: cell (-1, -4); no fourth hop.
    EXPECT_NEAR(token->localPosition().y, -1.4f, 1e-3f);
    // One more second is longer than a hop of 0.7 seconds, so a fourth hop would show as a changed
    // y.
    harness.StepSeconds(1.0f);
    EXPECT_NEAR(token->localPosition().y, -1.4f, 1e-3f);
}

TEST_F(PathHopTest, HopCountsOutsideThePathAreBroughtIntoIt) {
    // A negative count means no hop at all: the token keeps its starting x of 0, where a first hop
    // would have put it at -0.35.
    engine::StartTask(hopper, hopper->MoveAndScale(-4, token));
    harness.StepSeconds(1.0f);
    EXPECT_EQ(token->localPosition().x, 0.0f);
    engine::StartTask(hopper, hopper->MoveAndScale(500, token));
    // The larger step keeps the long run short. The time allowed is 57 hops of 0.7 seconds plus
    // one second, 40.9 seconds in all.
    harness.dt = 0.1f;
    harness.StepSeconds(57 * 0.7f + 1.0f);
    // Home, the last square of seat 0's column: cell (0, -1).
    EXPECT_NEAR(token->localPosition().x, 0.0f, 1e-3f);
    EXPECT_NEAR(token->localPosition().y, -0.35f, 1e-3f);
}

// ---- the screen scaler ----

TEST(ScreenAdaptionScale, ShrinksOnlyScreensNarrowerThanTheDesign) {
    // The expected scale is the screen's width over height divided by the design's 480 / 854,
    // capped at 1 and multiplied by the parent's x scale. For 1080 x 2340 that is 0.4615 / 0.5621
    // = 0.8212, and a parent scale of 0.5 halves it to 0.4106.
    struct Case {
        int w, h;
        float parentX, scale;
    } cases[] = {
        {480, 854, 1.0f, 1.0f},       // the design screen
        {540, 960, 1.0f, 1.0f},       // a touch wider: capped at 1
        {1080, 2340, 1.0f, 0.8212f},  // a tall phone
        {1536, 2048, 1.0f, 1.0f},     // a tablet
        {1080, 2340, 0.5f, 0.4106f},  // the parent's own x scale counts
        {0, 960, 0.7f, 0.7f},         // no screen: the scale stays
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ScreenAdaption::ScaleFor(c.w, c.h, c.parentX), c.scale, 1e-3f) << c.w << "x" << c.h;
}

TEST_F(MenuSceneTest, TheGameScreensBoardAndSeatsShrinkTogetherOnATallScreen) {
    // The size is set before the scene loads, so the scalers meet the tall screen from their first
    // step.
    harness.world().input().screen.width = 1080;
    harness.world().input().screen.height = 2340;
    ASSERT_TRUE(harness.LoadScene("MAIN"));
    harness.Step();
    const float board = Find("Canvas/Board")->transform()->localScale().x;
    EXPECT_NEAR(board, 0.8212f, 1e-3f);
    // Exact equality is meant here: x and y take the same factor, so the board stays square, and
    // the seats take that factor too, so they keep their place beside it.
    EXPECT_EQ(Find("Canvas/Board")->transform()->localScale().y, board);
    EXPECT_EQ(Find("Canvas/FourSeats")->transform()->localScale().x, board);
}

}  // namespace
}  // namespace ludo::testing
