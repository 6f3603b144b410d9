#pragma once
// Every object's position in the hierarchy: local values, world values
// derived through the parent chain, and the hierarchy operations.
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/core/change_epochs.h"
#include "engine/core/object.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
    PA_TYPE(Transform, Component)
public:
    bool ReceivesCallbacks() const override { return false; }

    // Local values.
    Vector3 localPosition() const { return localPosition_; }
    void set_localPosition(Vector3 v) {
        if (!SameBits(v, localPosition_)) PositionMoved();
        localPosition_ = v;
        Touch();
    }
    Quaternion localRotation() const { return localRotation_; }
    void set_localRotation(Quaternion q) {
        if (!SameBits(q, localRotation_)) Moved();
        localRotation_ = q;
        Touch();
    }
    Vector3 localScale() const { return localScale_; }
    void set_localScale(Vector3 v) {
        if (!SameBits(v, localScale_)) Moved();
        localScale_ = v;
        Touch();
    }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void set_localEulerAngles(Vector3 e) { set_localRotation(Quaternion::Euler(e)); }

    // World values.
    Vector3 position() const;
    void set_position(Vector3 v);
    Quaternion rotation() const;
    void set_rotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void set_eulerAngles(Vector3 e) { set_rotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;
    void SetPositionAndRotation(Vector3 p, Quaternion q) { set_position(p); set_rotation(q); }

    Vector3 forward() const { return rotation() * Vector3::forward; }
    Vector3 up() const { return rotation() * Vector3::up; }
    Vector3 right() const { return rotation() * Vector3::right; }
    void set_forward(Vector3 v) { set_rotation(Quaternion::LookRotation(v, Vector3::up)); }
    void set_up(Vector3 v) { set_rotation(Quaternion::FromToRotation(Vector3::up, v)); }

    Matrix4x4 localToWorldMatrix() const { return WorldMatrix(); }
    Matrix4x4 worldToLocalMatrix() const { return InverseMatrix(); }
    Vector3 TransformPoint(Vector3 p) const { return WorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return InverseMatrix().MultiplyPoint3x4(p); }
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(Vector3 v) const { return WorldMatrix().MultiplyVector(v); }
    Vector3 InverseTransformVector(Vector3 v) const { return InverseMatrix().MultiplyVector(v); }

    void Translate(Vector3 delta, Space space = Space::Self);
    void Rotate(Vector3 eulers, Space space = Space::Self);
    void Rotate(Vector3 axis, float angle, Space space = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float angle);
    void LookAt(Vector3 target, Vector3 worldUp = Vector3::up);

    // Hierarchy.
    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const;
    Transform* GetChild(int index) const;  // counts children destroyed this frame
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    // A relative path of exact child names ("a/b"); inactive children count.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform* other) const;

    // Set by every write and by parent changes; physics sync clears it.
    bool hasChanged() const;

    // Whether neither this transform's local values nor those of any
    // ancestor moved after the pose count stood at `stamp` (epochs::Pose()).
    // A re-parenting moves the hierarchy count instead: check that too.
    bool PoseUnchangedSince(uint64_t stamp) const;
    void set_hasChanged(bool value) { changed_ = value; }

    // Engine use.
    // The parent link changed (re-parented, unlinked, linked as a root): the
    // world values kept for this transform and those below it are stale.
    void MarkRelinked() { linkedAt_ = epochs::Pose(); }
    void CopyLocalFrom(const Transform& other);
    void BeforeParentChange(GameObject* newParent, bool worldPositionStays);
    void AfterParentChange();
    // Set when Instantiate placed this copy at a given world pose, so that a
    // layout that has not run on it yet derives its values from that pose.
    void MarkPosePlaced() { posePlaced_ = true; }
    bool posePlaced() const { return posePlaced_; }

    // Set by a layout rect on the same object: its moves are told apart
    // (epochs::RectPose) from those of the rest of the world.
    void MarkCarriesRect() { carriesRect_ = true; }

private:
    // Every write marks the transform changed; the world values cached below
    // are recomputed only when some pose in the world really moved.
    void Touch() { changed_ = true; }
    void Moved() { movedAt_ = epochs::PoseChanged(); }
    void PositionMoved() {
        Moved();
        if (carriesRect_) epochs::RectPoseChanged();
    }
    bool carriesRect_ = false;
    // The world values kept below are computed from this transform's chain
    // as it stood at some pose count; they hold while no transform on the
    // chain moved or was re-linked since then, so a world where other things
    // move keeps them. `at` is brought up to the current count when it holds.
    bool KeptHolds(uint64_t& at) const;
    const Matrix4x4& WorldMatrix() const;
    const Matrix4x4& InverseMatrix() const;
    template <typename V>
    static bool SameBits(const V& a, const V& b) {
        return std::memcmp(&a, &b, sizeof(V)) == 0;
    }
    mutable Matrix4x4 worldMatrix_;
    mutable Matrix4x4 inverseMatrix_;
    mutable Quaternion worldRotation_;
    mutable uint64_t worldMatrixAt_ = 0, inverseMatrixAt_ = 0, worldRotationAt_ = 0;
    // The pose count at this transform's last change of local values, and
    // at the last change of its parent link.
    uint64_t movedAt_ = 0;
    uint64_t linkedAt_ = 0;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one;
    bool changed_ = true;
    bool posePlaced_ = false;
    // Pose kept across a re-parenting with worldPositionStays.
    bool keepWorld_ = false;
    Vector3 savedPosition_;
    Quaternion savedRotation_;
    Vector3 savedScale_;
};

}  // namespace engine
