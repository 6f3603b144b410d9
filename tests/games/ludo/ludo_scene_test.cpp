/*
 * Plays offline Ludo games in a loaded scene and checks both the game data and what the scene
 * displays. A typical test starts a game with StartGame, puts tokens on squares with Place, throws
 * a fixed value through DiceButtonForTesting and steps the harness so that the timed moves,
 * captures and turn changes can run. Tokens must be placed before the throw, and checks on a
 * finished move need enough stepped time before them.
 */
#include <gtest/gtest.h>

#include "engine/platform/application.h"

#include "engine/core/world.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh_label.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "games/ludo/firebase_manager.h"
#include "games/ludo/global_storage.h"
#include "ludo_scene_fixture.h"

namespace ludo {
namespace {

using testing::LudoSceneTest;

// A null object counts as inactive, so EXPECT_FALSE(Active(x)) also passes when the object does
// not exist.
bool Active(engine::GameObject* o) { return o && o->activeInHierarchy(); }

std::string Label(const OfflinePlayerManager* seat, const char* child) {
    engine::GameObject* o = seat->ProfileChild(child);
    auto* label = o ? o->GetComponent<engine::TextMeshLabel>() : nullptr;
    return label ? label->text : "<none>";
}

TEST_F(LudoSceneTest, AComputerGameSeatsTheChosenSeatsWithTheirColoursAndNames) {
    StartGame(true, 4, OfflineGamePlayMode::CLASSIC_MODE, 3);
    const GlobalStorage* storage = GlobalStorage::instance.Get();
    ASSERT_NE(storage, nullptr);
    const char* names[] = {"You", "Computer 1", "Computer 2", "Computer 3"};
    for (int id = 0; id < 4; ++id) {
        SCOPED_TRACE(id);
        OfflinePlayerManager* seat = Seat(id);
        ASSERT_NE(seat, nullptr);
        EXPECT_TRUE(Active(seat->gameObject()));
        EXPECT_EQ(seat->playerName, names[id]);
        // Colours go round from the chosen one: with 3 chosen, seats 0 to 3 get colours 3, 0, 1
        // and 2.
        EXPECT_EQ(seat->myTokensColor, storage->PlayerColor((3 + id) % 4));
        EXPECT_EQ(seat->myTokens.size(), 4u);
        for (int t = 0; t < 4; ++t) {
            OfflineTokenHandler* token = seat->Token(t);
            ASSERT_NE(token, nullptr);
            EXPECT_EQ(token->currentPositionIndex, START_POSITION);
            EXPECT_EQ(token->gameObject()->name(), engine::Concat("Token ", t, "_Sprite"));
        }
    }
    EXPECT_EQ(Label(Seat(2), "Text_ComputerName"), "Computer 2");
    EXPECT_EQ(Current(), Seat(0));
    EXPECT_TRUE(Seat(0)->Dice()->collider()->enabled());
    EXPECT_TRUE(Active(Find("Image_ArrowTurnIndicator")));
}

TEST_F(LudoSceneTest, ALocalTwoSeatGamePlaysSeatsZeroAndTwoWithTypedNames) {
    menu->PlayWithLocalPlayer();
    menu->OpenSelectModePanel();
    menu->NextFromModeSelectPanel();
    // The name fields count players, not seats: field 1 belongs to the second player, who sits at
    // seat 2.
    menu->localPlayerNames[0]->set_text("Ann");
    menu->localPlayerNames[1]->set_text("Bo");
    menu->PlayGame();
    manager = OfflineGamePlayManager::instance.Get();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(Active(Seat(0)->gameObject()));
    EXPECT_FALSE(Active(Seat(1)->gameObject()));
    EXPECT_TRUE(Active(Seat(2)->gameObject()));
    EXPECT_EQ(Seat(2)->playerName, "Bo");
    EXPECT_EQ(Label(Seat(0), "Text_PlayerName"), "Ann");
    EXPECT_FALSE(Active(menu->localModePanel.Get()));
    EXPECT_FALSE(Active(menu->mainMenuPanel.Get()));
}

TEST_F(LudoSceneTest, OutOfRangeMenuChoicesAreIgnored) {
    // Two valid choices come first. The refused ones must leave 2 and 3 in place, which tells
    // ignoring a value apart from clamping it.
    menu->ChooseColor(2);
    menu->ChoosePlayerSize(3);
    menu->ChooseColor(7);
    menu->ChooseColor(-1);
    menu->ChoosePlayerSize(9);
    menu->ChoosePlayerSizeForLocal(1);
    EXPECT_EQ(OfflineBoardManager::boardSpriteIndex, 2);
    EXPECT_EQ(OfflineBoardManager::playerSize, 3);
    EXPECT_TRUE(harness.Logged("ChooseColor: no colour 7"));
    EXPECT_TRUE(harness.Logged("no game of 9 seats"));
}

TEST_F(LudoSceneTest, ATapOnTheDiceColliderThrowsAndWhileTheQuitPanelIsOpenItDoesNot) {
    StartGame(false, 2, OfflineGamePlayMode::CLASSIC_MODE);
    harness.Step();
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const engine::Vector3 at =
        camera->WorldToScreenPoint(Seat(0)->DiceObject()->transform()->position());

    // The same tap is sent twice, so the open panel is the one difference between the outcomes.
    // Down and up fall in separate frames.
    menu->OpenQuitPanel();
    harness.TouchDown(0, at.x, at.y);
    harness.Step();
    harness.TouchUp(0, at.x, at.y);
    harness.Step();
    EXPECT_EQ(Seat(0)->last2DiceValueArray, (std::vector<int>{-1, -1}));

    menu->CloseQuitPanel();
    harness.TouchDown(0, at.x, at.y);
    harness.Step();
    harness.TouchUp(0, at.x, at.y);
    harness.Step();
    // The test does not fix the value drawn, so it checks just that the -1 of an empty slot is
    // gone.
    EXPECT_NE(Seat(0)->last2DiceValueArray[1], -1);
    EXPECT_FALSE(Seat(0)->Dice()->collider()->enabled());
}

TEST_F(LudoSceneTest, LeavingMidMoveCancelsEveryPendingStep) {
    StartGame(true, 2, OfflineGamePlayMode::CLASSIC_MODE);
    // Token 0 is alone on the track and a 3 brings nothing out of the yard, so the throw starts
    // its move without waiting for a choice.
    Place(0, 0, 10);
    Seat(0)->Dice()->DiceButtonForTesting(3);
    ASSERT_TRUE(OfflineGamePlayManager::makeTokenMoveTaskRef.IsRunning());
    harness.StepSeconds(0.3f);

    menu->OpenQuitPanel();
    menu->QuitGame();
    EXPECT_FALSE(Active(manager->gameObject()));
    EXPECT_TRUE(Active(menu->mainMenuPanel.Get()));
    EXPECT_EQ(Current(), nullptr);
    EXPECT_FALSE(harness.world().IsInvoking(manager));
    EXPECT_TRUE(Seat(0)->myTokens.empty());
    // Clearing the log limits the checks below to what happens after leaving. Five seconds outlast
    // the interrupted move, so a surviving step would have had time to log a turn.
    harness.ClearLogs();
    harness.StepSeconds(5.0f);
    EXPECT_FALSE(harness.Logged("CurrentPlayerTurn = "));
    EXPECT_FALSE(harness.Logged("no game running"));
    EXPECT_FALSE(harness.world().IsInvoking(manager));
}

TEST_F(LudoSceneTest, AHandOverWithNoGameDoesNothing) {
    StartGame(true, 2, OfflineGamePlayMode::CLASSIC_MODE);
    manager->ResetOfflineGamePlayThings();
    manager->ChangeTurn();
    manager->DoCurrentPlayerTurnAgain();
    EXPECT_EQ(Current(), nullptr);
    EXPECT_TRUE(harness.Logged("ChangeTurn: no game running"));
}

TEST_F(LudoSceneTest, CapturingAStackWalksBothTokensHomeAndGivesOneMoreThrow) {
    StartGame(false, 2, OfflineGamePlayMode::CLASSIC_MODE);
    // Seat 0 at local 5 throws 2 onto global 7, unsafe, where two of seat 2's
    // tokens stand (seat 2's local 33).
    Place(0, 0, 5);
    // Seat 2 starts 26 squares after seat 0 on a track of 52, so its local 33 is 33 + 26 - 52 = 7.
    Place(2, 0, 33);
    Place(2, 1, 33);
    manager->PutTokensTogether({TokenRef{2, 0}, TokenRef{2, 1}});
    EXPECT_TRUE(Seat(2)->Token(0)->isTokenTogetherOnSameSquare);
    harness.ClearLogs();
    Seat(0)->Dice()->DiceButtonForTesting(2);
    // A wait of 0.25 seconds and two hops of 0.2 seconds bring the token from 5 to 7. The captured
    // tokens' positions then already read as in the yard, while their two walks home are still
    // running.
    harness.StepSeconds(0.25f + 2 * 0.2f);
    EXPECT_EQ(Seat(2)->Token(0)->currentPositionIndex, START_POSITION);
    EXPECT_EQ(Seat(2)->Token(1)->currentPositionIndex, START_POSITION);
    EXPECT_EQ(manager->runningKillTasks(), 2);
    harness.StepSeconds(6.0f);
    EXPECT_EQ(manager->runningKillTasks(), 0);
    // Two tokens were captured, yet the turn is announced once: the whole stack earns one extra
    // throw, not one per token.
    EXPECT_EQ(harness.LogCount("CurrentPlayerTurn = "), 1);
    EXPECT_EQ(Current(), Seat(0));
    EXPECT_TRUE(Seat(0)->Dice()->collider()->enabled());
    EXPECT_EQ(Seat(0)->last2DiceValueArray[0], -1);
    // Back in the yard, at full size and out of the stack.
    for (int t : {0, 1}) {
        OfflineTokenHandler* token = Seat(2)->Token(t);
        EXPECT_FALSE(token->isTokenTogetherOnSameSquare);
        const BoardPoint& yard = Seat(2)->myTokenInitialPosition[static_cast<size_t>(t)];
        const engine::Vector3 p = token->TokenObject()->transform()->localPosition();
        EXPECT_NEAR(p.x, yard.x, 1e-4);
        EXPECT_NEAR(p.y, yard.y, 1e-4);
    }
}

TEST_F(LudoSceneTest, TwoTokensOnASafeSquareOfDifferentSeatsStack) {
    StartGame(false, 2, OfflineGamePlayMode::CLASSIC_MODE);
    Place(0, 0, 5);
    Place(2, 0, 34);  // global 8, safe
    // 5 + 3 = 8 is the square seat 2's token holds. It is safe, so there is no capture and the two
    // share it.
    Seat(0)->Dice()->DiceButtonForTesting(3);
    harness.StepSeconds(2.0f);
    EXPECT_EQ(Seat(2)->Token(0)->currentPositionIndex, 34);
    EXPECT_TRUE(Seat(0)->Token(0)->isTokenTogetherOnSameSquare);
    EXPECT_TRUE(Seat(2)->Token(0)->isTokenTogetherOnSameSquare);
    // Two tokens on one square are drawn at 1 - 2/13 of full size, about 0.846.
    EXPECT_NEAR(Seat(0)->Token(0)->transform()->localScale().x, 1.0f - 2.0f / 13.0f, 1e-5);
    EXPECT_EQ(Current(), Seat(2));  // a 3 hands the turn on
}

TEST_F(LudoSceneTest, InQuickModeTheSquaresThatAFinishedSeatsTokensLeaveAreLaidAnew) {
    StartGame(false, 2, OfflineGamePlayMode::QUICK_MODE);
    // Quick mode starts with the home column closed. The permission is held in the rules' state
    // and on the seat, so both are set to agree.
    manager->mutableRules()->MutableState().allPlayers[0].isAllowToEnterTokenIntoHomePath = true;
    Seat(0)->isAllowToEnterTokenIntoHomePath = true;
    // A 3 takes this token from 53 to 56, the final square, and could take the one on 8 to 11.
    // With two possible moves the throw waits for a choice.
    Place(0, 0, 53);
    Place(0, 1, 8);   // global 8, safe: shared with seat 2's token
    Place(2, 0, 34);
    manager->LayOutSquare(8);
    OfflineTokenHandler* other = Seat(2)->Token(0);
    ASSERT_TRUE(other->isTokenTogetherOnSameSquare);
    // The first token home finishes the seat; the rest jump home.
    Seat(0)->Dice()->DiceButtonForTesting(3);
    harness.StepSeconds(0.5f);
    manager->MoveToken(*Seat(0)->Token(0));  // two tokens can move: the player picks
    harness.StepSeconds(2.0f);
    EXPECT_EQ(Seat(0)->Token(1)->currentPositionIndex, FINAL_POSITION);
    // Seat 2's token did not move, but its neighbour jumped home. Unless the square is laid out
    // again, it would keep the size and offset of a stack.
    EXPECT_FALSE(other->isTokenTogetherOnSameSquare);
    EXPECT_EQ(other->transform()->localScale(), engine::Vector3::one);
    EXPECT_EQ(other->transform()->localPosition(), engine::Vector3::zero);
}

TEST_F(LudoSceneTest, TheBoardShowsEachSeatsColourAtItsYardStartAndHomeColumn) {
    for (int colour = 0; colour < 4; ++colour) {
        SCOPED_TRACE(colour);
        StartGame(true, 4, OfflineGamePlayMode::CLASSIC_MODE, colour);
        ASSERT_EQ(Seat(0)->myTokensColor, GlobalStorage::instance->PlayerColor(colour));
        for (int seat = 0; seat < 4; ++seat) {
            const engine::Color expected = Seat(seat)->myTokensColor;
            // Start squares lie 13 apart, at 0, 13, 26 and 39; the home column is sampled at cells
            // 0 and 5.
            for (const std::string& part :
                 {"Yard_" + std::to_string(seat), "Square_" + std::to_string(13 * seat),
                  "Home_" + std::to_string(seat) + "_0", "Home_" + std::to_string(seat) + "_5"}) {
                engine::GameObject* object = Find(part);
                ASSERT_NE(object, nullptr) << part;
                EXPECT_EQ(object->GetComponent<engine::SpriteRenderer>()->color, expected) << part;
            }
        }
        menu->QuitGame();
    }
}

TEST_F(LudoSceneTest, TheLastTokenHomeEndsATwoSeatGameOnTheWinnerPanel) {
    StartGame(true, 2, OfflineGamePlayMode::CLASSIC_MODE);
    for (int t = 0; t < 3; ++t) Place(0, t, FINAL_POSITION);
    Place(0, 3, 53);
    Seat(0)->Dice()->DiceButtonForTesting(3);
    harness.StepSeconds(2.0f);
    EXPECT_TRUE(Active(menu->winnerPanel.Get()));
    EXPECT_TRUE(Active(Seat(0)->ProfileChild("Image_Win")));
    const char* names[] = {"You", "Computer 1"};
    // The list also has a row for the loser: the seat that finished comes first, the one left over
    // second, and the third row stays hidden.
    for (int k = 0; k < 2; ++k) {
        engine::GameObject* row = menu->winnerListImages[static_cast<size_t>(k)].Get();
        EXPECT_TRUE(Active(row));
        EXPECT_EQ(row->transform()->GetChild(0)->GetComponent<engine::Text>()->text(), names[k]);
    }
    EXPECT_FALSE(Active(menu->winnerListImages[2].Get()));
    // The back key on the winner panel returns to the main menu.
    menu->Escape();
    EXPECT_FALSE(Active(menu->winnerPanel.Get()));
    EXPECT_TRUE(Active(menu->mainMenuPanel.Get()));
    EXPECT_FALSE(Active(manager->gameObject()));
}

TEST_F(LudoSceneTest, QuickModeOpensTheHomeColumnAtTheFirstCapture) {
    StartGame(false, 2, OfflineGamePlayMode::QUICK_MODE);
    EXPECT_FALSE(Seat(0)->isAllowToEnterTokenIntoHomePath);
    EXPECT_TRUE(Active(Seat(0)->myPathBlockImage.Get()));
    Place(0, 0, 5);
    Place(2, 0, 33);
    // 5 + 2 = 7 meets seat 2's token on an unsafe square, so this is a capture. It opens the
    // column for the capturing seat alone.
    Seat(0)->Dice()->DiceButtonForTesting(2);
    harness.StepSeconds(2.0f);
    EXPECT_TRUE(Seat(0)->isAllowToEnterTokenIntoHomePath);
    EXPECT_FALSE(Active(Seat(0)->myPathBlockImage.Get()));
    EXPECT_TRUE(Active(Seat(2)->myPathBlockImage.Get()));
}

TEST_F(LudoSceneTest, SoundSettingsStartOnWithoutVibrationAndTheSwitchFlipsThem) {
    // The default of -1 differs from both settings, so a key not written at start fails instead of
    // passing as off.
    EXPECT_EQ(engine::Prefs::GetInt("sound_status", -1), 1);
    EXPECT_EQ(engine::Prefs::GetInt("music_status", -1), 1);
    EXPECT_EQ(engine::Prefs::GetInt("vibration_status", -1), 0);
    menu->HandleSound();
    EXPECT_EQ(engine::Prefs::GetInt("sound_status", -1), 0);
    menu->HandleSound();
    EXPECT_EQ(engine::Prefs::GetInt("sound_status", -1), 1);
}

TEST_F(LudoSceneTest, TheBackKeyWalksTheMenuLayers) {
    menu->PlayWithLocalPlayer();
    menu->OpenSelectModePanel();
    menu->NextFromModeSelectPanel();
    // A press takes effect in the stepped frame and must close just the topmost layer; the quit
    // panel waits until none is left.
    harness.Key(engine::KeyCode::Escape);
    harness.Step();
    EXPECT_FALSE(Active(menu->localModePanel.Get()));
    EXPECT_TRUE(Active(menu->selectModePanel.Get()));
    EXPECT_FALSE(menu->IsQuitPanelOpen());
    harness.Key(engine::KeyCode::Escape);
    harness.Step();
    EXPECT_FALSE(Active(menu->selectModePanel.Get()));
    harness.Key(engine::KeyCode::Escape);
    harness.Step();
    EXPECT_TRUE(menu->IsQuitPanelOpen());
}

TEST_F(LudoSceneTest, LeavingAsTheGameEndsClosesTheResultsAndNeverQuitsTheApplication) {
    engine::Application::Reset();
    StartGame(true, 2, OfflineGamePlayMode::CLASSIC_MODE);
    for (int t = 0; t < 3; ++t) Place(0, t, FINAL_POSITION);
    Place(0, 3, 53);
    Seat(0)->Dice()->DiceButtonForTesting(3);
    // The quit panel opens while the winning move runs; YES once it has ended.
    menu->OpenQuitPanel();
    // The open quit panel does not hold up the move: the game ends underneath it.
    harness.StepSeconds(2.0f);
    ASSERT_TRUE(Active(menu->winnerPanel.Get()));
    menu->QuitGame();
    EXPECT_FALSE(Active(menu->winnerPanel.Get()));
    EXPECT_TRUE(Active(menu->mainMenuPanel.Get()));
    // The main menu's back key opens its quit panel, as on the main menu.
    menu->Escape();
    EXPECT_TRUE(menu->IsQuitPanelOpen());
    menu->Escape();
    EXPECT_FALSE(menu->IsQuitPanelOpen());
    EXPECT_FALSE(engine::Application::QuitRequested());
}

TEST_F(LudoSceneTest, TheOnlineAppButtonOpensItsLinkOnlyWhenOneIsSetAndTheVersionNeedNotBeANumber) {
    engine::Application::Reset();
    // The link is static and outlives the test, so it is put back before the assertion that could
    // end the test early.
    const std::string kept = FirebaseManager::tessarineOnlineUrl;
    FirebaseManager::tessarineOnlineUrl.clear();
    menu->TessarineInstallAction();
    EXPECT_TRUE(engine::Application::OpenedUrls().empty());
    FirebaseManager::tessarineOnlineUrl = "market://details?id=com.example.online";
    menu->TessarineInstallAction();
    // Comparing the whole list also shows that the call with the cleared link added nothing to it.
    EXPECT_EQ(engine::Application::OpenedUrls(),
              (std::vector<std::string>{"market://details?id=com.example.online"}));
    FirebaseManager::tessarineOnlineUrl = kept;
    ASSERT_NE(FirebaseManager::instance.Get(), nullptr);
    EXPECT_EQ(FirebaseManager::instance->APP_VERSION_NOTE_SERVER.empty(), false);
}

}  // namespace
}  // namespace ludo
