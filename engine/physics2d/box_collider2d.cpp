/*
 * Describes a box collider as a four-cornered polygon centred on its offset.
 */
#include "engine/physics2d/box_collider2d.h"

#include <cmath>

#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"

namespace engine {

PA_DEFINE_TYPE(BoxCollider2D, "BoxCollider2D", "engine.BoxCollider2D") {
    b.Field("size", &BoxCollider2D::size);
}

void BoxCollider2D::LocalShapes(std::vector<ColliderShape2D>& out) const {
    // A negative size counts as positive: (-2, 1) gives half extents 1 and 0.5, which keeps the
    // corners counter-clockwise.
    float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    ColliderShape2D s;
    s.kind = ColliderShape2D::Kind::Polygon;
    s.points = {offset + Vector2(-hx, -hy), offset + Vector2(hx, -hy), offset + Vector2(hx, hy),
                offset + Vector2(-hx, hy)};
    out.push_back(std::move(s));
}

}  // namespace engine
