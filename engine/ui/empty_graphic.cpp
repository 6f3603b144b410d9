/*
 * Registers the type, which describes no fields of its own.
 */
#include "engine/ui/empty_graphic.h"

#include "engine/core/type_builder.h"

namespace engine {

PA_DEFINE_TYPE(EmptyGraphic, "EmptyGraphic", "engine.EmptyGraphic") {}

}  // namespace engine
