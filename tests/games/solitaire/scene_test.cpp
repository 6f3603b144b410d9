// The play scene end to end: the table, the play screen and the scene manager
// over simulated time.
#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/core/transform.h"
#include "games/solitaire/card.h"
#include "games/solitaire/card_view.h"
#include "games/solitaire/map_controller.h"
#include "games/solitaire/pop_up_rate_controller.h"
#include "games/solitaire/screen_group.h"
#include "engine/ui/rect_transform.h"
#include "games/solitaire/saved_game.h"
#include "scene_fixture.h"
#include "solitaire_fixtures.h"

namespace solitaire::testing {
namespace {

// Tests compare this text with a fresh Model().SaveGame(-1), which checks what is stored against
// the live game, not just that something was written.
std::string Saved() { return engine::Prefs::GetString(kDataGameKey); }

// Taps the first card of the first hint, as a finger would on its card.
bool TapFirstHint(Compute& compute) {
    // The search runs on a copy, so whatever it changes there stays out of the live game.
    GameState copy = compute.State();
    const HintResult h = copy.HandleCheckHint(eModeDraw::OneCard);
    // No hint means no tap: the caller then draws a stock card and tries again.
    if (h.hints.empty()) return false;
    const Hint& hint = h.hints.front();
    const int value = hint.ListCard.front();
    const solitaire::Card* card = Table::Instance()->CardOf(value);
    const engine::Vector3 p = card->transform()->position();
    // Press and release at the card's own position, with no drag between them, make a tap. Column
    // and index come from the card's view, so the view must be settled before this runs.
    compute.HandleOnTouch(card->m_Collum, card->m_Index, value, {p.x, p.y}, p.z);
    compute.HandleEndDrag(card->m_Collum, card->m_Index, value, {p.x, p.y});
    return true;
}

TEST_F(SolitaireScene, OpensOnLoadingThenHomeAndDealsAClassicGame) {
    StartClassic();
    EXPECT_TRUE(table().HasGame());
    EXPECT_FALSE(table().IsDealing());
    EXPECT_TRUE(table().CanTouchCards());
    // The seven columns take 1 + 2 + ... + 7 = 28 of the 52 cards, which leaves 24 in the stock.
    EXPECT_EQ(state().CardDraw().GetListCardResult().size(), 24u);
    EXPECT_EQ(manager().m_GameMode, GameMode::Classis);
    // The dealt game is saved once the deal has ended.
    EXPECT_EQ(Saved(), Compute::GetInstance()->Model().SaveGame(-1));
    // The state names the top card of each column and the view must show that same card face up.
    for (int c = 0; c < 7; ++c) {
        const int top = state().Table().Top(c);
        EXPECT_TRUE(table().CardOf(top)->IsFlip) << c;
    }
    // A normal start logs nothing, so each captured record fails the test with its own message.
    for (const auto& r : harness.logs()) ADD_FAILURE() << r.message;
}

TEST_F(SolitaireScene, NothingIsSavedWhileTheDealRuns) {
    StartClassic();
    const std::string before = Saved();
    // The first game is already stored, so `before` can only change if the second deal writes its
    // own save.
    play().NewGame();
    harness.StepSeconds(1.0f);
    // Guards the test itself: if the deal had already ended, the SaveGame call below would be
    // allowed to write.
    ASSERT_TRUE(table().IsDealing());
    table().SaveGame();  // a turn or a draw asking mid-deal
    EXPECT_EQ(Saved(), before);
    ASSERT_TRUE(StepUntil([this] { return Settled(); }, 4.0f));
    EXPECT_FALSE(table().IsDealing());
    EXPECT_NE(Saved(), before);
    EXPECT_EQ(Saved(), Compute::GetInstance()->Model().SaveGame(-1));
}

TEST_F(SolitaireScene, ANewGameDuringTheDealDealsOnceAnew) {
    StartClassic();
    // The second request comes one second into the deal and the third 0.3 seconds after that. One
    // deal must be left at the end, with no card still driven by a dropped one.
    play().NewGame();
    harness.StepSeconds(1.0f);
    ASSERT_TRUE(table().IsDealing());
    play().NewGame();
    harness.StepSeconds(0.3f);
    play().NewGame();
    ASSERT_TRUE(StepUntil([this] { return Settled(); }, 5.0f));
    EXPECT_FALSE(table().IsDealing());
    EXPECT_TRUE(table().CanTouchCards());
    // Settled() has checked the same places, but this loop names the card that is off.
    for (int v = 0; v < 52; ++v) {
        const CardPlace p = table().PlaceOf(v);
        const solitaire::Card* card = table().CardOf(v);
        EXPECT_EQ(card->transform()->position(), p.position) << v;
        EXPECT_EQ(card->IsFlip, p.faceUp) << v;
    }
    EXPECT_EQ(Saved(), Compute::GetInstance()->Model().SaveGame(-1));
}

TEST_F(SolitaireScene, UndoHintAndNewGameWaitForTheMoveToLand) {
    StartClassic();
    Compute& compute = *Compute::GetInstance();
    // Draw until a hint exists (a fresh deal may need the stock).
    for (int i = 0; i < 30 && !TapFirstHint(compute); ++i) {
        // Each draw has to land before the next try, because TapFirstHint reads the position of
        // the card's view.
        table().DrawCardTapped();
        ASSERT_TRUE(StepUntil([this] { return Settled(); }, 1.0f));
    }
    // The move must still be in flight here, or the three ignored calls below would prove nothing.
    ASSERT_TRUE(table().IsBusy());
    const size_t records = state().History().size();
    const std::string deck = Saved();
    play().Undo();
    play().Hint();
    play().NewGame();
    // An accepted undo would remove a record. The same count shows that the request was dropped
    // and not queued for later.
    EXPECT_EQ(state().History().size(), records);
    EXPECT_FALSE(table().IsDealing());
    EXPECT_TRUE(StepUntil([this] { return !table().IsBusy(); }, 0.5f));
    // The same call works once the card has landed, and takes back just the tapped move: one
    // record fewer than before.
    play().Undo();
    EXPECT_TRUE(StepUntil([this] { return Settled(); }, 0.5f));
    EXPECT_EQ(state().History().size(), records - 1);
    EXPECT_TRUE(table().CanTouchCards());
}

TEST_F(SolitaireScene, AFailedDropReturnsTheCardsAtTheirDepth) {
    StartClassic();
    Compute& compute = *Compute::GetInstance();
    // Column 6 is the last of the seven table columns, and its top card is face up after the deal.
    const int value = state().Table().Top(6);
    solitaire::Card* card = table().CardOf(value);
    const CardPlace home = table().PlaceOf(value);
    compute.HandleOnTouch(card->m_Collum, card->m_Index, value, {home.position.x, home.position.y}, home.position.z);
    // The point (0, -4) is where the card is dragged and let go, and the drop there is expected to
    // find no target.
    compute.HandleOnDrag({0, -4}, card->m_Collum, card->m_Index);
    EXPECT_LT(card->transform()->position().z, -50.0f);  // lifted
    compute.HandleEndDrag(card->m_Collum, card->m_Index, value, {0, -4});
    // No frame is stepped after the release, so the card must be back at once. The comparison
    // includes z, which the lift had changed.
    EXPECT_EQ(card->transform()->position(), home.position);
    EXPECT_TRUE(table().ResultCards().empty());
    EXPECT_FALSE(state().IsDrag());
    // A drop that fails leaves nothing to undo.
    EXPECT_TRUE(state().History().empty());
}

TEST_F(SolitaireScene, TheStoredSoundOffMutesAtStartAndTheVolumeComesBackOnLeaving) {
    // Set before Open(), because the stored setting is read as the scene starts; SetUp has already
    // cleared the preferences by now.
    engine::Prefs::SetString("IS_OFF_MUSIC", "TRUE");
    Open();
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    // The listener's volume does not belong to the scene, so a mute would carry over into the next
    // one unless leaving resets it. A scene with one bare object is enough to leave for.
    harness.AddScene("Elsewhere", R"({"objects": [{"id": 1, "name": "Nothing"}]})");
    ASSERT_TRUE(harness.LoadScene("Elsewhere"));
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
}

TEST_F(SolitaireScene, ADamagedSaveIsDiscardedWithALogLine) {
    // The leading -1 is the level number that a classic game is saved with; what follows is no
    // readable game. It must be stored before Open(), since loading the scene is what reads it.
    engine::Prefs::SetString(kDataGameKey, "-1*garbage*");
    Open();
    EXPECT_TRUE(harness.Logged("damaged"));
    EXPECT_EQ(Saved(), "");
    EXPECT_FALSE(table().HasGame());
    EXPECT_EQ(manager().progress.CurrentLevel, -1);
}

TEST_F(SolitaireScene, AResumedGameComesBackAndClassicShowsIt) {
    StartClassic();
    // One draw gives the game a history record. A fresh deal has none, so the count at the end
    // tells a resumed game from a new one.
    table().DrawCardTapped();
    ASSERT_TRUE(StepUntil([this] { return Settled(); }, 1.0f));
    const std::string saved = Saved();
    ASSERT_EQ(saved, Compute::GetInstance()->Model().SaveGame(-1));
    harness.AddScene("Elsewhere", R"({"objects": [{"id": 1, "name": "Nothing"}]})");
    // Leaving the scene drops the live game while the preferences stay, so the second
    // StartClassic() can only get the game back from the save.
    ASSERT_TRUE(harness.LoadScene("Elsewhere"));
    StartClassic();
    EXPECT_EQ(Compute::GetInstance()->Model().SaveGame(-1), saved);
    EXPECT_EQ(state().History().size(), 1u);
}

TEST_F(SolitaireScene, LookingAtTheMapWithoutChoosingALevelKeepsTheClassicGame) {
    StartClassic();
    table().DrawCardTapped();
    ASSERT_TRUE(StepUntil([this] { return Settled(); }, 1.0f));
    const std::string saved = Saved();
    // The walk goes from play to home, to the map, back to home and into Classic again. Two frames
    // after each step let the screens change before the next button is called.
    call("solitaire.PlayGameController", "OnButtonBackClick");
    harness.Step(2);
    call("solitaire.SoluteHomeController", "OnButtonArcadeClick");
    harness.Step(2);
    call("solitaire.MapController", "OnBackClick");
    harness.Step(2);
    call("solitaire.SoluteHomeController", "OnButtonClassisClick");
    ASSERT_TRUE(StepUntil([this] { return Settled(); }, 6.0f));
    EXPECT_EQ(state().History().size(), 1u);
    // The single draw is still the only move: the detour neither dealt anew nor counted anything
    // twice.
    EXPECT_EQ(state().MoveCount, 1);
    EXPECT_EQ(Saved(), saved);
}

TEST_F(SolitaireScene, ATableWithoutTheGamesComputeLogsAndDoesNothing) {
    // The table is the only component in this scene, so each call below has to cope with a missing
    // Compute.
    harness.AddScene("NoCompute",
                     R"({"objects": [{"id": 1, "name": "Table", "components": [{"type": "solitaire.Table"}]}]})");
    ASSERT_TRUE(harness.LoadScene("NoCompute"));
    Table* t = Table::Instance();
    ASSERT_NE(t, nullptr);
    t->DrawCardTapped();
    t->ShowHint();
    t->HandleUndo();
    t->ResetTable();
    t->SaveGame();
    EXPECT_FALSE(t->ResumeSaved(10).resumed);
    // Stepping also runs the table's own frame updates without a Compute.
    harness.Step(3);
    EXPECT_TRUE(harness.Logged("no Compute"));
}

TEST_F(SolitaireScene, TheBackKeyClosesTheRatePopupAloneAndItsDimmingCoversTheScreen) {
    StartClassic();
    PopUpRateController* rate = PopUpRateController::Instance();
    ASSERT_NE(rate, nullptr);
    rate->ShowPopUpRate();
    harness.Step();
    // The dimming reaches every edge of the canvas, though the popup sits higher.
    engine::Vector3 popup[4], canvas[4];
    // Corner 0 is at the bottom and corner 1 at the top. Only the height is compared, and the
    // dimming may fall short by at most 0.5 at either end.
    rate->Alpha->GetComponent<engine::RectTransform>()->GetWorldCorners(popup);
    rate->Alpha->transform()->parent()->GetComponent<engine::RectTransform>()->GetWorldCorners(canvas);
    EXPECT_LE(popup[0].y, canvas[0].y + 0.5f);
    EXPECT_GE(popup[1].y, canvas[1].y - 0.5f);

    // One press closes one layer: the popup goes, while the play screen beneath it stays and home
    // does not appear.
    manager().OnButtonBackNativeClick();
    EXPECT_FALSE(rate->IsShown());
    EXPECT_FALSE(HomeShown());
    EXPECT_TRUE(IsShown(play().PlayGame.Get()));
}

TEST_F(SolitaireScene, AFirstLevelTapWithoutASaveDealsThatLevel) {
    Open();
    ASSERT_TRUE(StepUntil([this] { return HomeShown(); }, 3.0f));
    call("solitaire.SoluteHomeController", "OnButtonArcadeClick");
    harness.Step(2);
    // SetUp cleared the preferences, so there is no save to resume and the first box of the shown
    // page has to deal.
    LevelController* first = MapController::Instance()->ShownPage()->Boxes().front().Get();
    ASSERT_NE(first, nullptr);
    first->OnThisLevelClick();
    ASSERT_TRUE(StepUntil([this] { return Settled(); }, 6.0f));
    EXPECT_TRUE(table().HasGame());
    EXPECT_EQ(manager().progress.CurrentLevel, 0);
    // The save begins with the level number and a star, so the first level, number 0, gives "0*".
    EXPECT_EQ(Saved().substr(0, 2), "0*");
}

// Column 1 holds the last face-down card; moving its Queen onto the King of
// column 0 turns it and offers the auto-finish, with every foundation empty.
class OfferScene : public SolitaireScene {
  protected:
    // Builds the position by hand, then makes the one move that triggers the offer. The King is
    // 50, the Ace 0 and the Queen 44; suits 0 and 2 differ in colour, so the Queen may go on the
    // King.
    void Arrange() {
        StartClassic();
        TableColumns t;
        t.Collums[0] = {Card(13, 2)};
        t.Collums[1] = {Card(1, 0), Card(12, 0)};
        // Counts the face-down cards at the bottom of the column: the Ace lies hidden and the
        // Queen is open.
        t.CardFlip[1] = 1;
        std::vector<int> stock;
        for (int v = 0; v < 52; ++v)
            if (v != Card(13, 2) && v != Card(1, 0) && v != Card(12, 0)) stock.push_back(v);
        // Restore changes only the game state. The two calls after it bring the card views and
        // their touch flags in line, and the tap below relies on both.
        state().Restore(t, stock, {}, {}, 0, 0);
        table().LayOutNow();
        table().RefreshInteractable();
        Compute& compute = *Compute::GetInstance();
        const Point2 at = state().GetPositionCollum(1);
        compute.HandleOnTouch(1, 1, Card(12, 0), at, -2);
        compute.HandleEndDrag(1, 1, Card(12, 0), at);
        // Waits for the cards alone and not for Settled(), since the open offer keeps touches off.
        ASSERT_TRUE(StepUntil([this] { return !table().IsBusy() && CardsAtPlaces(); }, 0.5f));
    }
};

TEST_F(OfferScene, DecliningTheOfferGivesTheCardsBackAndUndoBecomesAuto) {
    Arrange();
    EXPECT_FALSE(table().CanTouchCards());
    call("solitaire.PlayGameController", "HideAutoPopUp");
    EXPECT_TRUE(table().CanTouchCards());
    EXPECT_TRUE(play().isAuto);
    EXPECT_EQ(play().UndoText->text(), "Auto");
}

TEST_F(OfferScene, TheAutoFinishFillsFoundationsBySuitAndStaysBlocked) {
    Arrange();
    call("solitaire.PlayGameController", "HideAutoPopUp");
    // After the offer is declined, the Undo button starts the finish instead of taking back the
    // Queen's move.
    play().Undo();  // "Auto"
    ASSERT_TRUE(StepUntil([this] { return CardsAtPlaces(); }, 2.0f));
    const TableColumns& t = state().Table();
    // Columns 7 to 10 are the foundations, after table columns 0 to 6. Four times 13 accounts for
    // all 52 cards.
    for (int f = 7; f < 11; ++f) {
        ASSERT_EQ(t.Length(f), 13) << f;
        // Each card is compared with the first of its pile, so a suit may use whichever foundation
        // it likes but may not be mixed.
        for (int k = 0; k < 13; ++k) EXPECT_EQ(Suit(t.Collums[static_cast<size_t>(f)][static_cast<size_t>(k)]), Suit(t.Collums[static_cast<size_t>(f)][0]));
    }
    EXPECT_TRUE(state().CheckWin());
    EXPECT_TRUE(state().CardDraw().GetListCardResult().empty());
    EXPECT_EQ(Saved(), Compute::GetInstance()->Model().SaveGame(-1));
    call("solitaire.PlayGameController", "OnButtonNextClick");  // classic: win animation, cards enabled
    EXPECT_FALSE(table().CanTouchCards());
    EXPECT_FALSE(table().StockTakesTouches());
}

}  // namespace
}  // namespace solitaire::testing
