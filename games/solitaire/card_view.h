#pragma once
// One card object: its face (drawn rank and suit) or its back, its touch
// area, and its hint border. Touches of a face-up card go to the game state.
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"

namespace solitaire {

class Card : public engine::Component {
    PA_TYPE(Card, engine::Component)
  public:
    std::vector<engine::SpritePtr> m_Background;  // face pictures, one per face set
    std::vector<engine::SpritePtr> CardBacks;
    engine::Handle<engine::SpriteRenderer> Background;
    engine::Handle<engine::BoxCollider2D> m_Box;
    engine::Handle<engine::GameObject> m_Border;
    engine::Handle<engine::TextMesh> m_ValueSprite;     // rank in the corner
    engine::Handle<engine::TextMesh> m_SmallAttribute;  // suit under the rank
    engine::Handle<engine::TextMesh> m_Attribute;       // large suit in the middle
    int IndexCardFace = 0;
    int IndexCardBack = 0;
    int m_Value = 0;
    int m_Index = -1;
    int m_Collum = 12;
    bool IsFlip = false;
    bool IsInteractable = true;

    void Awake() override;

    void SetValue(int value);
    void SetFaceUp(bool faceUp);
    void SetCardFace(int index);
    void SetCardBack(int index);
    void Open() { SetFaceUp(true); }
    void Default() { SetFaceUp(false); }
    void ShowHint();
    void HideHint();
    void TurnInteractable(bool value);
    void Refresh();

    void OnMouseDown();
    void OnMouseDrag();
    void OnMouseUp();

  private:
    // The rank's character size as laid out; "10" is drawn narrower so that
    // it fits the step of the waste fan, which covers the rest of the corner.
    float m_RankCharacterSize = -1.0f;
    bool m_Pressed = false;
};

}  // namespace solitaire
