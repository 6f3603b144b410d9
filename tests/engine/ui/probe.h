/*
 * Logs pointer callbacks as short strings in arrival order, so a test can compare whole sequences,
 * and keeps a separate count of clicks.
 */
#pragma once
// A component that records the pointer events it receives.
#include <string>
#include <vector>

#include "engine/ui/event_interfaces.h"

namespace engine::uitest {

class Probe : public Component,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public IPointerEnterHandler,
              public IPointerExitHandler {
    PA_TYPE(Probe, Component)
  public:
    std::vector<std::string> events;
    int clicks = 0;
    // Raises the same count as a pointer click but adds no entry to events, which tells a bound
    // call from a real click on this object.
    void Ping() { ++clicks; }
    void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(PointerEventData&) override {
        events.push_back("click");
        ++clicks;
    }
    void OnPointerEnter(PointerEventData&) override { events.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { events.push_back("exit"); }
};

}  // namespace engine::uitest
