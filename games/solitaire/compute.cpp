/*
 * Carries one card gesture from the pointer to the game state and the outcome on to the table
 * view. A touch leaves the picked cards with the view, and the drag and release steps read an
 * empty list there as nothing being held. The model is built on first use, so State() works even
 * before Awake has run.
 */
#include "games/solitaire/compute.h"

#include "engine/core/type_builder.h"
#include "engine/math/random.h"
#include "games/solitaire/play_game_controller.h"
#include "games/solitaire/solute_game_control.h"
#include "games/solitaire/table_view.h"

namespace solitaire {

PA_DEFINE_TYPE(Compute, "solitaire.Compute", "solitaire.Compute") {
    b.Field("Dept", &Compute::Dept);
    b.Order(-150);
}

void Compute::Awake() {
    m_Instance = engine::Handle<Compute>(this);
    Model();
}

void Compute::OnDestroy() {
    // Another instance may have taken the handle in its own Awake, so only the current holder
    // clears it.
    if (m_Instance.Get() == this) m_Instance = nullptr;
}

KlondikeTable& Compute::Model() {
    if (!m_Model) {
        // The engine's seeded source, so a scenario's --seed repeats its deals.
        m_Model = std::make_unique<KlondikeTable>(SoluteGameControl::CurrentLayout(),
                                                  [](int a, int b) { return engine::Random::Range(a, b); });
    }
    return *m_Model;
}

void Compute::HandleOnTouch(int collum, int index, int value, Point2 position, float depth) {
    Table* table = Table::Instance();
    if (!table || !table->CanTouchCards()) return;
    // Touches on tableau and foundation cards leave the stored depth as it was.
    if (collum >= kStockCollum) Dept = depth;
    table->HideHint();
    const TouchResult r = State().HandleOnTouch(collum, index, value, position);
    if (r.startClock) {
        if (auto* play = PlayGameController::Instance()) play->StartTimeCount();
    }
    table->SetResult(r.cards);
}

void Compute::HandleOnDrag(Point2 position, int collum, int index) {
    Table* table = Table::Instance();
    if (!table || table->ResultCards().empty()) return;
    State().HandleOnDrag(position, collum, index);
    table->DragCard(position);
}

void Compute::HandleEndDrag(int collum, int index, int value, Point2 position) {
    Table* table = Table::Instance();
    if (!table || table->ResultCards().empty()) {
        State().HandleEndDrag(collum, index, value, position);  // clears a stale pick
        return;
    }
    // The result still lists the picked cards, although the state has dropped its pick by the time
    // this returns.
    const MoveResult r = State().HandleEndDrag(collum, index, value, position);
    if (r.moved) {
        table->Handle_OnCardEndDrag(r);
    } else {
        table->Handle_OnCardFailed();
    }
}

}  // namespace solitaire
