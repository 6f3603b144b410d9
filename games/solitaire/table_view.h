#pragma once
// The table view: the 52 card objects and everything that moves. Every card
// is laid out from the game state (its column, index and face), so moves,
// undos, draws and resumes all end in the same layout. Touches are off while
// anything moves; the reasons are counted or flagged and every re-enable
// re-checks all of them.
#include <functional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "games/solitaire/game_state.h"
#include "games/solitaire/klondike_table.h"

namespace solitaire {

class Card;
class DrawCard;
class Rectange;

struct CardPlace {
    engine::Vector3 position;
    bool faceUp = false;
    int collum = kWasteCollum;
    int index = -1;
};

class Table : public engine::Component {
    PA_TYPE(Table, engine::Component)
  public:
    static inline engine::Handle<Table> m_Instance;
    static Table* Instance() { return m_Instance.Get(); }

    engine::Handle<engine::GameObject> m_Card;  // card template
    engine::Handle<DrawCard> m_CardDraw;
    engine::Handle<engine::GameObject> m_BG;    // slot marker template
    engine::Handle<Rectange> rectange;
    int cardBackIndex = 0;
    int cardFaceIndex = 0;

    void Awake() override;
    void OnDestroy() override;

    void InitTable();
    Card* CardOf(int value) const;

    // State of the table.
    bool IsDealing() const { return ChiaBai; }
    bool HasGame() const { return m_HasGame; }
    // A move, undo, turn or hint animation runs.
    bool IsBusy() const { return m_BlockCount > 0; }
    bool CanTouchCards() const;
    bool StockTakesTouches() const;
    eModeDraw ModeDraw() const { return m_ModeDraw; }
    void SetModeDraw(eModeDraw mode) { m_ModeDraw = mode; }

    // From the game state.
    void SetResult(const std::vector<int>& cards);
    const std::vector<int>& ResultCards() const { return Result; }
    void DragCard(Point2 position);
    void Handle_OnCardEndDrag(const MoveResult& move);
    void Handle_OnCardFailed();

    // From the stock.
    void DrawCardTapped();

    // From the play screen.
    void ResetTable();
    void CHIABAI();
    void ShowHint();
    void HideHint();
    void HandleUndo();
    void RunAutoWin();
    void BlockAllCard();
    void EnablekAllCard();
    void SetOfferOpen(bool open);
    void ShowAnimationWIn();
    void StopAnimation();
    void ChangeCardBack(int index);
    void ChangeCardFace(int index);
    void SaveGame();
    // At scene start: the stored game, or (damaged) a discarded one.
    ResumeResult ResumeSaved(int levelCount);

    // Where a card belongs by the game state.
    CardPlace PlaceOf(int value) const;
    void RefreshInteractable();
    // Puts every card at its place now.
    void LayOutNow();

  private:
    // Content without the game's Compute: logged once, and the table does nothing.
    bool HasCompute() const;
    GameState& State() const;
    void Sync(float duration, std::function<void()> done);
    void Block() { ++m_BlockCount; RefreshInteractable(); }
    void Unblock();
    void TurnCard(int value, bool faceUp, float half, std::function<void()> done);
    void MoveCardsToCollum(int c, int generation);
    void HandleOndone();
    void ShowAllHint(const std::vector<Hint>& hints, size_t index, int generation);
    void AfterMove(const MoveResult& move);
    void KillCardTweens();

    std::vector<engine::Handle<Card>> Cards;
    std::vector<engine::Handle<engine::GameObject>> BG;
    std::vector<int> Result;
    std::vector<int> m_Hint;
    bool isDrag = false;
    bool isShowAnimation = false;
    bool ChiaBai = false;
    bool m_HasGame = false;
    bool m_AllBlocked = false;
    bool m_AutoFinished = false;
    bool m_OfferOpen = false;
    bool m_StockLocked = false;
    mutable bool m_ReportedNoCompute = false;
    int m_BlockCount = 0;
    int m_Generation = 0;
    eModeDraw m_ModeDraw = eModeDraw::OneCard;
};

}  // namespace solitaire
