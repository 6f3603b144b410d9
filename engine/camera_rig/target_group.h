#pragma once
// A weighted group of targets that a virtual camera can follow: its object
// sits at the centre of the members' bounding box, refreshed each frame
// before the brains apply their cameras.
#include <vector>

#include "engine/camera_rig/live_count.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/geometry.h"

namespace engine {

struct TargetGroupMember {
    using IsRecord = void;
    Handle<Transform> target;
    float weight = 1.0f;
    float radius = 1.0f;
    template <typename V>
    void Visit(V&& v) {
        v("target", target);
        v("weight", weight);
        v("radius", radius);
    }
};

class TargetGroup : public Component {
    PA_TYPE(TargetGroup, Component)
  public:
    std::vector<TargetGroupMember> members;

    void AddMember(Transform* target, float weight, float radius);
    void RemoveMember(Transform* target);
    int FindMember(const Transform* target) const;  // -1 when absent
    // Members with a live target and a positive weight, each a sphere of its radius.
    bool IsEmpty() const;
    Bounds BoundingBox() const;
    // Moves the group's object to the centre of the box.
    void DoUpdate();

  private:
    [[no_unique_address]] LiveCount<TargetGroup> live_;
};

}  // namespace engine
