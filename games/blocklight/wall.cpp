/*
 * Turns a wall record into a live object and back. Load copies the record into the object's name,
 * transform and fields, then calls Setup, which fits collider and mesh to them. Whoever changes
 * size or disableOnJump later has to call Setup again for both to follow.
 */
#include "games/blocklight/wall.h"

#include "engine/core/world.h"
#include "engine/core/transform.h"
#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/physics2d/box_collider2d.h"
#include "games/blocklight/block_look.h"

namespace blocklight {

PA_DEFINE_TYPE(Wall, "Wall", "blocklight.Wall") {
    b.Field("size", &Wall::size);
    b.Field("disableOnJump", &Wall::disableOnJump);
}

void Wall::Load(const WallData& r) {
    gameObject()->set_name(r.name.empty() ? "Wall" : r.name);
    transform()->set_localPosition({r.position.x, r.position.y, 0});
    transform()->set_localRotation(r.rotation);
    size = r.size;
    disableOnJump = r.disableOnJump;
    Setup();
}

void Wall::Setup() {
    // An existing collider is reused, so Setup can be repeated without adding a second one.
    auto* box = GetComponent<engine::BoxCollider2D>();
    if (!box) box = gameObject()->AddComponent<engine::BoxCollider2D>();
    box->size = size;
    KeptBounds::ShapesChanged();
    float hx = size.x / 2, hy = size.y / 2;
    MeshData m;
    // The corners lie around the origin, so the object's position is the wall's centre: a size of
    // 4 by 2 gives x from -2 to 2 and y from -1 to 1.
    m.vertices = {{-hx, -hy, 0}, {hx, -hy, 0}, {hx, hy, 0}, {-hx, hy, 0}};
    m.triangles = {0, 1, 2, 0, 2, 3};
    engine::Color c = disableOnJump ? engine::Color(0.55f, 0.6f, 0.7f, 0.55f) : engine::Color(0.42f, 0.46f, 0.56f, 1);
    SetMesh(gameObject(), m, c, 0);
}

WallData Wall::GetWallData() const {
    WallData d;
    d.name = gameObject()->name();
    engine::Vector3 p = transform()->localPosition();
    d.position = {p.x, p.y};
    d.rotation = transform()->localRotation();
    d.size = size;
    d.disableOnJump = disableOnJump;
    return d;
}

engine::Rect Wall::worldRect() const {
    auto* box = GetComponent<engine::BoxCollider2D>();
    // Without a collider, the rectangle comes from position and size alone and ignores rotation.
    engine::Bounds b = box ? colliderBounds(*box) : engine::Bounds(transform()->position(), {size.x, size.y, 0});
    return engine::Rect(b.min().x, b.min().y, b.size().x, b.size().y);
}

}  // namespace blocklight
