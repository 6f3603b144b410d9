#pragma once
// The view's helpers: the background sprite sized to what the camera sees
// (with optional colliders just outside each edge), a mirrored copy of it,
// and a trigger sizer on the "CameraFocus" layer.
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"

namespace engine {
class SpriteRenderer;
class BoxCollider2D;
}  // namespace engine

namespace blocklight {

class MirrorBG : public engine::Component {
    PA_TYPE(MirrorBG, engine::Component)
public:
    engine::Handle<engine::SpriteRenderer> target;
    void UpdateBG();
};

// The size of the view: (2 x orthographic size x aspect, 2 x orthographic
// size), or none (10 x 10 stands in) without a usable camera or screen.
bool ViewSize(float orthoSize, int screenWidth, int screenHeight, engine::Vector2& out);

class BGScaler : public engine::Component {
    PA_TYPE(BGScaler, engine::Component)
public:
    engine::Handle<MirrorBG> mirror;
    engine::Handle<engine::BoxCollider2D> lCollider, rCollider, tCollider, bCollider;
    void Fit();
    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }
};

class CameraTriggerSizer : public engine::Component {
    PA_TYPE(CameraTriggerSizer, engine::Component)
public:
    void SetBox(engine::Vector2 size);
    void SetCircle(float radius);
    void LateUpdate() override;
};

}  // namespace blocklight
