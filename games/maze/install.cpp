#include "games/maze/install.h"

#include "engine/core/type_builder.h"
#include "games/maze/world_manager.h"

namespace maze {
void Install() { engine::RegisterType<WorldManager>(); }
}  // namespace maze
