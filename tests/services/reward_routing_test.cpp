/*
 * Checks that the reward for a watched video reaches the game picked by MainAll::_indexGame, and
 * what happens when that game is absent, destroyed or no longer registered. A table pairs an index
 * with a function that spawns the game and returns a check of its payout; two tests walk this
 * table, once with the game live and once without it. For each case they build a fresh AdsWorld,
 * register the component types, boot, set the static index and selector, and only then grant the
 * reward through AdsAll::Instance. The remaining tests cover the maze's fallback search, indices
 * that pay nothing, and videos closed without a reward.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ads_test_world.h"
#include "engine/core/type_builder.h"
#include "engine/prefs/prefs.h"
#include "games/blocklight/pelod_game_manager.h"
#include "games/maze/install.h"
#include "games/maze/player_account.h"
#include "games/maze/world_manager.h"
#include "games/race/game_manager.h"
#include "framework/ads/ads_manager.h"
#include "games/race/install.h"
#include "games/snake/install.h"
#include "games/snake/lifecycle/game.h"
#include "games/snake/score/continue_manager.h"
#include "services/ads/ads_all.h"
#include "services/hooks/game_hooks.h"
#include "services/hooks/race_reward_selector.h"
#include "services/hub/main_all.h"

namespace services {
namespace {

using testing::AdsWorld;

// The colour-lines game registers for its undo refill the same way.
class UndoRefill : public engine::Component, public LinesUndoHook {
    PA_TYPE(UndoRefill, engine::Component)
  public:
    int refills = 0;
    void AddUndoForVideo() override { ++refills; }
    // Registration follows the object's life: Awake fills the lines slot and OnDestroy empties it,
    // so a later world does not reach a dead component.
    void Awake() override { GameHooks::lines().Register(this, this); }
    void OnDestroy() override { GameHooks::lines().Unregister(this); }
};
PA_DEFINE_TYPE(UndoRefill, "UndoRefill", "services.UndoRefill") {}

void InstallGames() {
    blocklight::Install();
    maze::Install();
    snake::Install();
    race::Install();
    // The test's own component needs registering like the games' types, because the cases for
    // indices 4 and 5 add it through Spawn.
    engine::RegisterType<UndoRefill>();
}

// Returns the raw component pointer, which the checks capture. It is valid only while the object
// lives, so a check has to run before its AdsWorld goes out of scope.
template <typename T>
T* Spawn(AdsWorld& w, const char* name) {
    return w.world().CreateObject(name)->AddComponent<T>();
}

struct RouteCase {
    const char* name;
    int index;
    int selector;                                             // the race's reward selector
    std::function<std::function<bool()>(AdsWorld&)> present;  // spawns the game; gives the check
    // Null means that no log line is counted for the case; the other checks of the absent-game
    // test still apply.
    const char* absentLog;                                    // the one line an absent game writes
};

// Index 0 appears twice because the race has two rewards: selector 1 pays 100 gold, selector 0
// replays the level.
std::vector<RouteCase> Cases() {
    return {
        {"race gold", 0, 1,
         [](AdsWorld& w) {
             Spawn<race::GameManager>(w, "Race");
             // The fallback of 0 makes a missing key read as unpaid, so the check is false before
             // the grant.
             return [] { return engine::Prefs::GetInt("GoldCount", 0) == 100; };
         },
         "no live race"},
        {"race replay", 0, 0,
         [](AdsWorld& w) {
             Spawn<race::GameManager>(w, "Race");
             return [&w] {
                 // The replay must leave the gold alone, so a routing that ran both race rewards
                 // would fail here.
                 return w.harness().Logged("video reward, level replay") &&
                        engine::Prefs::GetInt("GoldCount", 0) == 0;
             };
         },
         "no live race"},
        {"puzzle revive", 1, 0,
         [](AdsWorld& w) {
             Spawn<blocklight::PelodGameManager>(w, "Puzzle");
             return [&w] { return w.harness().Logged("PelodGameManager: revive player"); };
         },
         "no live block-lighting puzzle"},
        {"maze win", 2, 0,
         [](AdsWorld& w) {
             auto* maze = Spawn<maze::WorldManager>(w, "World");
             // Both effects are needed: the win flag on the manager and the player's current level
             // standing at 1.
             return [maze] { return maze->IsGameWin && maze::PlayerAccount::GetOrCreateInstance()->CurrentLevel->Value() == 1; };
         },
         "Not found instance of SINGLETON object!!!"},
        {"snake continue", 3, 0,
         [](AdsWorld& w) {
             // A play that is over, with the player waiting for the video.
             auto* g = Spawn<snake::Game>(w, "Game");
             Spawn<UniAds::AdsManager>(w, "Ads");
             auto* c = Spawn<snake::ContinueManager>(w, "Continue");
             g->LoadGame();
             g->GameStart();
             g->GameOver();
             // The flag is set by hand, so the case does not depend on the countdown having
             // started by itself.
             c->continueCountdownInProgress = true;
             c->AskForContinue();
             return [c] { return c->continueUsedThisPlay == 1; };
         },
         "no live snake game"},
        {"lines undo", 5, 0,
         [](AdsWorld& w) {
             auto* g = Spawn<UndoRefill>(w, "Lines");
             return [g] { return g->refills == 1; };
         },
         "no live colour-lines game"},
        // Colour lines reached from the solitaire's home button keeps index 4.
        {"lines from solitaire", 4, 0,
         [](AdsWorld& w) {
             auto* g = Spawn<UndoRefill>(w, "Lines");
             return [g] { return g->refills == 1; };
         },
         nullptr},
    };
}

// Reports a rewarded video, then runs one step so that work left for the next frame is done before
// the checks.
void GrantReward(AdsWorld& w) {
    AdsAll::Instance->ReWardVideo();
    w.Step();
}

TEST(RewardRouting, EachIndexPaysItsLiveGame) {
    for (const auto& c : Cases()) {
        SCOPED_TRACE(c.name);
        AdsWorld w;
        InstallGames();
        w.Boot();
        // Both statics outlive the AdsWorld, so they are set again for each case, and after Boot
        // so that nothing done there can override them.
        MainAll::_indexGame = c.index;
        RaceRewardSelector::_indexVideoReward = c.selector;
        auto paid = c.present(w);
        w.Step();
        // Must be false before the grant; otherwise a game that meets its check merely by being
        // spawned would pass.
        EXPECT_FALSE(paid());
        GrantReward(w);
        EXPECT_TRUE(paid());
        EXPECT_EQ(MainAll::_indexGame, c.index);  // the routing never writes the index
    }
}

TEST(RewardRouting, AnAbsentGameLogsOneLineAndNothingHappens) {
    for (const auto& c : Cases()) {
        SCOPED_TRACE(c.name);
        AdsWorld w;
        InstallGames();
        w.Boot();
        MainAll::_indexGame = c.index;
        RaceRewardSelector::_indexVideoReward = c.selector;
        // Drops what booting logged, so the count of one covers the grant alone.
        w.harness().ClearLogs();
        GrantReward(w);
        if (c.absentLog) {
            EXPECT_EQ(w.harness().LogCount(c.absentLog), 1);
        }
        // Checked for each case, not just the race ones, so gold paid for another game's index
        // would show.
        EXPECT_EQ(engine::Prefs::GetInt("GoldCount", 0), 0);
        // Looking the puzzle up never creates one.
        EXPECT_EQ(w.world().FindObjectOfType(blocklight::PelodGameManager::StaticType(), true),
                  nullptr);
    }
}

TEST(RewardRouting, AGameGoneSinceItRegisteredIsAbsent) {
    AdsWorld w;
    InstallGames();
    w.Boot();
    auto* c = Spawn<snake::ContinueManager>(w, "Continue");
    w.world().Destroy(c->gameObject());
    // The step lets the destruction finish; the grant must then log the same line as for a game
    // that was never there.
    w.Step();
    MainAll::_indexGame = 3;
    w.harness().ClearLogs();
    GrantReward(w);
    EXPECT_EQ(w.harness().LogCount("no live snake game"), 1);
}

TEST(RewardRouting, AnUnregisteredMazeManagerIsFoundByASceneSearch) {
    AdsWorld w;
    InstallGames();
    w.Boot();
    auto* live = Spawn<maze::WorldManager>(w, "World");
    // The slot is empty while the manager still lives in the scene.
    GameHooks::maze().Unregister(live);
    w.Step();
    MainAll::_indexGame = 2;
    GrantReward(w);
    EXPECT_TRUE(live->IsGameWin);
    // The win alone would not tell how the manager was reached; this line shows that the search
    // found it.
    EXPECT_TRUE(w.harness().Logged("WorldManager found by a scene search"));
}

TEST(RewardRouting, IndicesWithoutARewardDoNothing) {
    // Index 4 belongs here because no lines game is spawned; with a live one, the table above
    // expects it to pay.
    for (int index : {4, 6, 13, 110, 111, 311, 411, 711, 811, 911, 2111}) {
        SCOPED_TRACE(index);
        AdsWorld w;
        InstallGames();
        w.Boot();
        MainAll::_indexGame = index;
        // Read before the grant, so the comparison below holds whether or not booting wrote the
        // key.
        std::string unlock = engine::Prefs::GetString("unlockMini", "none");
        w.harness().ClearLogs();
        GrantReward(w);
        // Both endings of a video are tried in the same world, the rewarded one and the one closed
        // early, and neither may leave a trace.
        AdsAll::Instance->ReWardVideoFail();
        w.Step();
        EXPECT_EQ(w.harness().LogCount("Ads:"), 0);
        EXPECT_EQ(engine::Prefs::GetString("unlockMini", "none"), unlock);
        EXPECT_EQ(w.Count("Unlock"), 0);
    }
}

TEST(RewardRouting, AVideoClosedWithoutRewardOpensThePuzzlesGameEndedPopupOnly) {
    AdsWorld w;
    InstallGames();
    w.Boot();
    Spawn<blocklight::PelodGameManager>(w, "Puzzle");
    auto* c = Spawn<snake::ContinueManager>(w, "Continue");
    // Both games stay live while the index moves from 1 to 3, so the single log line below shows
    // that only the puzzle reacted.
    for (int index : {1, 3}) {
        MainAll::_indexGame = index;
        AdsAll::Instance->ReWardVideoFail();
        w.Step();
    }
    EXPECT_EQ(w.harness().LogCount("PelodGameManager: game ended, won false"), 1);
    EXPECT_EQ(c->continueUsedThisPlay, 0);
}

}  // namespace
}  // namespace services
