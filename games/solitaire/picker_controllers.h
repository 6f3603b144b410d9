#pragma once
// The three pickers of the settings screen (card backs, card faces, table
// backgrounds): one item per picture, the stored choice marked, a choice
// stored and applied at once.
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace solitaire {

class CardBackValue : public engine::Component {
    PA_TYPE(CardBackValue, engine::Component)
  public:
    int IndexCard = 0;
    engine::Handle<engine::GameObject> BlockCard;  // the check mark
    engine::Handle<engine::Image> Picture;

    void IsCheckedCard(bool isChecked);
};

class PickerController : public engine::Component {
    PA_TYPE(PickerController, engine::Component)
  public:
    std::vector<engine::SpritePtr> Pictures;
    engine::Handle<engine::GameObject> Template;
    engine::Handle<engine::GameObject> Parent;
    engine::Handle<engine::CanvasGroup> Alpha;
    bool IsPlayGame = false;
    int PreCardBack = -1;

    void Start() override;

    void Show(bool isplaygame);
    void Hide();
    bool IsShown() const;
    void OnCardBackClick(CardBackValue* item);
    void OnBackClick();
    const std::vector<engine::Handle<CardBackValue>>& Items() const { return m_Items; }

  protected:
    virtual int Stored() const { return 0; }
    virtual void StoreAndApply(int) {}

  private:
    std::vector<engine::Handle<CardBackValue>> m_Items;
};

class CardPackController : public PickerController {
    PA_TYPE(CardPackController, PickerController)
  protected:
    int Stored() const override;
    void StoreAndApply(int index) override;
};

class CardFaceController : public PickerController {
    PA_TYPE(CardFaceController, PickerController)
  protected:
    int Stored() const override;
    void StoreAndApply(int index) override;
};

class BackGroundController : public PickerController {
    PA_TYPE(BackGroundController, PickerController)
  public:
    // The table background shown behind the cards.
    engine::Handle<engine::GameObject> TableBackground;
    std::vector<engine::Color> Colors;

    void Awake() override;

  protected:
    int Stored() const override;
    void StoreAndApply(int index) override;
};

}  // namespace solitaire
