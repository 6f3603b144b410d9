// The second front-end's game screen "MAIN": the board turn and seat slots
// for each colour, names, dice, winners, leaving and the panels.
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/platform/application.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/ludo/ludo_score_manager.h"
#include "games/ludo/ludo_ui_manager.h"
#include "games/ludo/seat_layout.h"
#include "menu_scene_fixture.h"

namespace ludo::testing {
namespace {

using engine::Prefs;

class GameScreenTest : public MenuSceneTest {
  protected:
    // The choices go into the preferences before the scene loads, because the game screen takes
    // them from there. The manager is fetched anew after each load, so a test may call this
    // several times; a pointer kept from an earlier game must not be used.
    void OpenGame(int gameType, int seats, const std::string& color) {
        Prefs::SetInt("GameType", gameType);
        Prefs::SetInt("NoOfPlayers", seats);
        Prefs::SetString("PlayerColor", color);
        for (int i = 0; i < 4; ++i) Prefs::SetString(MenuHandler::NameKey(i), "P" + std::to_string(i));
        ASSERT_TRUE(harness.LoadScene("MAIN"));
        harness.Step();
        ui = LudoUIManager::instance.Get();
        ASSERT_NE(ui, nullptr);
    }
    LudoUIManager* ui = nullptr;
};

// Reads the object's own switch and ignores its parents; an empty handle counts as not shown.
bool Shown(const engine::Handle<engine::GameObject>& o) { return o.Get() && o.Get()->activeSelf(); }

TEST(SeatLayout, BoardTurnAndSlotsForEachColour) {
    // The slot is the seat number minus the quarter turns, modulo 4. Blue turns once, so seat 0
    // goes to slot 3 and seat 1 to slot 0; green turns twice, which gives 2 and 3. An unknown
    // letter behaves like red.
    struct Case {
        const char* color;
        float degrees;
        int slotOfSeat0, slotOfSeat1;
    } cases[] = {{"R", 0, 0, 1}, {"B", -90, 3, 0}, {"G", -180, 2, 3}, {"Y", -270, 1, 2}, {"?", 0, 0, 1}};
    for (const Case& c : cases) {
        const BoardTurn turn = TurnForColor(c.color);
        EXPECT_EQ(turn.degrees, c.degrees) << c.color;
        EXPECT_EQ(SceneSlot(0, turn), c.slotOfSeat0) << c.color;
        EXPECT_EQ(SceneSlot(1, turn), c.slotOfSeat1) << c.color;
    }
}

TEST(SeatLayout, FinishingOrderPutsWinnersFirstThenTheRestInSeatOrder) {
    EXPECT_EQ(FinishingOrder({1}, 2), (std::vector<int>{1, 0}));
    EXPECT_EQ(FinishingOrder({2, 0}, 3), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(FinishingOrder({3, 1, 0}, 4), (std::vector<int>{3, 1, 0, 2}));
    EXPECT_EQ(FinishingOrder({}, 4), (std::vector<int>{0, 1, 2, 3}));
    // A repeated winner counts once and a seat number outside the game is dropped, so {1, 1, 7}
    // with three seats leaves 1, followed by 0 and 2.
    EXPECT_EQ(FinishingOrder({1, 1, 7}, 3), (std::vector<int>{1, 0, 2}));
    EXPECT_FALSE(AllButOneWon({0}, 3));
    EXPECT_TRUE(AllButOneWon({0, 2}, 3));
    EXPECT_TRUE(AllButOneWon({1}, 2));
}

TEST_F(GameScreenTest, ColourTurnsTheBoardAndMovesTheSeats) {
    OpenGame(1, 4, "G");
    // A turn of -180 degrees reads back as 180.
    EXPECT_NEAR(ui->board.Get()->localRotation().eulerAngles().z, 180.0f, 0.5f);
    // Seat 0 takes the scene's slot 2: the third corner's name shows the first name.
    EXPECT_EQ(Find("Canvas/FourSeats/Seat2/Name")->GetComponent<engine::Text>()->text(), "P0");
    EXPECT_EQ(Find("Canvas/FourSeats/Seat3/Name")->GetComponent<engine::Text>()->text(), "P1");
    EXPECT_EQ(Find("Canvas/FourSeats/Seat1/Name")->GetComponent<engine::Text>()->text(), "P3");
}

// Where on the screen a seat's name is drawn and where its colour's yard is.
struct Corner {
    bool left, low;
    friend bool operator==(const Corner&, const Corner&) = default;
};
// Reduces a position to one of four corners around the centre, so names and yards can be compared
// without their exact places.
Corner CornerOf(engine::Transform* t, engine::Vector3 centre) {
    const engine::Vector3 p = t->position();
    return {p.x < centre.x, p.y < centre.y};
}

TEST_F(GameScreenTest, EachSeatSitsAtItsColoursYardForEveryColourAndSeatCount) {
    // With two seats the second player sits opposite the first, not beside: blue's list with four
    // seats is blue, red, yellow, green, and with two seats it is blue and yellow.
    struct Case {
        const char* color;
        int seats;
        std::vector<const char*> yards;  // of seats 0, 1, ...
    } cases[] = {
        {"R", 4, {"YardRed", "YardYellow", "YardGreen", "YardBlue"}},
        {"B", 4, {"YardBlue", "YardRed", "YardYellow", "YardGreen"}},
        {"G", 4, {"YardGreen", "YardBlue", "YardRed", "YardYellow"}},
        {"Y", 3, {"YardYellow", "YardGreen", "YardBlue"}},
        {"B", 2, {"YardBlue", "YardYellow"}},
        {"G", 2, {"YardGreen", "YardRed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.color) + " " + std::to_string(c.seats));
        OpenGame(1, c.seats, c.color);
        // Read again for each case, since the board belongs to the scene just loaded.
        const engine::Vector3 centre = ui->board.Get()->position();
        // The player's own colour is always at the lower left.
        EXPECT_EQ(CornerOf(Find(std::string("Canvas/Board/") + c.yards[0])->transform(), centre),
                  (Corner{true, true}));
        for (size_t seat = 0; seat < c.yards.size(); ++seat) {
            engine::Transform* name = ui->nameTexts[seat].Get()->transform();
            EXPECT_EQ(CornerOf(name, centre), CornerOf(Find(std::string("Canvas/Board/") + c.yards[seat])->transform(), centre))
                << "seat " << seat;
            // Names stay upright however the board turns.
            EXPECT_NEAR(name->rotation().eulerAngles().z, 0.0f, 0.5f);
        }
    }
}

TEST_F(GameScreenTest, SeatCountsHideTheUnusedIndicators) {
    OpenGame(2, 3, "R");
    // The unused indicator may be missing or merely switched off; both count as hidden.
    EXPECT_FALSE(Find("Canvas/FourSeats/Seat3/Indicator") && Find("Canvas/FourSeats/Seat3/Indicator")->activeSelf());
    EXPECT_TRUE(Find("Canvas/FourSeats/Seat2/Indicator")->activeSelf());
    OpenGame(1, 2, "R");
    EXPECT_EQ(ui->dices.size(), 2u);
    // The manager's lists go by player while the scene's objects go by corner: in a two-seat game
    // player 1 has index 1 here but is drawn at Seat2.
    EXPECT_EQ(ui->nameTexts[1].Get()->text(), "P1");
    EXPECT_EQ(Find("Canvas/FourSeats/Seat2/Name")->GetComponent<engine::Text>()->text(), "P1");
}

TEST_F(GameScreenTest, DiceAnimationEndsOnItsFaceAndHighlightsOneSeat) {
    OpenGame(2, 4, "R");
    ui->PlayDiceAnimation(1, 5);
    // The other dice are hidden by an alpha of 0.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ui->dices[static_cast<size_t>(i)].Get()->color.a, i == 1 ? 1.0f : 0.0f);
    harness.Step();
    EXPECT_EQ(ui->dices[1].Get()->sprite, ui->diceAnimSprites[0]);
    harness.StepSeconds(1.0f);
    // Faces are stored from index 0, so a throw of 5 ends on sprite 4.
    EXPECT_EQ(ui->dices[1].Get()->sprite, ui->diceFaces[4]);
    ui->PlayerHighlighter(2);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ui->highlighters[static_cast<size_t>(i)].Get()->activeSelf(), i == 2);
}

TEST_F(GameScreenTest, WinnerOrderForEachSeatCount) {
    struct Case {
        int type, seats;
        std::vector<int> wins;
        std::vector<std::string> rows;
    } cases[] = {
        {1, 2, {1}, {"P1", "P0"}},
        {2, 3, {2, 0}, {"P2", "P0", "P1"}},
        {1, 4, {3, 0, 1}, {"P3", "P0", "P1", "P2"}},
    };
    for (const Case& c : cases) {
        OpenGame(c.type, c.seats, "R");
        // Reports every win but the last, so the checks that follow see a game still going on.
        // With two seats the loop does nothing, and the home button must still be hidden.
        for (size_t i = 0; i + 1 < c.wins.size(); ++i) ui->Win(c.wins[i]);
        EXPECT_EQ(Shown(ui->homeButton), c.wins.size() > 1);
        EXPECT_TRUE(ui->RowNames().empty());
        // This win leaves a single seat without one, which ends the game: the rows fill at once,
        // with the remaining seat last, but the panel opens only after a delay that 1.1 seconds
        // covers.
        ui->Win(c.wins.back());
        EXPECT_TRUE(Shown(ui->homeButton));
        EXPECT_EQ(ui->RowNames(), c.rows);
        EXPECT_EQ(ui->wonTexts[static_cast<size_t>(c.wins[0])].Get()->text(),
                  ui->winStatus[static_cast<size_t>(c.wins[0])]);
        EXPECT_FALSE(Shown(ui->winPanel));
        harness.StepSeconds(1.1f);
        EXPECT_TRUE(Shown(ui->winPanel));
    }
}

TEST_F(GameScreenTest, PlayerPlacingSecondInAFourSeatComputerGameGainsCoins) {
    OpenGame(1, 4, "R");
    ui->Win(2);
    ui->Win(0);
    ui->Win(1);
    harness.StepSeconds(1.1f);
    // The total is 500 when nothing is paid, as the test of leaving shows, so second place is
    // worth 100 coins here.
    EXPECT_EQ(LudoScoreManager::Stored(), 600);
}

TEST_F(GameScreenTest, LeavingFillsTheRowsFromTheWinnersSoFarAndPaysNothing) {
    OpenGame(1, 4, "R");
    ui->Win(3);
    ui->Win(0);
    // Two of four seats have won, so the game is still open. Leaving completes the rows with seats
    // 1 and 2 in seat order and opens the panel at once, with no step in between.
    ui->LeaveGame();
    EXPECT_EQ(ui->RowNames(), (std::vector<std::string>{"P3", "P0", "P1", "P2"}));
    EXPECT_TRUE(Shown(ui->winPanel));
    EXPECT_EQ(LudoScoreManager::Stored(), 500);
}

TEST_F(GameScreenTest, BackKeyPausesBehindTheExitPanelAndReturnsToTheMenu) {
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    OpenGame(1, 2, "R");
    harness.Key(engine::KeyCode::Escape);
    harness.Step();
    EXPECT_TRUE(Shown(ui->exitPanel));
    EXPECT_EQ(harness.world().time().timeScale, 0.0f);
    // A second press must neither close the panel nor leave the game; No is what takes the panel
    // away and sets time running again.
    harness.Key(engine::KeyCode::Escape);
    harness.Step();
    EXPECT_TRUE(Shown(ui->exitPanel));
    ui->No();
    EXPECT_FALSE(Shown(ui->exitPanel));
    EXPECT_EQ(harness.world().time().timeScale, 1.0f);
    // One win ends a two-seat game. With the winner panel open, the same key goes to the menu and
    // no longer asks first.
    ui->Win(0);
    harness.StepSeconds(1.1f);
    harness.Key(engine::KeyCode::Escape);
    harness.Step(2);
    EXPECT_EQ(harness.world().activeScene().name, "MENU");
    // The platform is static and outlives this test, so it is set to Linux for the tests that run
    // after it.
    engine::Application::SetPlatform(engine::RuntimePlatform::Linux);
}

TEST_F(GameScreenTest, ExitPanelYesGoesBackToTheMenu) {
    OpenGame(2, 2, "B");
    ui->Back();
    ui->Yes();
    harness.Step(2);
    // The time scale must be back at 1, or a pause begun in the game would carry over into the
    // menu.
    EXPECT_EQ(harness.world().time().timeScale, 1.0f);
    EXPECT_EQ(harness.world().activeScene().name, "MENU");
}

}  // namespace
}  // namespace ludo::testing
