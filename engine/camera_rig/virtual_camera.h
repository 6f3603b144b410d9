#pragma once
// A virtual camera: where the real camera should be and what lens it should
// use. The brain on the real camera applies the live one of highest priority.
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

// The body that keeps its follow target framed at a set distance, looking
// along the virtual camera's own forward axis.
struct FramingBody {
    using IsRecord = void;
    float cameraDistance = 10.0f;
    // Share of the screen the followed group fills; kept for the group
    // framing that callers set, not used for placement.
    float groupFramingSize = 0.8f;
    template <typename V>
    void Visit(V&& v) {
        v("cameraDistance", cameraDistance);
        v("groupFramingSize", groupFramingSize);
    }
};

struct LensSettings {
    using IsRecord = void;
    float fieldOfView = 60.0f;
    float orthographicSize = 5.0f;
    template <typename V>
    void Visit(V&& v) {
        v("fieldOfView", fieldOfView);
        v("orthographicSize", orthographicSize);
    }
};

struct CameraState {
    Vector3 position;
    Quaternion rotation;
    LensSettings lens;
};

class VirtualCamera : public Component {
    PA_TYPE(VirtualCamera, Component)
  public:
    int priority = 10;
    Handle<Transform> follow;
    Handle<Transform> lookAt;
    FramingBody body;
    LensSettings lens;

    // A recording stub of group framing: the sizes asked for, in order.
    void SetGroupFramingSize(float size);
    const std::vector<float>& groupFramingCalls() const { return groupFramingCalls_; }

    // Live: active in the hierarchy and enabled.
    bool isLive() const { return isActiveAndEnabled(); }
    // The pose and lens this camera asks for now.
    CameraState State() const;

  private:
    std::vector<float> groupFramingCalls_;
};

}  // namespace engine
