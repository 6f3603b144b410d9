/*
 * Finds the collider under the primary pointer and calls mouse methods by name on its object's
 * components. Dispatch drives it from the button state and keeps the pressed collider in a handle
 * between calls, so drag and release go to the collider that took the press. Pick casts the camera
 * ray and settles ties in depth. Send does the calls.
 */
#include "engine/physics2d/collider_pointer_events2d.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/layer_mask.h"
#include "engine/physics2d/physics2d_system.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

void Send(World& world, Collider2D* collider, const char* method) {
    // Handlers may add or remove components, so the loop walks a copy of the list. State is tested
    // just before each call, which skips a component that an earlier handler disabled.
    std::vector<Component*> list;
    for (auto& c : collider->gameObject()->components()) list.push_back(c.get());
    for (Component* c : list) {
        if (c->destroyed() || !c->awoken() || !c->isActiveAndEnabled()) continue;
        if (!c->Type().FindMethod(method)) continue;
        world.CallMethod(c, method);
    }
}

}  // namespace

Collider2D* ColliderPointerEvents2D::Pick(Physics2DSystem& system) {
    Camera* camera = Camera::main();
    if (!camera) return nullptr;
    Vector2 pointer = system.world().input().mousePosition();
    Ray ray = camera->ScreenPointToRay(Vector3(pointer.x, pointer.y, 0.0f));
    std::vector<RaycastHit2D> hits =
        system.GetRayIntersectionAll(ray, camera->farClipPlane, LayerMask::Everything);
    if (hits.empty()) return nullptr;
    // Hits come nearest first; at the same depth the one drawn in front wins,
    // then the one later in the hierarchy.
    std::vector<Collider2D*> tied;
    // Exact equality is enough to collect the ties, since the front hit holds the smallest
    // distance.
    for (const RaycastHit2D& h : hits)
        if (h.distance == hits.front().distance) tied.push_back(h.collider);
    if (tied.size() == 1) return tied.front();
    std::map<const GameObject*, int> hierarchy;
    int index = 0;
    system.world().ForEachObject(
        [&](GameObject* g) {
            hierarchy[g] = index++;
            return true;
        },
        false);
    auto key = [&](Collider2D* c) {
        Renderer* r = c->gameObject()->GetComponent<Renderer>();
        int layer = r ? SortingLayerOrder(r->sortingLayerName) : 0;
        int order = r ? r->sortingOrder : 0;
        auto it = hierarchy.find(c->gameObject());
        // Tuples compare left to right: (0, 5, 2) beats (0, 3, 9) on sorting order before
        // hierarchy is looked at. An object the walk did not reach gets -1 and loses to those it
        // did.
        return std::tuple<int, int, int>(layer, order, it == hierarchy.end() ? -1 : it->second);
    };
    Collider2D* best = tied.front();
    auto bestKey = key(best);
    for (size_t i = 1; i < tied.size(); ++i) {
        auto k = key(tied[i]);
        // With equal keys, as for two colliders on one object, the earlier hit stays.
        if (k > bestKey) {
            best = tied[i];
            bestKey = k;
        }
    }
    return best;
}

void ColliderPointerEvents2D::Dispatch(Physics2DSystem& system) {
    World& world = system.world();
    InputSystem& input = world.input();
    if (input.pointerCaptured) {
        pressed_ = nullptr;  // an overlay owns the pointer; the press is lost
        return;
    }
    Collider2D* pressed = pressed_.Get();
    if (pressed && !pressed->isActiveAndEnabled()) {
        // A collider switched off while pressed hears nothing more.
        pressed_ = nullptr;
        pressed = nullptr;
    }
    bool down = input.GetMouseButtonDown(0);
    bool up = input.GetMouseButtonUp(0);
    // A press and release in the same frame run both blocks, so down and up are sent in one call
    // with no drag between them.
    if (down) {
        pressed = Pick(system);
        pressed_ = Handle<Collider2D>(pressed);
        if (pressed) Send(world, pressed, "OnMouseDown");
    } else if (pressed && input.GetMouseButton(0)) {
        Send(world, pressed, "OnMouseDrag");
    }
    if (up) {
        // Read again from the handle, because a down or drag handler may have destroyed the
        // collider.
        pressed = pressed_.Get();
        pressed_ = nullptr;
        if (pressed && pressed->isActiveAndEnabled()) {
            // Picked before OnMouseUp is sent, so what that handler moves or disables cannot
            // change whether the release counts as a click.
            Collider2D* over = Pick(system);
            Send(world, pressed, "OnMouseUp");
            if (over == pressed && !pressed->destroyed()) Send(world, pressed, "OnMouseUpAsButton");
        }
    }
}

}  // namespace engine
