/*
 * Registers the type of a component that describes no fields.
 */
#include "engine/ui/rect_mask_2d.h"

#include "engine/core/type_builder.h"

namespace engine {

PA_DEFINE_TYPE(RectMask2D, "RectMask2D", "engine.RectMask2D") {}

}  // namespace engine
