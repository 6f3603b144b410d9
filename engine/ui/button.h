#pragma once
// A control that raises onClick on a click while interactable.
#include "engine/core/events.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
    PA_TYPE(Button, Selectable)
  public:
    SerialEvent<> onClick;
    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
