/*
 * Keeps the background matched to what the camera sees. BGScaler runs Fit at the start and again
 * in each LateUpdate: ViewSize converts the camera and screen into world units, the sprite takes
 * that size, then the mirror and the edge colliders follow. CameraTriggerSizer works apart from
 * this and gives its object a box or circle trigger that stays unrotated.
 */
#include "games/blocklight/background.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/input/screen.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/circle_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "games/blocklight/game_layers.h"

namespace blocklight {

PA_DEFINE_TYPE(MirrorBG, "MirrorBG", "blocklight.MirrorBG") { b.Field("target", &MirrorBG::target); }
PA_DEFINE_TYPE(BGScaler, "BGScaler", "blocklight.BGScaler") {
    b.Field("mirror", &BGScaler::mirror);
    b.Field("lCollider", &BGScaler::lCollider);
    b.Field("rCollider", &BGScaler::rCollider);
    b.Field("tCollider", &BGScaler::tCollider);
    b.Field("bCollider", &BGScaler::bCollider);
}
PA_DEFINE_TYPE(CameraTriggerSizer, "CameraTriggerSizer", "blocklight.CameraTriggerSizer") {}

// An orthographic size of 5 on a 1920 x 1080 screen gives a height of 10 and a width of about
// 17.78. Writing the test as !(orthoSize > 0) also turns away NaN.
bool ViewSize(float orthoSize, int w, int h, engine::Vector2& out) {
    if (!(orthoSize > 0) || !std::isfinite(orthoSize) || w <= 0 || h <= 0) {
        out = {10, 10};
        return false;
    }
    float height = 2 * orthoSize;
    out = {height * static_cast<float>(w) / static_cast<float>(h), height};
    return true;
}

void BGScaler::Fit() {
    auto* sprite = gameObject()->GetComponent<engine::SpriteRenderer>();
    engine::Camera* camera = engine::Camera::main();
    engine::Vector2 size;
    bool ok = ViewSize(camera ? camera->orthographicSize : 0, engine::Screen::width(), engine::Screen::height(), size);
    if (sprite) sprite->size = size;
    // Without a usable view the sprite still gets the 10 x 10 fallback, while the mirror and
    // colliders keep their last state.
    if (!ok) return;
    // The mirror copies its target's size, so it runs after the new sprite size is written.
    if (mirror) mirror->UpdateBG();
    float w = size.x, h = size.y;
    auto place = [](engine::BoxCollider2D* c, engine::Vector2 s, engine::Vector2 at) {
        if (!c) return;
        c->size = s;
        c->offset = at;
    };
    place(lCollider.Get(), {1, h}, {w / 2 + 0.5f, 0});
    place(rCollider.Get(), {1, h}, {-(w / 2 + 0.5f), 0});
    // The boxes are 1 thick, so the extra 0.5 puts the inner face on the view's edge: at height 10
    // the centre is at 5.5 and the box spans 5 to 6.
    place(tCollider.Get(), {w, 1}, {0, h / 2 + 0.5f});
    place(bCollider.Get(), {w, 1}, {0, -(h / 2 + 0.5f)});
}

void MirrorBG::UpdateBG() {
    if (!target) return;
    engine::Vector3 p = target->transform()->position();
    transform()->set_position({p.x, p.y, -5});
    if (auto* own = gameObject()->GetComponent<engine::SpriteRenderer>()) own->size = target->size;
    // A world scale of one whatever the parents do.
    transform()->set_localScale({1, 1, 1});
    // With the local scale at one, this reads the parents' combined scale; a parent scale of 2
    // then gives a local 0.5. An axis scaled to zero has no inverse and keeps 1.
    engine::Vector3 world = transform()->lossyScale();
    transform()->set_localScale({world.x != 0 ? 1 / world.x : 1, world.y != 0 ? 1 / world.y : 1,
                                 world.z != 0 ? 1 / world.z : 1});
}

void CameraTriggerSizer::SetBox(engine::Vector2 size) {
    auto* box = gameObject()->GetComponent<engine::BoxCollider2D>();
    if (!box) {
        // Colliders of another kind go at once, so the old shape does not keep triggering beside
        // the new box.
        for (auto* c : gameObject()->GetComponents<engine::Collider2D>()) engine::World::Current().DestroyImmediate(c);
        box = gameObject()->AddComponent<engine::BoxCollider2D>();
    }
    box->isTrigger = true;
    box->size = size;
    gameObject()->set_layer(CameraFocusLayer());
}

void CameraTriggerSizer::SetCircle(float radius) {
    auto* circle = gameObject()->GetComponent<engine::CircleCollider2D>();
    if (!circle) {
        for (auto* c : gameObject()->GetComponents<engine::Collider2D>()) engine::World::Current().DestroyImmediate(c);
        circle = gameObject()->AddComponent<engine::CircleCollider2D>();
    }
    circle->isTrigger = true;
    circle->radius = radius;
    gameObject()->set_layer(CameraFocusLayer());
}

// Setting the world rotation after the frame's updates cancels a turning parent, which would
// otherwise tilt the box.
void CameraTriggerSizer::LateUpdate() { transform()->set_rotation(engine::Quaternion::identity); }

}  // namespace blocklight
