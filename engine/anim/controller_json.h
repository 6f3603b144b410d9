#pragma once
// Reads an animator controller from its JSON form (docs/animation.md).
// Text that is not JSON, or not a controller, gives none and an error line;
// damaged records inside it are logged and skipped.
#include <memory>
#include <string>

#include "engine/anim/runtime_animator_controller.h"

namespace engine {

std::shared_ptr<RuntimeAnimatorController> ParseController(const std::string& text,
                                                           const std::string& where);

}  // namespace engine
