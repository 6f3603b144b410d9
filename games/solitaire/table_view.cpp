/*
 * Shows the game state as card objects and turns taps, drags and buttons into calls on it. The
 * model changes first; then PlaceOf works out where a card belongs and LayOutNow snaps the cards
 * there or Sync animates them. Most animated steps call Block before they start and Unblock from
 * their end callback. Callbacks carry the m_Generation of their start and do nothing once
 * ResetTable, RunAutoWin or ShowAnimationWIn has raised it. Touch depends on several flags, so a
 * change to one of them has to be followed by RefreshInteractable.
 */
#include "games/solitaire/table_view.h"

#include <algorithm>
#include <memory>

#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/tween/tweens.h"
#include "games/solitaire/audio_controller.h"
#include "games/solitaire/card.h"
#include "games/solitaire/card_view.h"
#include "games/solitaire/compute.h"
#include "games/solitaire/deck.h"
#include "games/solitaire/draw_card.h"
#include "games/solitaire/play_game_controller.h"
#include "games/solitaire/rectange.h"
#include "games/solitaire/solute_scene_manager.h"

namespace solitaire {
using engine::GameObject;
namespace {

constexpr float kMoveTime = 0.08f;
// One half of a turn; both halves take 0.08 s, as long as kMoveTime.
constexpr float kTurnHalf = 0.04f;
constexpr float kHintTime = 0.7f;
constexpr float kStockLock = 0.4f;

void PlaySortSound() {
    if (auto* a = AudioController::Instance()) a->PlaySoundSortCard();
}

PlayGameController* Play() { return PlayGameController::Instance(); }

}  // namespace

PA_DEFINE_TYPE(Table, "solitaire.Table", "solitaire.Table") {
    b.Field("m_Card", &Table::m_Card);
    b.Field("m_CardDraw", &Table::m_CardDraw);
    b.Field("m_BG", &Table::m_BG);
    b.Field("rectange", &Table::rectange);
    b.Field("cardBackIndex", &Table::cardBackIndex);
    b.Field("cardFaceIndex", &Table::cardFaceIndex);
    b.Method("ShowHint", &Table::ShowHint);
    b.Method("HandleUndo", &Table::HandleUndo);
    b.Method("RunAutoWin", &Table::RunAutoWin);
    b.Method("SaveGame", &Table::SaveGame);
    b.Order(-100);
}

void Table::Awake() {
    m_Instance = engine::Handle<Table>(this);
    InitTable();
}

void Table::OnDestroy() {
    // Sync callbacks hold a plain pointer to this table, so the card tweens that run them are
    // stopped before it goes.
    KillCardTweens();
    if (m_Instance.Get() == this) m_Instance = nullptr;
}

bool Table::HasCompute() const {
    if (Compute::GetInstance()) return true;
    if (!m_ReportedNoCompute) {
        m_ReportedNoCompute = true;
        engine::Log::Error("The solitaire table has no Compute in its scene; it does nothing");
    }
    return false;
}

// Every caller has checked HasCompute() first.
GameState& Table::State() const { return Compute::GetInstance()->State(); }

// Cards is indexed by card value. Null comes back for a bad value or an unbuilt list, so callers
// test the result.
Card* Table::CardOf(int value) const {
    if (!IsCardValue(value) || static_cast<size_t>(value) >= Cards.size()) return nullptr;
    return Cards[static_cast<size_t>(value)].Get();
}

void Table::InitTable() {
    if (!HasCompute()) return;
    for (auto& c : Cards)
        if (c) engine::Destroy(c->gameObject());
    for (auto& g : BG)
        if (g) engine::Destroy(g.Get());
    Cards.clear();
    BG.clear();
    const TableLayout& layout = State().Layout();
    const float scale = layout.CARD_SCALE;
    if (GameObject* marker = m_BG.Get()) {
        for (int c = 0; c < SoliteGameData::TOTAL_COLLUM; ++c) {
            GameObject* slot = engine::Instantiate(marker, gameObject());
            const Point2 at = layout.PosCollums[static_cast<size_t>(c)];
            // Slots lie at depth 1 and the stock object at 0.5, behind the cards, whose depths are
            // 0 or below.
            slot->transform()->set_position({at.x, at.y, 1});
            slot->transform()->set_localScale({scale, scale, 1});
            BG.emplace_back(slot);
        }
    }
    GameObject* source = m_Card.Get();
    // Values are added in ascending order so that a card's place in Cards equals its value, which
    // CardOf relies on.
    for (int v = 0; v < SoliteGameData::NUMBER_CARD; ++v) {
        GameObject* object = source ? engine::Instantiate(source, gameObject()) : nullptr;
        if (!object) {
            engine::Log::Error("Solitaire table has no card template");
            Cards.clear();
            return;
        }
        object->set_name("Card" + std::to_string(v));
        object->transform()->set_localScale({scale, scale, 1});
        Card* card = object->GetComponent<Card>();
        if (!card) card = object->AddComponent<Card>();
        card->IndexCardFace = cardFaceIndex;
        card->IndexCardBack = cardBackIndex;
        // A placeholder until LayOutNow below fills in the real column and index.
        card->m_Collum = kWasteCollum;
        card->SetValue(v);
        card->SetFaceUp(false);
        Cards.emplace_back(card);
    }
    if (auto* stock = m_CardDraw.Get()) {
        const Point2 origin = layout.PositionOrigin;
        stock->transform()->set_position({origin.x, origin.y, 0.5f});
        stock->transform()->set_localScale({scale, scale, 1});
    }
    LayOutNow();
    RefreshInteractable();
}

// Derives the place from the lists alone, searching columns, then waste, then stock. It reads no
// card object, so it gives the target place even while the card is still in flight.
CardPlace Table::PlaceOf(int value) const {
    if (!HasCompute()) return {};
    const GameState& s = State();
    const TableLayout& l = s.Layout();
    const TableColumns& t = s.Table();
    CardPlace p;
    for (int c = 0; c < SoliteGameData::TOTAL_COLLUM; ++c) {
        const auto& column = t.Collums[static_cast<size_t>(c)];
        const auto it = std::find(column.begin(), column.end(), value);
        if (it == column.end()) continue;
        const int k = static_cast<int>(it - column.begin());
        const Point2 a = l.PosCollums[static_cast<size_t>(c)];
        float y = a.y;
        if (IsTableau(c)) {
            const int f = t.CardFlip[static_cast<size_t>(c)];
            // Face-down cards are spaced by CARD_RATIO_HEIGHT, the rest by CARD_RATIO. With f = 3,
            // card k = 5 lies 3 face-down steps and 2 face-up steps below the column's start.
            // Foundation cards skip this and share one point.
            y -= k < f ? l.CARD_RATIO_HEIGHT * k : l.CARD_RATIO_HEIGHT * f + l.CARD_RATIO * (k - f);
        }
        // Higher cards get a more negative depth: the bottom card is at -1, the next at -2.
        p.position = {a.x, y, -static_cast<float>(k + 1)};
        p.faceUp = !t.IsFaceDown(c, k);
        p.collum = c;
        p.index = k;
        return p;
    }
    const StockWaste& draw = s.CardDraw();
    const auto& waste = draw.GetListCardDrawed();
    const auto w = std::find(waste.begin(), waste.end(), value);
    if (w != waste.end()) {
        const int i = static_cast<int>(w - waste.begin());
        // In a waste of five, the top card i = 4 gives 0 and the one below gives 1. Older cards
        // stop at the limit minus one and lie on the same spot, told apart by depth alone.
        const int fromTop = std::min(static_cast<int>(waste.size()) - 1 - i, SoliteGameData::LIMIT_CARDDRAWSHOW - 1);
        p.position = {l.PositionDraw.x - l.CARDDRAW_RATIO * static_cast<float>(fromTop), l.PositionDraw.y,
                      -static_cast<float>(i + 1)};
        p.faceUp = true;
        // This is the number for the undo record, which may differ from the position i in the
        // waste.
        p.index = draw.GetCardIndex(value);
        return p;
    }
    const auto& stock = draw.GetListCardResult();
    const auto st = std::find(stock.begin(), stock.end(), value);
    // A value found in no list falls through to here and is placed like the bottom stock card.
    const int i = st == stock.end() ? 0 : static_cast<int>(st - stock.begin());
    p.position = {l.PositionOrigin.x, l.PositionOrigin.y, -0.01f * static_cast<float>(i)};
    p.faceUp = false;
    p.index = draw.GetCardIndex(value);
    return p;
}

void Table::KillCardTweens() {
    for (auto& c : Cards)
        if (c) engine::DOKill(c->transform());
}

void Table::LayOutNow() {
    if (!HasCompute()) return;
    for (int v = 0; v < static_cast<int>(Cards.size()); ++v) {
        Card* card = CardOf(v);
        if (!card) continue;
        // A tween left running would pull the card away from the place set below.
        engine::DOKill(card->transform());
        const CardPlace p = PlaceOf(v);
        card->m_Collum = p.collum;
        card->m_Index = p.index;
        card->transform()->set_position(p.position);
        const float scale = State().Layout().CARD_SCALE;
        // A turn cut short leaves the card narrow, so the scale is set again as well.
        card->transform()->set_localScale({scale, scale, 1});
        if (card->IsFlip != p.faceUp) card->SetFaceUp(p.faceUp);
    }
    if (auto* stock = m_CardDraw.Get()) stock->ShowStockLook(State().CardDraw().GetListCardResult().empty());
}

void Table::TurnCard(int value, bool faceUp, float half, std::function<void()> done) {
    if (!HasCompute()) return;
    Card* card = CardOf(value);
    if (!card) {
        // Reports completion for a missing card too, so a caller counting callbacks is not left
        // waiting.
        if (done) done();
        return;
    }
    const float scale = State().Layout().CARD_SCALE;
    engine::Handle<Card> handle(card);
    // Not quite 0: a flat box collider is rejected by the physics.
    engine::DOScaleX(card->transform(), scale * 0.05f, half)->OnComplete([handle, faceUp, scale, half, done] {
        Card* c = handle.Get();
        if (!c) return;
        c->SetFaceUp(faceUp);
        engine::DOScaleX(c->transform(), scale, half)->OnComplete([done] {
            if (done) done();
        });
    });
}

void Table::Sync(float duration, std::function<void()> done) {
    if (!HasCompute()) return;
    // Starts at 1 so that early finishes cannot reach zero while the loop still adds tweens; the
    // finish() at the end gives that one back. A single card that both moves and turns makes it 3,
    // so done runs on the third call. If nothing changes, done runs before Sync returns, which is
    // why Block has to come before Sync.
    auto pending = std::make_shared<int>(1);
    auto finish = [pending, done] {
        if (--*pending == 0 && done) done();
    };
    for (int v = 0; v < static_cast<int>(Cards.size()); ++v) {
        Card* card = CardOf(v);
        if (!card) continue;
        const CardPlace p = PlaceOf(v);
        // Updated at once, also for cards that stay put, so the card's own fields match the game
        // state before the animation ends.
        card->m_Collum = p.collum;
        card->m_Index = p.index;
        const engine::Vector3 now = card->transform()->position();
        const bool moves = (now - p.position).magnitude() > 1e-4f;
        const bool turns = card->IsFlip != p.faceUp;
        // A zero or negative duration snaps. Otherwise a card already in place with the right face
        // is left alone, with whatever tween it has.
        if (duration <= 0 || (!moves && !turns)) {
            if (moves || duration <= 0) {
                engine::DOKill(card->transform());
                card->transform()->set_position(p.position);
            }
            if (turns) card->SetFaceUp(p.faceUp);
            continue;
        }
        engine::DOKill(card->transform(), true);
        if (moves) {
            ++*pending;
            engine::DOMove(card->transform(), p.position, duration)->SetEase(engine::Ease::InCubic)->OnComplete(finish);
        }
        if (turns) {
            ++*pending;
            TurnCard(v, p.faceUp, kTurnHalf, finish);
        }
    }
    if (auto* stock = m_CardDraw.Get()) stock->ShowStockLook(State().CardDraw().GetListCardResult().empty());
    finish();
}

void Table::Unblock() {
    // CanTouchCards needs exactly 0, so a count below zero would keep the table locked.
    // ResumeSaved zeroes the count without raising the generation, and a late callback could
    // otherwise take it there.
    if (m_BlockCount > 0) --m_BlockCount;
    RefreshInteractable();
}

bool Table::CanTouchCards() const {
    return m_HasGame && !ChiaBai && m_BlockCount == 0 && !m_AllBlocked && !m_AutoFinished && !m_OfferOpen &&
           !isShowAnimation;
}

// The stock has a further lock of its own, so cards can become playable before the stock does.
bool Table::StockTakesTouches() const { return CanTouchCards() && !m_StockLocked; }

void Table::RefreshInteractable() {
    if (!HasCompute()) return;
    if (Cards.empty() || !Compute::GetInstance()) return;
    const bool on = CanTouchCards();
    const int topWaste = State().CardDraw().GetLastCardDrawed();
    for (int v = 0; v < static_cast<int>(Cards.size()); ++v) {
        Card* card = CardOf(v);
        if (!card) continue;
        const CardPlace p = PlaceOf(v);
        // Column cards are touchable when face up; in the waste just the top card is, and an empty
        // waste gives -1, which equals no card value.
        const bool touchable = p.faceUp && (p.collum < kStockCollum || v == topWaste);
        card->TurnInteractable(on && touchable);
    }
    if (auto* stock = m_CardDraw.Get()) stock->EnableDraw(StockTakesTouches());
}

void Table::SetResult(const std::vector<int>& cards) {
    Result = cards;
    // Makes the next DragCard call count as the first of a drag, which stops the tweens of the
    // picked cards.
    isDrag = false;
}

void Table::DragCard(Point2 position) {
    if (!HasCompute()) return;
    const TableLayout& l = State().Layout();
    for (size_t k = 0; k < Result.size(); ++k) {
        Card* card = CardOf(Result[k]);
        if (!card) continue;
        if (!isDrag) engine::DOKill(card->transform());
        // Dragged cards start at depth -DEPT and step forward one by one, so the run keeps its
        // stacking order.
        const float z = -static_cast<float>(SoliteGameData::DEPT) - static_cast<float>(k);
        card->transform()->set_position({position.x, position.y - l.CARD_RATIO * static_cast<float>(k), z});
    }
    isDrag = true;
}

// Expects the game state to hold the move already, since Sync takes the target places from it.
void Table::Handle_OnCardEndDrag(const MoveResult& move) {
    isDrag = false;
    Result.clear();
    Block();
    PlaySortSound();
    // Longer runs take slightly longer: five cards give 0.08 + 0.01 = 0.09 s.
    const float duration = kMoveTime + 0.002f * static_cast<float>(move.cards.size());
    const int generation = m_Generation;
    Sync(duration, [this, generation] {
        // A new deal may have begun meanwhile; its block count is not this callback's to lower.
        if (generation != m_Generation) return;
        Unblock();
        SaveGame();
    });
    // Runs as soon as the tweens are started, so the texts and a win or offer do not wait for the
    // cards to land.
    AfterMove(move);
}

void Table::AfterMove(const MoveResult& move) {
    if (auto* play = Play()) play->RefreshTexts();
    if (move.offerAutoFinish) {
        if (auto* play = Play()) play->ShowAutoWin();
    }
    if (move.won) {
        BlockAllCard();
        if (auto* play = Play()) play->ShowWin();
    }
}

void Table::Handle_OnCardFailed() {
    // Back at once, depth restored, and the next pick-up is lifted again.
    isDrag = false;
    Result.clear();
    // Puts the dropped cards back by reading the game state, so a refused move must have left that
    // state as it was.
    LayOutNow();
    RefreshInteractable();
    if (auto* a = AudioController::Instance()) a->PlaySoundWrong();
}

void Table::DrawCardTapped() {
    if (!HasCompute()) return;
    if (!StockTakesTouches()) return;
    HideHint();
    // Locks the stock for 0.4 s per accepted tap, set before the draw so a quick second tap fails
    // StockTakesTouches.
    m_StockLocked = true;
    RefreshInteractable();
    const int generation = m_Generation;
    engine::Handle<Table> self(this);
    engine::Tweens::DelayedCall(kStockLock, [self, generation] {
        Table* t = self.Get();
        // ResetTable clears the lock itself, so a timer from an older deal must not lift one set
        // since.
        if (!t || generation != t->m_Generation) return;
        t->m_StockLocked = false;
        t->RefreshInteractable();  // re-checks every other reason to stay off
    })->SetTarget(this);
    const DrawResult r = State().Draw(m_ModeDraw);
    if (auto* play = Play()) play->RefreshTexts();
    PlaySortSound();
    // A recycle is snapped into place, with no animation to wait for, so it needs no Block and
    // saves at once.
    if (r.recycled) {
        LayOutNow();
        RefreshInteractable();
        SaveGame();
        return;
    }
    Block();
    Sync(SoliteGameData::TIME_MOVEDRAW, [this, generation] {
        if (generation != m_Generation) return;
        Unblock();
        SaveGame();
    });
}

void Table::HandleUndo() {
    if (!HasCompute()) return;
    if (IsBusy() || ChiaBai || !m_HasGame || m_AutoFinished) return;
    const UndoResult r = State().Undo();
    if (!r.undone) return;
    HideHint();
    if (auto* play = Play()) play->RefreshTexts();
    Block();
    const int generation = m_Generation;
    Sync(kMoveTime, [this, generation] {
        if (generation != m_Generation) return;
        Unblock();
        SaveGame();
    });
}

void Table::ShowHint() {
    if (!HasCompute()) return;
    if (!CanTouchCards()) {
        // A refused request still refreshes the button: off during a deal, on otherwise.
        if (auto* play = Play()) play->ActiveHintButton(!ChiaBai);
        return;
    }
    HideHint();
    // Off while hints play; ShowAllHint turns it on again after the last one.
    if (auto* play = Play()) play->ActiveHintButton(false);
    const HintResult r = State().HandleCheckHint(m_ModeDraw);
    if (r.hints.empty()) {
        if (auto* stock = m_CardDraw.Get()) stock->ShowHintDraw();
        // On a lost game this method leaves the button off and the cards blocked; otherwise the
        // stock hint is the whole answer and the button returns at once.
        if (r.lost) {
            BlockAllCard();
            if (auto* play = Play()) play->ShowLose();
        } else if (auto* play = Play()) {
            play->ActiveHintButton(true);
        }
        return;
    }
    // One Block covers the whole series and is matched by the single Unblock at the end of the
    // list in ShowAllHint.
    Block();
    if (auto* a = AudioController::Instance()) a->PlayShowHint(true);
    ShowAllHint(r.hints, 0, m_Generation);
}

// Plays one hint, then calls itself with the next index from the callback of the last card to
// land.
void Table::ShowAllHint(const std::vector<Hint>& hints, size_t index, int generation) {
    if (!HasCompute()) return;
    if (generation != m_Generation) return;
    if (index >= hints.size()) {
        Unblock();
        if (auto* play = Play()) play->ActiveHintButton(true);
        return;
    }
    const Hint& h = hints[index];
    const GameState& s = State();
    const TableLayout& l = s.Layout();
    const int des = h.ListDes.empty() ? -1 : h.ListDes.front();
    auto pending = std::make_shared<int>(static_cast<int>(h.ListCard.size()));
    // Without a destination or cards no tween would start and no callback would go on, so the next
    // hint is called directly.
    if (des < 0 || h.ListCard.empty()) {
        ShowAllHint(hints, index + 1, generation);
        return;
    }
    for (size_t k = 0; k < h.ListCard.size(); ++k) {
        Card* card = CardOf(h.ListCard[k]);
        if (!card) continue;
        card->ShowHint();
        m_Hint.push_back(h.ListCard[k]);
        const Point2 a = l.PosCollums[static_cast<size_t>(des)];
        float y = a.y;
        if (IsTableau(des)) {
            const int len = s.GetLenghtCollum(des);
            const int f = s.GetCardFlip(des);
            // The target is where the cards would land: with len = 6, f = 2 and k = 0 it is 2
            // face-down and 4 face-up steps down, the place PlaceOf gives index 6.
            y -= l.CARD_RATIO_HEIGHT * f + l.CARD_RATIO * static_cast<float>(len - f + static_cast<int>(k));
        }
        const engine::Vector3 from = card->transform()->position();
        // Lifts the card before it flies, ten units behind the depth DragCard uses.
        card->transform()->set_position({from.x, from.y, 10.0f - SoliteGameData::DEPT - static_cast<float>(k)});
        engine::Handle<Table> self(this);
        const int value = h.ListCard[k];
        engine::DOMove(card->transform(), {a.x, y, -40.0f - static_cast<float>(k)}, kHintTime)
            ->OnComplete([self, pending, hints, index, generation, value] {
                Table* t = self.Get();
                if (!t || generation != t->m_Generation) return;
                if (Card* c = t->CardOf(value)) c->HideHint();
                if (--*pending > 0) return;
                // The flight changed no game state, so laying out returns the cards to where they
                // were.
                t->LayOutNow();
                t->m_Hint.clear();
                t->ShowAllHint(hints, index + 1, generation);
            });
    }
}

// Removes the marks but leaves running tweens and the block count alone; ResetTable and RunAutoWin
// deal with those themselves.
void Table::HideHint() {
    if (auto* stock = m_CardDraw.Get()) stock->TurnOffShowHint();
    for (int v : m_Hint)
        if (Card* c = CardOf(v)) c->HideHint();
    m_Hint.clear();
}

void Table::ResetTable() {
    if (!HasCompute()) return;
    // Raised before anything else, so callbacks of the old deal find a newer number and return.
    ++m_Generation;
    KillCardTweens();
    StopAnimation();
    HideHint();
    // Counts as dealing from now: no touch, draw or save until the deal ends.
    ChiaBai = true;
    // The outdated callbacks return before their Unblock, so the count has to be cleared here.
    m_BlockCount = 0;
    m_AllBlocked = false;
    m_AutoFinished = false;
    m_OfferOpen = false;
    m_StockLocked = false;
    isDrag = false;
    Result.clear();
    Compute::GetInstance()->Model().Restart();
    const Point2 origin = State().Layout().PositionOrigin;
    for (auto& handle : Cards) {
        Card* card = handle.Get();
        if (!card) continue;
        card->SetFaceUp(false);
        card->HideHint();
        card->m_Collum = kWasteCollum;
        card->m_Index = -1;
        card->transform()->set_localScale({State().Layout().CARD_SCALE, State().Layout().CARD_SCALE, 1});
        // Gathers the cards at the stock, from where MoveCardsToCollum later deals them.
        engine::DOMove(card->transform(), {origin.x, origin.y, 0}, SoliteGameData::TIME_MOVEDRAW);
    }
    if (auto* r = rectange.Get()) r->Reset();
    RefreshInteractable();
}

// Expects the model to hold the new deal, since PlaceOf looks up the targets in it.
void Table::CHIABAI() {
    ChiaBai = true;
    m_HasGame = true;
    RefreshInteractable();
    MoveCardsToCollum(0, m_Generation);
}

// Deals column c and lets its last card start column c + 1. On entry it turns the top card of the
// column just dealt, so the call with c equal to NUMBER_COLLUM turns the last one and ends the
// deal.
void Table::MoveCardsToCollum(int c, int generation) {
    if (!HasCompute()) return;
    if (!ChiaBai || generation != m_Generation) return;
    const GameState& s = State();
    if (c > 0) {
        const int top = s.Table().Top(c - 1);
        if (top >= 0) TurnCard(top, true, kTurnHalf, nullptr);
    }
    if (c >= SoliteGameData::NUMBER_COLLUM) {
        // Cleared before HandleOndone, whose SaveGame would return at once while it is set.
        ChiaBai = false;
        HandleOndone();
        return;
    }
    const CardArray& deck = Compute::GetInstance()->Model().CardValues();
    engine::Handle<Table> self(this);
    for (int k = 0; k <= c; ++k) {
        // Column c takes c + 1 values: for c = 2 these are at SumNumber(2), + 1 and + 2 in the
        // deck.
        const int value = deck[static_cast<size_t>(SumNumber(c) + k)];
        Card* card = CardOf(value);
        if (!card) continue;
        CardPlace p = PlaceOf(value);
        card->m_Collum = p.collum;
        card->m_Index = p.index;
        // In column 2 the cards take 0.15, 0.20 and 0.25 s. The last one is the slowest, so its
        // callback finds the others landed.
        auto tween = engine::DOMove(card->transform(), p.position, 0.1f + 0.05f * static_cast<float>(k + 1))
                         ->SetEase(engine::Ease::InCubic);
        PlaySortSound();
        if (k == c) {
            tween->OnComplete([self, c, generation] {
                if (Table* t = self.Get()) t->MoveCardsToCollum(c + 1, generation);
            });
        }
    }
}

void Table::HandleOndone() {
    const int generation = m_Generation;
    // Sets right whatever the deal left different from the game state, such as a face not turned
    // yet; 0.08 s is the time of one full turn.
    Sync(kTurnHalf * 2, [this, generation] {
        if (generation != m_Generation) return;
        RefreshInteractable();
    });
    if (auto* play = Play()) play->ActiveUI(true);
    if (auto* r = rectange.Get()) r->Reset();
    RefreshInteractable();
    SaveGame();
}

void Table::RunAutoWin() {
    if (!HasCompute()) return;
    if (ChiaBai || !m_HasGame || m_AutoFinished) return;
    HideHint();
    // Drops pending callbacks, a hint series included; their Unblock calls will not come, so the
    // count is cleared below.
    ++m_Generation;
    KillCardTweens();
    m_BlockCount = 0;
    m_OfferOpen = false;
    // The game state makes its moves in one go here, before the lookups; the tweens below just
    // show the result, and SaveGame stores the new state without waiting for them.
    const std::vector<AutoFinishMove> moves = State().RunAutoWin();
    // Every card and the stock stay off until the next deal.
    m_AutoFinished = true;
    RefreshInteractable();
    for (size_t i = 0; i < moves.size(); ++i) {
        Card* card = CardOf(moves[i].value);
        if (!card) continue;
        // The place the game state gives, so a resume lays out the same.
        const CardPlace p = PlaceOf(moves[i].value);
        card->SetFaceUp(true);
        card->m_Collum = p.collum;
        card->m_Index = p.index;
        // Later moves take longer, so the cards arrive in move order: 0.12 s for the first, 0.30 s
        // for the tenth.
        engine::DOMove(card->transform(), p.position, 0.1f + 0.02f * static_cast<float>(i + 1));
    }
    PlaySortSound();
    if (auto* stock = m_CardDraw.Get()) stock->ShowStockLook(true);
    SaveGame();
}

// Kept apart from m_BlockCount, so the end of an animation does not lift it; EnablekAllCard,
// ResetTable and ResumeSaved do.
void Table::BlockAllCard() {
    m_AllBlocked = true;
    RefreshInteractable();
}

void Table::EnablekAllCard() {
    m_AllBlocked = false;
    RefreshInteractable();
}

void Table::SetOfferOpen(bool open) {
    m_OfferOpen = open;
    RefreshInteractable();
}

void Table::ShowAnimationWIn() {
    isShowAnimation = true;
    RefreshInteractable();
    ++m_Generation;
    KillCardTweens();
    if (auto* play = Play()) play->EnableNewGameButton();
    std::vector<int> order(Cards.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    // Hands the cards over from the highest value down to 0.
    std::reverse(order.begin(), order.end());
    if (auto* r = rectange.Get()) {
        r->DrawRectange(Cards, order);
    } else if (auto* play = Play()) {
        // Without a rectange there is no animation to wait for, so the flag is dropped and a new
        // game starts directly.
        isShowAnimation = false;
        play->NewGame();
    }
}

void Table::StopAnimation() {
    isShowAnimation = false;
    if (auto* r = rectange.Get()) r->StopAnimation();
}

void Table::ChangeCardBack(int index) {
    // Remembered for cards InitTable creates later, then applied to the existing ones.
    cardBackIndex = index;
    for (auto& c : Cards)
        if (c) c->SetCardBack(index);
    if (auto* stock = m_CardDraw.Get()) stock->SetCardBack(index);
}

void Table::ChangeCardFace(int index) {
    cardFaceIndex = index;
    for (auto& c : Cards)
        if (c) c->SetCardFace(index);
}

void Table::SaveGame() {
    if (!HasCompute()) return;
    // A deal in progress is never saved: its later columns are not turned yet.
    if (ChiaBai || !m_HasGame || !Compute::GetInstance()) return;
    // Passed on as it is when there is no scene manager to ask.
    int level = -1;
    if (auto* manager = SoluteSceneManager::Instance()) level = manager->ArcadeLevelForSave();
    Compute::GetInstance()->Model().SaveToPrefs(level);
}

ResumeResult Table::ResumeSaved(int levelCount) {
    if (!HasCompute()) return {};
    const ResumeResult r = Compute::GetInstance()->Model().ResumeFromPrefs(levelCount);
    // With nothing resumed this is false, which keeps cards and stock untouchable and SaveGame
    // idle.
    m_HasGame = r.resumed;
    // The flags are cleared before RefreshInteractable below reads them; one left over would keep
    // the resumed cards locked.
    ChiaBai = false;
    m_AutoFinished = false;
    m_AllBlocked = false;
    m_BlockCount = 0;
    LayOutNow();
    RefreshInteractable();
    return r;
}

}  // namespace solitaire
