#pragma once
// Sits on native-ad view parts as a pointer-down target; the SDK handles
// the taps on registered parts, so the handler itself does nothing.
#include "engine/core/object.h"
#include "engine/ui/event_interfaces.h"

namespace services {

class NativeAdClickHandler : public engine::Component, public engine::IPointerDownHandler {
    PA_TYPE(NativeAdClickHandler, engine::Component)
  public:
    void OnPointerDown(engine::PointerEventData& eventData) override;
};

}  // namespace services
