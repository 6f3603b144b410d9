#pragma once
// Computes the table's layout at creation from the screen and the card
// picture: card size and scale, column spacing and anchors.
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/render/camera.h"
#include "games/solitaire/layout.h"

namespace solitaire {

class SoluteGameControl : public engine::Component {
    PA_TYPE(SoluteGameControl, engine::Component)
  public:
    static inline engine::Handle<SoluteGameControl> Instance;

    engine::Handle<engine::Camera> camera;
    // The card picture's size in world units and the card template's x scale.
    engine::Vector2 cardSpriteSize{0.64f, 0.9f};
    float cardTemplateScale = 1.2f;

    void Awake() override;
    void OnDestroy() override;

    void InitGameData();
    const TableLayout& Layout() const { return m_Layout; }
    // The layout of the current scene's controller, or one for the reference
    // portrait screen when there is none.
    static TableLayout CurrentLayout();

  private:
    TableLayout m_Layout;
};

}  // namespace solitaire
