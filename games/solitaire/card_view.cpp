/*
 * Draws a card from its stored state and passes its touches on to Compute. The setters for value,
 * side and pictures change one field and call Refresh, which rebuilds sprite, texts and colour
 * from all of them, so their order does not matter. A touch runs from OnMouseDown through
 * OnMouseDrag to OnMouseUp, and m_Pressed lets the later two act only after an accepted press.
 */
#include "games/solitaire/card_view.h"

#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/asset_field_traits.h"
#include "engine/render/camera.h"
#include "games/solitaire/card.h"
#include "games/solitaire/compute.h"

namespace solitaire {
namespace {

// Two digits in the width of about one and a fifth.
constexpr float kTwoDigitRankScale = 0.6f;
// Indexed by Rank, 0 to 12. Entry 9, "10", is the only one with two characters, which is why
// Refresh tests for rank 9.
const char* const kRanks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
// Suits 0 and 1 share the dark colour, 2 and 3 the red one.
const char* const kSuits[] = {"\u2660", "\u2663", "\u2665", "\u2666"};

void SetText(const engine::Handle<engine::TextMesh>& text, const std::string& value, engine::Color colour,
             bool visible) {
    engine::TextMesh* t = text.Get();
    // Cards may lack some of the texts; a missing one is skipped.
    if (!t) return;
    // Hiding empties the string and leaves the text object active.
    t->text = visible ? value : std::string();
    t->color = colour;
}

}  // namespace

PA_DEFINE_TYPE(Card, "solitaire.Card", "solitaire.Card") {
    b.Field("m_Background", &Card::m_Background);
    b.Field("CardBacks", &Card::CardBacks);
    b.Field("Background", &Card::Background);
    b.Field("m_Box", &Card::m_Box);
    b.Field("m_Border", &Card::m_Border);
    b.Field("m_ValueSprite", &Card::m_ValueSprite);
    b.Field("m_SmallAttribute", &Card::m_SmallAttribute);
    b.Field("m_Attribute", &Card::m_Attribute);
    b.Field("IndexCardFace", &Card::IndexCardFace);
    b.Field("IndexCardBack", &Card::IndexCardBack);
    b.Field("m_Value", &Card::m_Value);
    b.Field("m_Index", &Card::m_Index);
    b.Field("m_Collum", &Card::m_Collum);
    b.Field("IsFlip", &Card::IsFlip);
    b.Field("IsInteractable", &Card::IsInteractable);
    // The touch handlers are not overrides of Component, so they are registered here by name.
    b.Method("OnMouseDown", &Card::OnMouseDown);
    b.Method("OnMouseDrag", &Card::OnMouseDrag);
    b.Method("OnMouseUp", &Card::OnMouseUp);
}

void Card::Awake() {
    // References that are already set are kept; only empty ones are looked up on the card's own
    // object.
    if (!Background) Background = engine::Handle<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
    if (!m_Box) m_Box = engine::Handle<engine::BoxCollider2D>(GetComponent<engine::BoxCollider2D>());
    HideHint();
    Refresh();
}

void Card::SetValue(int value) {
    m_Value = value;
    Refresh();
}

void Card::SetFaceUp(bool faceUp) {
    IsFlip = faceUp;
    Refresh();
}

void Card::SetCardFace(int index) {
    IndexCardFace = index;
    Refresh();
}

void Card::SetCardBack(int index) {
    IndexCardBack = index;
    Refresh();
}

void Card::Refresh() {
    // An empty list gives no sprite and an index outside the list gives the first picture, so a
    // picture index that does not exist still shows a card.
    const auto pick = [](const std::vector<engine::SpritePtr>& list, int index) -> engine::SpritePtr {
        if (list.empty()) return nullptr;
        if (index < 0 || index >= static_cast<int>(list.size())) return list.front();
        return list[static_cast<size_t>(index)];
    };
    if (auto* r = Background.Get()) r->sprite = IsFlip ? pick(m_Background, IndexCardFace) : pick(CardBacks, IndexCardBack);
    const bool valid = IsCardValue(m_Value);
    // Card 41 has rank 10 and suit 1, a dark jack; card 38 has rank 9 and suit 2, a red ten. An
    // invalid value takes the dark colour.
    const engine::Color colour = valid && Colour(m_Value) == 1 ? engine::Color{0.8f, 0.1f, 0.12f, 1}
                                                               : engine::Color{0.08f, 0.08f, 0.1f, 1};
    // The texts are separate objects, so they must be emptied when the card shows its back. A
    // face-up card with an invalid value shows only its blank face.
    const bool shown = IsFlip && valid;
    SetText(m_ValueSprite, valid ? kRanks[Rank(m_Value)] : "", colour, shown);
    if (engine::TextMesh* rank = m_ValueSprite.Get()) {
        // The laid-out size is stored once, with a negative value meaning not yet read. Scaling
        // always starts from it, so refreshing a ten twice gives 0.6 of the size both times, not
        // 0.36, and the card returns to full size when its value changes.
        if (m_RankCharacterSize < 0) m_RankCharacterSize = rank->characterSize;
        rank->characterSize = valid && Rank(m_Value) == 9 ? m_RankCharacterSize * kTwoDigitRankScale
                                                          : m_RankCharacterSize;
    }
    SetText(m_SmallAttribute, valid ? kSuits[Suit(m_Value)] : "", colour, shown);
    SetText(m_Attribute, valid ? kSuits[Suit(m_Value)] : "", colour, shown);
}

void Card::ShowHint() {
    if (auto* b = m_Border.Get()) b->SetActive(true);
}

void Card::HideHint() {
    if (auto* b = m_Border.Get()) b->SetActive(false);
}

void Card::TurnInteractable(bool value) {
    IsInteractable = value;
    // Switching the collider off keeps touches from reaching the card, whichever side it shows.
    if (auto* box = m_Box.Get()) box->set_enabled(value);
}

void Card::OnMouseDown() {
    // Cleared first, so that a press which is refused below cannot leave an earlier one active and
    // let drags through.
    m_Pressed = false;
    if (!IsFlip) return;  // face-down cards ignore touches
    Compute* compute = Compute::GetInstance();
    if (!compute) return;
    m_Pressed = true;
    const engine::Vector3 p = transform()->position();
    compute->HandleOnTouch(m_Collum, m_Index, m_Value, {p.x, p.y}, p.z);
}

void Card::OnMouseDrag() {
    Compute* compute = Compute::GetInstance();
    engine::Camera* camera = engine::Camera::main();
    if (!m_Pressed || !compute || !camera) return;
    const engine::Vector2 mouse = engine::World::Current().input().mousePosition();
    // Only x and y of the result are used; the depth is dropped.
    const engine::Vector3 world = camera->ScreenToWorldPoint({mouse.x, mouse.y, 800.0f});
    compute->HandleOnDrag({world.x, world.y}, m_Collum, m_Index);
}

void Card::OnMouseUp() {
    if (!m_Pressed) return;
    // Cleared before the lookup, so the press ends even when there is no Compute to receive it.
    m_Pressed = false;
    Compute* compute = Compute::GetInstance();
    if (!compute) return;
    // Read at release, so Compute gets the place where the card was dropped, not where the drag
    // began.
    const engine::Vector3 p = transform()->position();
    compute->HandleEndDrag(m_Collum, m_Index, m_Value, {p.x, p.y});
}

}  // namespace solitaire
