#include "engine/render/sprite_mask.h"

#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/render/asset_field_traits.h"

namespace engine {

PA_DEFINE_TYPE(SpriteMask, "SpriteMask", "engine.SpriteMask") {
    b.Field("sprite", &SpriteMask::sprite);
}

Bounds SpriteMask::bounds() const {
    if (!sprite || !transform()) return Renderer::bounds();
    return TransformBounds(sprite->bounds(), transform()->localToWorldMatrix());
}

}  // namespace engine
