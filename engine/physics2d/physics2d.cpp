/*
 * Static front for scripts and game code: each call looks up the current physics system and
 * forwards to it. Without a system, the lookup logs an error and the call does nothing or returns
 * a neutral value, so callers need no check of their own. Queries for a single result take the
 * first entry of the system's full list.
 */
#include "engine/physics2d/physics2d.h"

#include "engine/log/log.h"
#include "engine/physics2d/physics2d_system.h"

namespace engine {
namespace {

// Looked up afresh on each call and not cached, so a change of current system takes effect at
// once. The result may be null.
Physics2DSystem* System() {
    Physics2DSystem* s = Physics2DSystem::Current();
    if (!s) Log::Error("Physics2D is not installed in this world (call InstallPhysics2D)");
    return s;
}

}  // namespace

Vector2 Physics2D::gravity() {
    Physics2DSystem* s = System();
    // Without a system this reports Earth-like gravity, not zero.
    return s ? s->gravity() : Vector2(0.0f, -9.81f);
}

void Physics2D::set_gravity(Vector2 value) {
    if (Physics2DSystem* s = System()) s->set_gravity(value);
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (Physics2DSystem* s = System()) s->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    Physics2DSystem* s = System();
    // False can mean either that the pair is not ignored or that there is no system; only the log
    // tells them apart.
    return s && s->GetIgnoreLayerCollision(layerA, layerB);
}

void Physics2D::IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore) {
    if (Physics2DSystem* s = System()) s->IgnoreCollision(a, b, ignore);
}

bool Physics2D::GetIgnoreCollision(Collider2D* a, Collider2D* b) {
    Physics2DSystem* s = System();
    return s && s->GetIgnoreCollision(a, b);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, int layerMask) {
    Physics2DSystem* s = System();
    return s ? s->OverlapCircleAll(point, radius, layerMask) : std::vector<Collider2D*>{};
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int layerMask) {
    // A missing system gives an empty list here, so it ends as null, just like no hit. Which
    // collider wins among several depends on the order the system returns.
    auto all = OverlapCircleAll(point, radius, layerMask);
    return all.empty() ? nullptr : all.front();
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    Physics2DSystem* s = System();
    if (!s) return nullptr;
    auto all = s->OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    Physics2DSystem* s = System();
    return s ? s->Raycast(origin, direction, distance, layerMask) : RaycastHit2D{};
}

RaycastHit2D Physics2D::GetRayIntersection(const Ray& ray, float distance, int layerMask) {
    Physics2DSystem* s = System();
    if (!s) return {};
    auto all = s->GetRayIntersectionAll(ray, distance, layerMask);
    // A default RaycastHit2D stands for no hit, as it does in Raycast without a system.
    return all.empty() ? RaycastHit2D{} : all.front();
}

}  // namespace engine
