// Pointer input at the pixels where the cards are drawn: the press finds the
// card seen there, a drag follows the finger and the drop lands on the column
// under it.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/camera.h"
#include "games/solitaire/draw_card.h"
#include "scene_fixture.h"
#include "solitaire_fixtures.h"

namespace solitaire::testing {
namespace {

class TouchScene : public SolitaireScene {
  protected:
    // Column 0: a face-down 5 under a face-up 9 and 8; column 1: a lone 10;
    // column 2: a King on a face-down 2 (so no auto-finish is offered); the
    // rest in the stock.
    void Arrange() {
        StartClassic();
        TableColumns t;
        t.Collums[0] = {Card(5, 1), Card(9, 0), Card(8, 2)};
        t.CardFlip[0] = 1;
        t.Collums[1] = {Card(10, 3)};
        t.Collums[2] = {Card(2, 2), Card(13, 1)};
        t.CardFlip[2] = 1;
        std::vector<int> stock;
        for (int v = 0; v < 52; ++v)
            if (std::find_if(t.Collums.begin(), t.Collums.end(), [v](const std::vector<int>& c) {
                    return std::find(c.begin(), c.end(), v) != c.end();
                }) == t.Collums.end())
                stock.push_back(v);
        state().Restore(t, stock, {}, {}, 0, 0);
        table().LayOutNow();
        table().RefreshInteractable();
    }
    // The screen pixel where a world point is drawn.
    engine::Vector2 Pixel(engine::Vector3 world) {
        engine::Camera* camera = engine::Camera::main();
        EXPECT_NE(camera, nullptr);
        const engine::Vector3 s = camera ? camera->WorldToScreenPoint(world) : engine::Vector3{};
        return {s.x, s.y};
    }
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps) {
        harness.TouchDown(0, from.x, from.y);
        harness.Step();
        for (int i = 1; i <= steps; ++i) {
            const float f = static_cast<float>(i) / static_cast<float>(steps);
            harness.TouchMove(0, from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f);
            harness.Step();
        }
        harness.TouchUp(0, to.x, to.y);
        harness.Step();
    }
    void Tap(engine::Vector2 at) { Drag(at, at, 0); }
    const TableLayout& layout() { return state().Layout(); }
};

TEST_F(TouchScene, DraggingByTheVisibleStripOfACoveredCardMovesItsRun) {
    Arrange();
    // The 9's strip above the 8 is the only part of it that shows.
    const engine::Vector3 nine = table().PlaceOf(Card(9, 0)).position;
    const engine::Vector3 strip = {nine.x, nine.y + layout().CARD_HEIGHT * 0.5f - layout().CARD_RATIO * 0.5f, nine.z};
    const engine::Vector3 ten = table().PlaceOf(Card(10, 3)).position;
    Drag(Pixel(strip), Pixel(ten), 6);
    ASSERT_TRUE(StepUntil([this] { return Settled(); }, 1.0f));
    const TableColumns& t = state().Table();
    EXPECT_EQ(t.Collums[1], (std::vector<int>{Card(10, 3), Card(9, 0), Card(8, 2)}));
    EXPECT_EQ(t.Collums[0], (std::vector<int>{Card(5, 1)}));
    EXPECT_TRUE(table().CardOf(Card(5, 1))->IsFlip);  // uncovered and turned
    EXPECT_EQ(state().MoveCount, 1);
}

TEST_F(TouchScene, ADropBesideEveryColumnReturnsTheCard) {
    Arrange();
    const engine::Vector3 eight = table().PlaceOf(Card(8, 2)).position;
    // Far below the table, between columns 2 and 3.
    const TableLayout& l = layout();
    const float x = (l.PosCollums[2].x + l.PosCollums[3].x) * 0.5f;
    Drag(Pixel(eight), Pixel({x, eight.y - 3.0f, eight.z}), 6);
    ASSERT_TRUE(StepUntil([this] { return Settled(); }, 1.0f));
    EXPECT_EQ(state().Table().Collums[0].back(), Card(8, 2));
    EXPECT_EQ(state().MoveCount, 0);
}

TEST_F(TouchScene, ATapOnTheDrawnCardSendsItToItsTarget) {
    Arrange();
    // The 9 (with the 8 on it) goes onto the 10 by a quick tap on the 9's strip.
    const engine::Vector3 nine = table().PlaceOf(Card(9, 0)).position;
    Tap(Pixel({nine.x, nine.y + layout().CARD_HEIGHT * 0.45f, nine.z}));
    ASSERT_TRUE(StepUntil([this] { return Settled(); }, 1.0f));
    EXPECT_EQ(state().Table().Collums[1].size(), 3u);
    // A tap on the drawn stock draws.
    const DrawCard* stock = table().m_CardDraw.Get();
    ASSERT_NE(stock, nullptr);
    Tap(Pixel(stock->transform()->position()));
    ASSERT_TRUE(StepUntil([this] { return Settled(); }, 1.0f));
    EXPECT_EQ(state().CardDraw().GetListCardDrawed().size(), 1u);
    EXPECT_EQ(state().MoveCount, 2);
}

TEST_F(TouchScene, TheDrawnWasteTopCardTakesTheTouch) {
    Arrange();
    // A dark 7 on top of the waste fan, dropped on the red 8.
    const int seven = Card(7, 1);
    std::vector<int> stock = state().CardDraw().GetListCardResult();
    std::vector<int> waste;
    for (int v : {Card(2, 0), Card(3, 0), seven}) {
        stock.erase(std::find(stock.begin(), stock.end(), v));
        waste.push_back(v);
    }
    const TableColumns t = state().Table();
    state().Restore(t, stock, waste, {}, 0, 0);
    table().LayOutNow();
    table().RefreshInteractable();
    const engine::Vector3 from = table().PlaceOf(seven).position;
    const engine::Vector3 eight = table().PlaceOf(Card(8, 2)).position;
    Drag(Pixel(from), Pixel(eight), 8);
    ASSERT_TRUE(StepUntil([this] { return Settled(); }, 1.0f));
    EXPECT_EQ(state().Table().Collums[0].back(), seven);
    EXPECT_EQ(state().CardDraw().GetListCardDrawed(), (std::vector<int>{Card(2, 0), Card(3, 0)}));
}

}  // namespace
}  // namespace solitaire::testing
