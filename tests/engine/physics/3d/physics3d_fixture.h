#pragma once
// A headless world with 3D physics, one fixed step per frame, and helpers to
// build bodies and colliders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/physics3d/box_collider.h"
#include "engine/physics3d/capsule_collider.h"
#include "engine/physics3d/install.h"
#include "engine/physics3d/physics.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/physics3d/sphere_collider.h"
#include "engine/testing/harness.h"
#include "tests/engine/physics/3d/contact_recorder.h"

namespace engine::test3d {

// The world and its builders, for fixtures and for scenes built more than once.
struct Physics3DScene {
    Physics3DScene() {
        InstallPhysics3D(h.world());
        RegisterType<ContactRecorder>();
        h.dt = 0.02f;  // the default fixed step: exactly one step per frame
    }

    GameObject* Object(const std::string& name, Vector3 position, GameObject* parent = nullptr) {
        GameObject* g = h.world().CreateObject(name, parent);
        g->transform()->set_position(position);
        return g;
    }
    BoxCollider* Box(GameObject* g, Vector3 size, bool trigger = false) {
        auto* c = g->AddComponent<BoxCollider>();
        c->set_size(size);
        c->set_isTrigger(trigger);
        return c;
    }
    SphereCollider* Sphere(GameObject* g, float radius, bool trigger = false) {
        auto* c = g->AddComponent<SphereCollider>();
        c->set_radius(radius);
        c->set_isTrigger(trigger);
        return c;
    }
    Rigidbody* Body(GameObject* g, bool kinematic = false, bool gravity = true) {
        auto* b = g->AddComponent<Rigidbody>();
        b->set_isKinematic(kinematic);
        b->set_useGravity(gravity);
        return b;
    }
    ContactRecorder* Recorder(GameObject* g) { return g->AddComponent<ContactRecorder>(); }

    testing::Harness h;
};

class Physics3DTest : public ::testing::Test, public Physics3DScene {};

}  // namespace engine::test3d
