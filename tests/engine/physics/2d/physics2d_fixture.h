#pragma once
// A headless world with 2D physics, helpers to build bodies and colliders,
// and a component that records the contact and trigger callbacks it gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/circle_collider2d.h"
#include "engine/physics2d/collision_handlers2d.h"
#include "engine/physics2d/install.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/testing/harness.h"

namespace p2dtest {

struct Received {
    std::string kind;   // "CollisionEnter", "TriggerStay", ...
    std::string other;  // the other object's name, or "<none>"
    engine::Vector2 normal;
    engine::Vector2 relativeVelocity;
    int contacts = 0;
};

class ContactLog : public engine::Component,
                   public engine::ICollisionHandler2D,
                   public engine::ITriggerHandler2D {
    PA_TYPE(ContactLog, engine::Component)
  public:
    std::vector<Received> received;

    void OnCollisionEnter2D(const engine::Collision2D& c) override { Note("CollisionEnter", c); }
    void OnCollisionStay2D(const engine::Collision2D& c) override { Note("CollisionStay", c); }
    void OnCollisionExit2D(const engine::Collision2D& c) override { Note("CollisionExit", c); }
    void OnTriggerEnter2D(engine::Collider2D* other) override { Note("TriggerEnter", other); }
    void OnTriggerStay2D(engine::Collider2D* other) override { Note("TriggerStay", other); }
    void OnTriggerExit2D(engine::Collider2D* other) override { Note("TriggerExit", other); }

    int Count(const std::string& kind) const;
    // The kinds in order, e.g. {"CollisionEnter", "CollisionStay"}.
    std::vector<std::string> Kinds() const;
    void Clear() { received.clear(); }

  private:
    void Note(const char* kind, const engine::Collision2D& c);
    void Note(const char* kind, engine::Collider2D* other);
};

class Physics2DTest : public ::testing::Test {
  protected:
    Physics2DTest();
    ~Physics2DTest() override;

    engine::testing::Harness h;
    engine::World& w = h.world();

    // One fixed step per frame.
    void Steps(int n) { h.Step(n); }

    engine::GameObject* Object(const std::string& name, engine::Vector3 position,
                               engine::GameObject* parent = nullptr);
    engine::Rigidbody2D* Body(engine::GameObject* g,
                              engine::RigidbodyType2D type = engine::RigidbodyType2D::Dynamic);
    engine::CircleCollider2D* Circle(engine::GameObject* g, float radius);
    engine::BoxCollider2D* Box(engine::GameObject* g, engine::Vector2 size);
    ContactLog* Log(engine::GameObject* g);

    // A dynamic ball of radius 0.5 above a static 4x1 block at the origin.
    struct BallAndBlock {
        engine::GameObject* ball;
        engine::GameObject* block;
        ContactLog* ballLog;
        ContactLog* blockLog;
    };
    BallAndBlock MakeBallAndBlock(float height = 1.2f);
};

}  // namespace p2dtest
