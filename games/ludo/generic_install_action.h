#pragma once
// The button of a cross-promotion row: opens the row's install link.
#include <string>

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {
class Button;
}

namespace ludo {

class GenericInstallAction : public engine::Component {
    PA_TYPE(GenericInstallAction, engine::Component)
  public:
    std::string myURL;
    engine::Handle<engine::Button> thisButton;

    void Awake() override;
    void SetThisButtonsURL(const std::string& url) { myURL = url; }
    void OnClickThisButton();
};

}  // namespace ludo
