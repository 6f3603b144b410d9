#include "games/snake/install.h"

#include "engine/core/type_builder.h"
#include "games/snake/continue_manager.h"

namespace snake {
void Install() {
    engine::RegisterType<Game>();
    engine::RegisterType<ContinueManager>();
}
}  // namespace snake
