/*
 * Shows the stock pile and passes taps on it to the table, without holding any cards itself. Awake
 * fills in the references that are still unset and hides the highlight; after that the other
 * methods only switch the collider, the border or the sprite. Each of them does nothing when its
 * target is absent.
 */
#include "games/solitaire/draw_card.h"

#include "engine/core/type_builder.h"
#include "engine/render/asset_field_traits.h"
#include "games/solitaire/table_view.h"

namespace solitaire {

PA_DEFINE_TYPE(DrawCard, "solitaire.DrawCard", "solitaire.DrawCard") {
    b.Field("m_Background", &DrawCard::m_Background);
    b.Field("m_Box", &DrawCard::m_Box);
    b.Field("m_SpriteRender", &DrawCard::m_SpriteRender);
    b.Field("m_Border", &DrawCard::m_Border);
    b.Field("CardBacks", &DrawCard::CardBacks);
    b.Field("CardBackIndex", &DrawCard::CardBackIndex);
    b.Method("OnMouseDown", &DrawCard::OnMouseDown);
}

void DrawCard::Awake() {
    // A reference that is already set is kept; only an unset one is looked up on the same object.
    if (!m_Box) m_Box = engine::Handle<engine::BoxCollider2D>(GetComponent<engine::BoxCollider2D>());
    if (!m_SpriteRender) m_SpriteRender = engine::Handle<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
    TurnOffShowHint();
}

void DrawCard::OnMouseDown() {
    if (auto* table = Table::Instance()) table->DrawCardTapped();
}

void DrawCard::EnableDraw(bool isDraw) {
    if (auto* box = m_Box.Get()) box->set_enabled(isDraw);
}

void DrawCard::ShowHintDraw() {
    if (auto* b = m_Border.Get()) b->SetActive(true);
}

void DrawCard::TurnOffShowHint() {
    if (auto* b = m_Border.Get()) b->SetActive(false);
}

void DrawCard::SetCardBack(int index) { CardBackIndex = index; }

void DrawCard::ShowStockLook(bool empty) {
    engine::SpriteRenderer* r = m_SpriteRender.Get();
    if (!r) return;
    if (empty) {
        if (m_Background.size() > 1) r->sprite = m_Background[1];
        r->color = {1, 1, 1, 0.2f};
    } else {
        if (!m_Background.empty()) r->sprite = m_Background[0];
        // Zero alpha makes the normal picture invisible, while the empty marker above is drawn at
        // 20 percent.
        r->color = {1, 1, 1, 0};
    }
}

}  // namespace solitaire
