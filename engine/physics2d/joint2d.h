#pragma once
// The base of 2D joints: it binds the Rigidbody2D on its own object to
// `connectedBody`, or to a fixed point in the world when that is none.
// Anchors are in each object's local space; with
// autoConfigureConnectedAnchor the connected anchor is worked out from
// `anchor` when the joint is made.
#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"

class b2Body;
class b2Joint;
class b2World;

namespace engine {

class Physics2DSystem;
class Rigidbody2D;

class Joint2D : public Component {
    PA_TYPE(Joint2D, Component)
  public:
    Joint2D();
    ~Joint2D() override;

    Handle<Rigidbody2D> connectedBody;
    bool enableCollision = false;
    Vector2 anchor;
    Vector2 connectedAnchor;
    bool autoConfigureConnectedAnchor = true;

    // True while the joint is part of the simulation.
    bool inSimulation() const { return joint_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

    // Where the two bodies and anchors are, in Box2D terms, for the kinds.
    struct Frame {
        b2Body* body;
        b2Body* connected;
        Vector2 localAnchor;           // on body
        Vector2 localConnectedAnchor;  // on connected
    };

  protected:
    // Makes the Box2D joint for this kind.
    virtual b2Joint* Create(b2World& world, const Frame& frame) = 0;
    // The kind's settings; a change remakes the joint.
    virtual void Settings(std::vector<float>& out) const = 0;

  private:
    friend class Physics2DSystem;
    uint64_t id_;
    Physics2DSystem* system_ = nullptr;
    b2Joint* joint_ = nullptr;
    b2Body* builtBody_ = nullptr;
    b2Body* builtConnected_ = nullptr;
    std::vector<float> signature_;
    bool warnedSameBody_ = false;
};

}  // namespace engine
