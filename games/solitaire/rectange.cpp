/*
 * Plays the win animation as a chain of tweens. DrawRectange stores the cards and their order,
 * SendNext moves one card and lets its completion send the next, and when the order runs out
 * MoveRect shifts the four piles together and tells PlayGameController. Callbacks carry the run
 * number they started with, so those of a stopped or restarted run do nothing when they arrive
 * late.
 */
#include "games/solitaire/rectange.h"

#include <memory>

#include "engine/core/transform.h"
#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/tween/tweens.h"
#include "games/solitaire/audio_controller.h"
#include "games/solitaire/card.h"
#include "games/solitaire/card_view.h"
#include "games/solitaire/play_game_controller.h"

namespace solitaire {

PA_DEFINE_TYPE(Rectange, "solitaire.Rectange", "solitaire.Rectange") {
    b.Field("Center", &Rectange::Center);
    b.Field("Radius", &Rectange::Radius);
    b.Field("TimeMove", &Rectange::TimeMove);
    b.Field("TimeMoveRect", &Rectange::TimeMoveRect);
    b.Field("isDraw", &Rectange::isDraw);
}

engine::Vector3 Rectange::Point(int i) const {
    // Above, right, below, left of the centre.
    static const float dx[] = {0, 1, 0, -1};
    static const float dy[] = {1, 0, -1, 0};
    // The remainder wraps the last pile round: Point(4) is Point(0), above the centre. The index
    // must not be negative.
    return {Center.x + dx[i % 4] * Radius, Center.y + dy[i % 4] * Radius, Center.z};
}

void Rectange::Reset() {
    for (auto& l : ListResult) l.clear();
    isDraw = true;
    m_Running = false;
    // A new run number cuts off callbacks still pending from the run before.
    ++m_Run;
}

void Rectange::DrawRectange(const std::vector<engine::Handle<Card>>& cards, const std::vector<int>& order) {
    Reset();
    m_Cards = cards;
    m_Order = order;
    m_Running = true;
    SendNext(0, m_Run);
}

void Rectange::SendNext(size_t index, int run) {
    if (run != m_Run || !isDraw) return;
    if (index >= m_Order.size()) {
        MoveRect(run);
        return;
    }
    const int value = m_Order[index];
    // The order holds card values, which index m_Cards directly, so that list must be arranged by
    // value.
    Card* card = value >= 0 && static_cast<size_t>(value) < m_Cards.size() ? m_Cards[static_cast<size_t>(value)].Get()
                                                                             : nullptr;
    if (!card) {
        // A missing card is passed over at once; waiting for a tween that never starts would stall
        // the chain.
        SendNext(index + 1, run);
        return;
    }
    const int suit = Suit(value);
    ListResult[static_cast<size_t>(suit)].push_back(value);
    card->SetFaceUp(true);
    card->TurnInteractable(false);
    engine::Vector3 to = Point(suit);
    // Depth follows the sending order, so cards of a pile don't share a z: index 0 lies at -0.1
    // and index 9 at -1.0.
    to.z = -static_cast<float>(index + 1) * 0.1f;
    if (auto* a = AudioController::Instance()) a->PlaySoundSortCard();
    // The callback holds a handle, not this, because the component may be gone when the tween
    // ends.
    engine::Handle<Rectange> self(this);
    engine::DOMove(card->transform(), to, TimeMove)->OnComplete([self, index, run] {
        if (Rectange* r = self.Get()) r->SendNext(index + 1, run);
    });
}

void Rectange::MoveRect(int run) {
    // Starts at 1 to hold the run open while tweens are being added. With 52 cards the count
    // climbs to 53, the finish call at the end takes it to 52, and the last tween brings it to 0.
    // With no cards that final call alone ends the run.
    auto pending = std::make_shared<int>(1);
    engine::Handle<Rectange> self(this);
    auto finish = [self, pending, run] {
        Rectange* r = self.Get();
        if (--*pending > 0 || !r || run != r->m_Run) return;
        for (auto& l : r->ListResult) l.clear();
        r->m_Running = false;
        if (auto* play = PlayGameController::Instance()) play->OnWinAnimationEnded();
    };
    for (int pile = 0; pile < 4; ++pile) {
        const engine::Vector3 next = Point(pile + 1);
        for (int value : ListResult[static_cast<size_t>(pile)]) {
            Card* card = m_Cards[static_cast<size_t>(value)].Get();
            if (!card) continue;
            ++*pending;
            // Keeps the depth set by SendNext, so the order within a pile survives the move.
            const float z = card->transform()->position().z;
            engine::DOMove(card->transform(), {next.x, next.y, z}, TimeMoveRect)
                ->SetEase(engine::Ease::InOutQuad)
                ->OnComplete(finish);
        }
    }
    finish();
}

}  // namespace solitaire
