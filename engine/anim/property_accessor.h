#pragma once
// A curve binding resolved against one object tree: reads and writes one
// float channel of a transform, a component's enabled flag, the object's
// active flag, a fast accessor or any registered field. Bool channels are
// true above 0.5.
#include <string>
#include <vector>

#include "engine/anim/animatable_properties.h"
#include "engine/anim/animation_clip.h"
#include "engine/core/change_epochs.h"
#include "engine/core/handle.h"
#include "engine/core/type_info.h"

namespace engine {

class GameObject;
class Transform;

class PropertyAccessor {
  public:
    enum class Kind { None, Position, Euler, Scale, Enabled, Active, Fast, Field };

    // A `None` accessor (and a warning) when the path, component or property is missing.
    static PropertyAccessor Resolve(GameObject* root, const CurveBinding& binding);

    Kind kind() const { return kind_; }
    bool valid() const { return kind_ != Kind::None && target(); }
    // What the handle names, asked again only after the hierarchy count
    // moved: a handle stops naming its object only when that is destroyed,
    // which moves the count. Animators ask it several times a channel a frame.
    Object* target() const {
        const uint64_t now = epochs::Hierarchy();
        if (resolvedAt_ != now) {
            resolved_ = target_.GetObject();
            resolvedAt_ = now;
        }
        return resolved_;
    }
    int axis() const { return axis_; }
    bool IsTransform() const {
        return kind_ == Kind::Position || kind_ == Kind::Euler || kind_ == Kind::Scale;
    }

    float Get() const;
    // Writes at once; transform channels are better written through PoseWriter.
    void Set(float value) const;

  private:
    Kind kind_ = Kind::None;
    int axis_ = 0;
    AnyHandle target_;
    mutable Object* resolved_ = nullptr;
    mutable uint64_t resolvedAt_ = 0;
    const AnimatableProperty* fast_ = nullptr;
    const FieldInfo* field_ = nullptr;
    std::vector<std::string> sub_;
};

// Gathers the transform channels written in one evaluation so that each
// transform is written once, with all three Euler angles together (writing
// one angle at a time would go through a read-back that may flip them).
class PoseWriter {
  public:
    void Write(const PropertyAccessor& accessor, float value);
    void Flush();

  private:
    struct Pending {
        Transform* transform;
        float values[3][3];
        bool set[3][3];
    };
    std::vector<Pending> pending_;
};

}  // namespace engine
