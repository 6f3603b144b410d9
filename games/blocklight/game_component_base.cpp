/*
 * Registers the component base with the engine, exposing no fields.
 */
#include "games/blocklight/game_component_base.h"

#include "engine/core/type_builder.h"

namespace blocklight {

PA_DEFINE_TYPE(GameComponentBase, "GameComponentBase", "blocklight.GameComponentBase") {}

}  // namespace blocklight
