/*
 * Derives world values from local ones through the parent chain and turns world writes back into
 * local values. World matrix, inverse and world rotation are kept with the pose count they were
 * computed at, and KeptHolds decides on reading whether they still stand, so a write need not
 * visit the children. This relies on writes to local values being stamped by Moved or
 * PositionMoved, and link changes by MarkRelinked. BeforeParentChange and AfterParentChange
 * bracket a parent change and can carry the world pose across it.
 */
#include "engine/core/transform.h"

#include "engine/core/type_builder.h"
#include "engine/core/world.h"

namespace engine {

// No fields are described, so field-by-field reading and copying do not cover the pose;
// CopyLocalFrom copies it.
PA_DEFINE_TYPE(Transform, "Transform", "engine.Transform") { b.Single(); }

Transform* Transform::parent() const {
    GameObject* p = gameObject()->parent();
    return p ? p->transform() : nullptr;
}

// Walks up to the root, because an ancestor's move can change this world value too. With `at` 10,
// a current count of 15 and a newest stamp of 8 on the chain, the value holds and `at` becomes 15,
// which lets the next call return at the first test. A parent stamped 12 makes it stale.
bool Transform::KeptHolds(uint64_t& at) const {
    const uint64_t now = epochs::Pose();
    if (at == now) return true;
    if (at == 0) return false;
    for (const Transform* t = this; t; t = t->parent())
        if (t->movedAt_ > at || t->linkedAt_ > at) return false;
    at = now;
    return true;
}

const Matrix4x4& Transform::WorldMatrix() const {
    if (!KeptHolds(worldMatrixAt_)) {
        Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        Transform* p = parent();
        // The parent goes on the left, so a point passes through the local matrix first. The
        // recursion also refreshes stale ancestors.
        worldMatrix_ = p ? p->WorldMatrix() * local : local;
        worldMatrixAt_ = epochs::Pose();
    }
    return worldMatrix_;
}

const Matrix4x4& Transform::InverseMatrix() const {
    if (!KeptHolds(inverseMatrixAt_)) {
        inverseMatrix_ = WorldMatrix().inverse();
        inverseMatrixAt_ = epochs::Pose();
    }
    return inverseMatrix_;
}

Vector3 Transform::position() const {
    Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::set_position(Vector3 v) {
    Transform* p = parent();
    // With an unturned parent at x = 10 and scale 2, world x = 14 becomes local x = (14 - 10) / 2
    // = 2.
    localPosition_ = p ? p->InverseTransformPoint(v) : v;
    PositionMoved();
    Touch();
}

Quaternion Transform::rotation() const {
    // Built from rotations alone, so scales on the chain do not enter it.
    if (!KeptHolds(worldRotationAt_)) {
        Transform* p = parent();
        worldRotation_ = p ? p->rotation() * localRotation_ : localRotation_;
        worldRotationAt_ = epochs::Pose();
    }
    return worldRotation_;
}

void Transform::set_rotation(Quaternion q) {
    Transform* p = parent();
    // World rotation is parent * local, so the parent's inverse on the left leaves the local part.
    localRotation_ = p ? Quaternion::Inverse(p->rotation()) * q : q;
    Moved();
    Touch();
}

Vector3 Transform::lossyScale() const {
    Transform* p = parent();
    // Multiplied axis by axis without regard to rotation, and walked anew on each call.
    return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

void Transform::Translate(Vector3 delta, Space space) {
    // A Self delta is turned but not scaled: (0, 0, 1) moves one world unit along forward.
    if (space == Space::World) set_position(position() + delta);
    else set_position(position() + TransformDirection(delta));
}

void Transform::Rotate(Vector3 eulers, Space space) {
    Quaternion q = Quaternion::Euler(eulers);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self) set_localRotation(localRotation_ * q);
    else set_rotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float angle, Space space) {
    if (space == Space::Self) set_localRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
    else set_rotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    set_position(point + q * (position() - point));
    set_rotation(q * rotation());
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    Vector3 dir = target - position();
    // The length is squared, so a target within 1e-6 units leaves the rotation as it is.
    if (dir.sqrMagnitude() < 1e-12f) return;
    set_rotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    World::Current().SetParent(gameObject(), newParent ? newParent->gameObject() : nullptr, worldPositionStays);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return const_cast<Transform*>(t);
}

int Transform::childCount() const { return static_cast<int>(gameObject()->children().size()); }

Transform* Transform::GetChild(int index) const {
    const auto& children = gameObject()->children();
    if (index < 0 || index >= static_cast<int>(children.size())) {
        Log::Error(Concat("Transform child out of bounds: ", index, " of ", children.size(), " on ", name()));
        return nullptr;
    }
    GameObject* child = children[static_cast<size_t>(index)];
    // Null can come back for an index in range, so loops up to childCount must check for it.
    return child->destroyed() ? nullptr : child->transform();
}

int Transform::GetSiblingIndex() const {
    GameObject* g = gameObject();
    World& w = World::Current();
    // Roots sit in two lists, and the index counts within the object's own one.
    const auto& list = g->parent() ? g->parent()->children() : (g->kept() ? w.keptRoots() : w.sceneRoots());
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == g) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) { World::Current().SetSiblingIndex(gameObject(), index); }

// For "a/b" the first pass takes "a" and sets start to 2, and the second takes "b" and stops. The
// first live child with a matching name is followed, without trying later ones of that name.
Transform* Transform::Find(const std::string& path) const {
    const Transform* at = this;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (GameObject* child : at->gameObject()->children())
            if (!child->destroyed() && child->name() == part) {
                next = child->transform();
                break;
            }
        if (!next) return nullptr;
        at = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == other) return true;
    return false;
}

bool Transform::PoseUnchangedSince(uint64_t stamp) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t->movedAt_ > stamp) return false;
    return true;
}

// An ancestor's flag counts too, so clearing this transform's own flag may still leave the result
// true.
bool Transform::hasChanged() const {
    for (const Transform* t = this; t; t = t->parent())
        if (t->changed_) return true;
    return false;
}

void Transform::CopyLocalFrom(const Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
    PositionMoved();
    Touch();
}

// Must run while the old parent is still linked, since the getters read the world pose through it.
void Transform::BeforeParentChange(GameObject*, bool worldPositionStays) {
    keepWorld_ = worldPositionStays;
    if (keepWorld_) {
        savedPosition_ = position();
        savedRotation_ = rotation();
        savedScale_ = lossyScale();
    }
}

void Transform::AfterParentChange() {
    if (keepWorld_) {
        keepWorld_ = false;
        // The setters convert through the new parent, so the link must already have changed.
        set_rotation(savedRotation_);
        set_position(savedPosition_);
        Vector3 parentScale = parent() ? parent()->lossyScale() : Vector3::one;
        // A zero parent axis takes the saved scale undivided; otherwise saved 6 under parent 2
        // gives local 3.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        localScale_ = {div(savedScale_.x, parentScale.x), div(savedScale_.y, parentScale.y),
                       div(savedScale_.z, parentScale.z)};
    }
    epochs::HierarchyChanged();
    MarkRelinked();
    Touch();
}

}  // namespace engine
