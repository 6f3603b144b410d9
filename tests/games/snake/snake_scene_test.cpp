// The snake's scene on the headless engine: the lifecycle, the continue
// rules, and whole games played by a seeded bot that steers at random,
// with every ball either in its pool or in the snake at all times.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "engine/all/install_all.h"
#include "engine/core/transform.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/harness.h"
#include "framework/ads/ads_manager.h"
#include "games/snake/body/ball.h"
#include "games/snake/body/ball_manager.h"
#include "games/snake/body/ball_snake.h"
#include "games/snake/install.h"
#include "games/snake/level/spawn_item.h"
#include "games/snake/lifecycle/game.h"
#include "games/snake/lifecycle/game_screen_button.h"
#include "games/snake/score/continue_manager.h"
#include "games/snake/score/score_manager.h"
#include "services/hooks/race_reward_selector.h"
#include "services/install.h"

namespace snake {
namespace {

// Joins the path onto PA_SOURCE_DIR, a macro set by the build, so the result does not depend on
// the working directory. A file that cannot be opened yields an empty string and no error here.
std::string ReadContent(const std::string& path) {
    std::ifstream in(std::string(PA_SOURCE_DIR) + "/content/" + path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Fixture that gives each test its own world with the real game scene loaded and two frames
// already run, so a test body starts on the cover with a full snake. The checks in the constructor
// are EXPECT because gtest's fatal ASSERT macros return from the function and cannot be used in a
// constructor.
class SnakeScene : public ::testing::Test {
  protected:
    SnakeScene() {
        engine::InstallEngineModules(h.world());
        services::Install(h.world());
        Install();
        h.AddScene("scene_Corrilo", ReadContent("scenes/scene_Corrilo.json"));
        h.AddScene("LoadingBackMM", R"({"objects": [{"id": 1, "name": "Loading"}]})");
        EXPECT_TRUE(h.LoadScene("scene_Corrilo"));
        h.Step(2);
    }

    // These shortcuts look the singleton up on each call and dereference it unchecked. Keep no
    // reference across a restart, and test Instance() for null first where a scene may be
    // reloading, as the bot does.
    Game& G() { return *Game::Instance(); }
    BallSnake& S() { return *BallSnake::Instance(); }
    ContinueManager& C() { return *ContinueManager::Instance(); }

    // A free continue: the scene without its ad-placement manager.
    void WithoutAdPlacement() {
        // The null check makes a repeated call harmless; the bot relies on that, calling this
        // before its loop and again at each cover.
        if (UniAds::AdsManager* ads = UniAds::AdsManager::Instance()) engine::DestroyImmediate(ads);
    }

    // Fires the button directly instead of going through the harness's touch input, then runs one
    // frame.
    void Touch() {
        GameScreenButton::instance->TriggerDown();
        h.Step();
    }

    void LoseEveryBall() {
        // Hits whichever ball is the main one at that moment, so the loop ends when the snake has
        // none left. The limit of 200 keeps a ball that survives its hits from hanging the test.
        for (int guard = 0; guard < 200 && S().MainBall(); ++guard) S().MainBall()->Hit(nullptr);
        h.Step();
    }

    // Every copy of the ball template is in its pool (inactive) or listed
    // once in the snake (active); none is lost or left unmanaged.
    void ExpectEveryBallManaged() {
        // Takes the snake's list first, then walks every Ball in the world, with inactive ones
        // included because pooled balls are inactive, and compares each ball's pool state with its
        // place in the list.
        std::vector<const Ball*> listed;
        for (auto& b : S().balls) {
            // A fatal failure returns only from this helper; the calling test carries on.
            ASSERT_TRUE(b);
            listed.push_back(b.Get());
        }
        for (engine::Component* c : h.world().FindObjectsOfType(Ball::StaticType(), true)) {
            auto* ball = static_cast<Ball*>(c);
            // All three conditions are needed: a pooled copy may also report itself destroyed, but
            // it has a pool, and must go on to the checks below.
            if (!ball->CanDestroy() && ball->PoolInstanceIsDestroyed() && !ball->Pool()) continue;  // the template
            // Counting instead of searching also catches a ball listed twice, which gives 2 where
            // 1 is expected.
            long n = std::count(listed.begin(), listed.end(), ball);
            if (ball->PoolInstanceIsDestroyed()) {
                EXPECT_EQ(n, 0) << "a pooled ball is still listed";
                EXPECT_FALSE(ball->gameObject()->activeSelf()) << "a pooled ball is still shown";
            } else {
                EXPECT_EQ(n, 1) << "a ball out of its pool is not in the snake";
                EXPECT_TRUE(ball->gameObject()->activeInHierarchy());
            }
        }
    }

    // As a member it is constructed before the constructor body that uses it, although it is
    // declared last.
    engine::testing::Harness h{7};
};

TEST_F(SnakeScene, ATouchStartsThePlayAndLaterTouchesOnlyReport) {
    EXPECT_EQ(G().State(), EGameState::Cover);
    EXPECT_EQ(S().BallCount(), 5);
    int downs = 0;
    // The event is static and the handler captures a local by reference, so it must be removed
    // before the test returns. The same holds for the onGameOverConfirmed handlers in the tests
    // below.
    int token = GameScreenButton::onDown.Add([&] { ++downs; });
    Touch();
    EXPECT_EQ(G().State(), EGameState::Play);
    Touch();
    EXPECT_EQ(G().State(), EGameState::Play);
    EXPECT_EQ(downs, 2);
    GameScreenButton::onDown.Remove(token);
    float y0 = S().MainBall()->transform()->position().y;
    h.StepSeconds(1);
    EXPECT_GT(S().MainBall()->transform()->position().y, y0 + 2);  // it climbs
}

TEST_F(SnakeScene, LosingTheLastBallEndsThePlayWhereItDied) {
    Touch();
    h.StepSeconds(0.5f);
    engine::Vector3 last;
    // Four hits take the snake from five balls to one. The last position has to be read now, since
    // after the fifth hit there is no main ball to ask.
    for (int i = 0; i < 4; ++i) S().MainBall()->Hit(nullptr);
    last = S().MainBall()->transform()->position();
    S().MainBall()->Hit(nullptr);
    // Checked before any frame is stepped: the game over happens inside the Hit call itself.
    EXPECT_EQ(G().State(), EGameState::GameOver);
    EXPECT_EQ(S().BallCount(), 0);
    EXPECT_FLOAT_EQ(S().deathPosition.y, last.y);
    EXPECT_EQ(BallManager::Instance()->MainBall(), nullptr);
    h.Step();
    ExpectEveryBallManaged();
}

TEST_F(SnakeScene, AFreeContinueAsksForNoVideoAndARepeatedRewardDoesNothing) {
    WithoutAdPlacement();
    Touch();
    h.StepSeconds(0.3f);
    LoseEveryBall();
    ASSERT_TRUE(C().continueCountdownInProgress);
    // A marker value: if it is still 7 after the continue, nothing has written a video request
    // over it.
    services::RaceRewardSelector::_indexVideoReward = 7;
    h.ClearLogs();
    C().AskForContinue();
    EXPECT_EQ(services::RaceRewardSelector::_indexVideoReward, 7);  // no video was requested
    EXPECT_EQ(G().State(), EGameState::Play);
    EXPECT_EQ(S().BallCount(), 5);
    EXPECT_EQ(C().continueUsedThisPlay, 1);
    // Comparing addresses in order shows that the second Continue neither respawns nor reorders
    // the balls, which a comparison of counts alone would miss.
    std::vector<const Ball*> before;
    for (auto& b : S().balls) before.push_back(b.Get());
    C().Continue();  // a late or duplicate reward
    EXPECT_EQ(C().continueUsedThisPlay, 1);
    std::vector<const Ball*> after;
    for (auto& b : S().balls) after.push_back(b.Get());
    EXPECT_EQ(before, after);
    h.Step();
    ExpectEveryBallManaged();
}

TEST_F(SnakeScene, ASecondGameOverInAPlayIsConfirmedAtOnce) {
    WithoutAdPlacement();
    int confirmed = 0;
    int token = ContinueManager::onGameOverConfirmed.Add([&] { ++confirmed; });
    Touch();
    LoseEveryBall();
    C().AskForContinue();
    // The one continue of this play is spent, so this loss opens no countdown. The count of 1
    // below also shows that the first loss, which was continued, never confirmed.
    LoseEveryBall();
    EXPECT_FALSE(C().continueCountdownInProgress);
    EXPECT_EQ(confirmed, 1);
    ContinueManager::onGameOverConfirmed.Remove(token);
}

TEST_F(SnakeScene, ACountdownLeftAloneConfirmsTheGameOver) {
    WithoutAdPlacement();
    int confirmed = 0;
    int token = ContinueManager::onGameOverConfirmed.Add([&] { ++confirmed; });
    Touch();
    LoseEveryBall();
    // The two waits bracket the end of the countdown: still open after 4.9 s, confirmed by about
    // 5.1 s.
    h.StepSeconds(4.9f);
    EXPECT_EQ(confirmed, 0);
    h.StepSeconds(0.2f);
    EXPECT_EQ(confirmed, 1);
    C().AskForContinue();  // too late: nothing
    EXPECT_EQ(G().State(), EGameState::GameOver);
    ContinueManager::onGameOverConfirmed.Remove(token);
}

// Keeps the ad manager in the scene, unlike the tests that call WithoutAdPlacement, so a continue
// would depend on a video.
TEST_F(SnakeScene, WithoutAVideoTheGameOverIsConfirmedAtOnce) {
    int confirmed = 0;
    int token = ContinueManager::onGameOverConfirmed.Add([&] { ++confirmed; });
    Touch();
    LoseEveryBall();
    EXPECT_FALSE(C().continueCountdownInProgress);
    EXPECT_EQ(confirmed, 1);
    ContinueManager::onGameOverConfirmed.Remove(token);
}

TEST_F(SnakeScene, ARestartWaitsHalfASecondAfterTheGameOver) {
    Touch();
    LoseEveryBall();
    // Only the single frame stepped by LoseEveryBall has passed since the game over.
    Touch();
    EXPECT_EQ(G().State(), EGameState::GameOver);  // too soon: only reported
    h.StepSeconds(0.5f);
    GameScreenButton::instance->TriggerDown();
    h.Step(2);
    // The restart replaces the scene, so the instances are fetched again and checked for null
    // before use.
    ASSERT_NE(Game::Instance(), nullptr);
    EXPECT_EQ(Game::Instance()->State(), EGameState::Cover);  // a fresh scene
    EXPECT_EQ(BallSnake::Instance()->BallCount(), 5);
}

TEST_F(SnakeScene, AfterAContinueTheNextGameOverGuardsTheRestartAgain) {
    WithoutAdPlacement();
    Touch();
    LoseEveryBall();
    // Long enough for the first game over's restart guard to run out. If the guard still counted
    // from there, about 1.5 s would have passed at the second loss and CanRestart would be true.
    h.StepSeconds(1);
    C().AskForContinue();
    ASSERT_EQ(G().State(), EGameState::Play);
    h.StepSeconds(0.5f);
    LoseEveryBall();
    EXPECT_FALSE(G().CanRestart());  // the guard starts again at this game over
    Touch();
    EXPECT_EQ(G().State(), EGameState::GameOver);
    h.StepSeconds(0.5f);
    EXPECT_TRUE(G().CanRestart());
}

TEST_F(SnakeScene, TheBestScoreFollowsTheScore) {
    // With a stored best of 1, a score of 1 only equals it and does not count as beaten; a score
    // of 2 passes it and becomes the new best.
    engine::Prefs::SetInt(ScoreManager::bestScore_saveKey, 1);
    Touch();
    ScoreManager::Instance()->AddScore(1);
    EXPECT_FALSE(ScoreManager::Instance()->HighScoreBeaten());
    ScoreManager::Instance()->AddScore(1);
    EXPECT_TRUE(ScoreManager::Instance()->HighScoreBeaten());
    EXPECT_EQ(ScoreManager::BestScore(), 2);
}

// Whole games: the bot drags at random until the game is over, continues
// once, plays to the end again, restarts and plays a second game.
TEST_F(SnakeScene, ASeededBotPlaysWholeGamesWithEveryBallManaged) {
    // The fixed seed repeats the run with one standard library. Another may steer differently,
    // because the standard does not fix the algorithm of uniform_real_distribution.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> x(60, 480);
    WithoutAdPlacement();
    int gamesOver = 0, restarts = 0, continues = 0;
    bool touching = false;
    float fingerX = 270;
    // The first condition is only a cap on iterations, not on frames, since some branches step
    // several. The normal way out is the second restart.
    for (int frame = 0; frame < 60 * 400 && restarts < 2; ++frame) {
        Game* g = Game::Instance();
        if (!g) {
            h.Step();
            continue;
        }
        if (g->State() == EGameState::Cover) {
            // The earlier call reached only the first scene; a restart loads a new one, which
            // needs the same treatment before play begins.
            WithoutAdPlacement();
            Touch();
            continue;
        }
        if (g->IsGameOver()) {
            // The flag mirrors whether finger 0 is down, which keeps each TouchDown paired with a
            // TouchUp and starts the next play with no finger held.
            if (touching) {
                h.TouchUp(0, fingerX, 300);
                touching = false;
            }
            ++gamesOver;
            h.Step();
            ExpectEveryBallManaged();
            // A running countdown means this play's continue is still available; without one, this
            // is the final game over and the bot restarts.
            if (ContinueManager::Instance()->continueCountdownInProgress) {
                ContinueManager::Instance()->AskForContinue();
                ++continues;
                h.Step();
                ExpectEveryBallManaged();
            } else {
                // Outlasts the half-second restart guard; an earlier touch would only be reported.
                h.StepSeconds(0.6f);
                GameScreenButton::instance->TriggerDown();
                ++restarts;
                h.Step(2);
            }
            continue;
        }
        if (frame % 20 == 0) {
            if (touching) h.TouchUp(0, fingerX, 300);
            fingerX = x(rng);
            h.TouchDown(0, fingerX, 300);
            touching = true;
        } else if (touching) {
            // Draws lie between 60 and 480 with their middle at 270, so each frame drifts the
            // finger by at most 10.5 either way: from 475 a draw of 480 gives 485.5.
            fingerX = std::clamp(fingerX + (x(rng) - 270) * 0.05f, 0.0f, 539.0f);
            h.TouchMove(0, fingerX, 300);
        }
        h.Step();
        if (frame % 30 == 0) ExpectEveryBallManaged();
    }
    RecordProperty("gamesOver", gamesOver);
    std::printf("bot: %d games over, %d continues, %d restarts, best %d\n", gamesOver, continues, restarts,
                ScoreManager::BestScore());
    // Two full games with one continue each make two continues, four game overs and two restarts.
    EXPECT_EQ(restarts, 2);
    EXPECT_GE(continues, 2);
    EXPECT_GE(gamesOver, 4);
}

}  // namespace
}  // namespace snake
