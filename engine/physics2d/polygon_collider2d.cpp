/*
 * Turns a polygon's outline into convex collider shapes, cutting it again only when the points
 * differ from the cached copy.
 */
#include "engine/physics2d/polygon_collider2d.h"

#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/log/log.h"
#include "engine/physics2d/convex_decomposition.h"

namespace engine {

PA_DEFINE_TYPE(PolygonCollider2D, "PolygonCollider2D", "engine.PolygonCollider2D") {
    b.Field("points", &PolygonCollider2D::points);
}

void PolygonCollider2D::LocalShapes(std::vector<ColliderShape2D>& out) const {
    // An empty outline equals the initially empty cachedPoints_, so cached_ is what forces the
    // first decomposition.
    if (!cached_ || cachedPoints_ != points) {
        cachedPoints_ = points;
        cached_ = true;
        pieces_ = DecomposeConvex(points, 8);
        if (pieces_.empty())
            Log::Warning(
                Concat(ToString(), ": the polygon has no area and takes no part in physics"));
    }
    for (const auto& piece : pieces_) {
        ColliderShape2D s;
        s.kind = ColliderShape2D::Kind::Polygon;
        // Pieces hold indices into cachedPoints_. The offset is added here, outside the cache, so
        // changing it needs no new decomposition.
        for (int i : piece) s.points.push_back(cachedPoints_[i] + offset);
        out.push_back(std::move(s));
    }
}

}  // namespace engine
