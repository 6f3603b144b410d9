#pragma once
// The stock's own object: its picture (normal or empty), its touch area and
// its highlight. The stock and waste lists live in the game state; a tap here
// asks the table to draw.
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace solitaire {

class DrawCard : public engine::Component {
    PA_TYPE(DrawCard, engine::Component)
  public:
    std::vector<engine::SpritePtr> m_Background;  // 0 normal, 1 empty stock
    engine::Handle<engine::BoxCollider2D> m_Box;
    engine::Handle<engine::SpriteRenderer> m_SpriteRender;
    engine::Handle<engine::GameObject> m_Border;
    std::vector<engine::SpritePtr> CardBacks;
    int CardBackIndex = 0;

    void Awake() override;
    void OnMouseDown();

    void EnableDraw(bool isDraw);
    void ShowHintDraw();
    void TurnOffShowHint();
    void SetCardBack(int index);
    // The pile shows the cards themselves; the empty stock shows its marker.
    void ShowStockLook(bool empty);
};

}  // namespace solitaire
