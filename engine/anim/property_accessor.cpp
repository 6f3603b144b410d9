/*
 * Turns a curve binding into a channel that can be read and written as a float. Resolve does the
 * name lookups once and stores a kind with what that kind needs: an axis, a fast accessor, or a
 * field and a path into its JSON. Get and Set then switch on the kind. PoseWriter sits on top for
 * whole evaluations: it passes other channels straight to Set and holds transform channels back
 * until Flush.
 */
#include "engine/anim/property_accessor.h"

#include <cmath>

#include "engine/core/field_traits.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"

namespace engine {

namespace {

// Keeps empty parts and returns at least one, so callers may read the first without a check:
// "size.x" gives "size" and "x", and "" gives one empty string.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t at = s.find(sep, start);
        out.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return out;
}

int AxisOf(const std::string& name) {
    if (name == "x") return 0;
    if (name == "y") return 1;
    if (name == "z") return 2;
    return -1;
}

// Element index of a channel name inside an array-form value ([x, y, z, w],
// [r, g, b, a], [x, y, width, height]).
int ElementIndex(const std::string& name) {
    if (name == "x" || name == "r") return 0;
    if (name == "y" || name == "g") return 1;
    if (name == "z" || name == "b" || name == "width") return 2;
    if (name == "w" || name == "a" || name == "height") return 3;
    // The limit of five digits keeps std::stoi within int; 99999 is the largest index it can
    // return.
    if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos &&
        name.size() < 6)
        return std::stoi(name);
    return -1;
}

// Walks one level per name, by position in arrays and by key in objects. The result points into j,
// so writing through it changes j, and it must not outlive j. An empty path gives j itself.
nlohmann::json* Navigate(nlohmann::json& j, const std::vector<std::string>& sub) {
    nlohmann::json* at = &j;
    for (const std::string& name : sub) {
        if (at->is_array()) {
            int i = ElementIndex(name);
            if (i < 0 || static_cast<size_t>(i) >= at->size()) return nullptr;
            at = &(*at)[static_cast<size_t>(i)];
        } else if (at->is_object()) {
            auto it = at->find(name);
            if (it == at->end()) return nullptr;
            at = &*it;
        } else {
            return nullptr;
        }
    }
    return at;
}

// Takes the first live component that is of the type or derives from it, so a binding may name a
// base class.
Component* FindComponent(GameObject* object, const TypeInfo& type) {
    for (const auto& c : object->components())
        if (!c->destroyed() && c->Type().IsA(type)) return c.get();
    return nullptr;
}

}  // namespace

PropertyAccessor PropertyAccessor::Resolve(GameObject* root, const CurveBinding& binding) {
    PropertyAccessor a;
    if (!root) return a;
    GameObject* object = root;
    if (!binding.path.empty()) {
        // Paths are relative to the root; an empty one means the root itself.
        Transform* t = root->transform() ? root->transform()->Find(binding.path) : nullptr;
        object = t ? t->gameObject() : nullptr;
        if (!object) {
            Log::Warning("Animation path '" + binding.path + "' not found under " +
                         root->ToString());
            return a;
        }
    }
    // Returns a fresh accessor instead of a, which may already have a target or kind by the time a
    // check fails.
    auto missing = [&](const std::string& what) {
        Log::Warning("Animation binding " + binding.type + "." + binding.property + " on " +
                     object->ToString() + ": " + what);
        return PropertyAccessor();
    };

    if (binding.type == "GameObject") {
        if (binding.property != "active" && binding.property != "activeSelf")
            return missing("unknown property");
        a.kind_ = Kind::Active;
        a.target_ = AnyHandle(object);
        return a;
    }
    if (binding.type == "Transform") {
        std::vector<std::string> parts = Split(binding.property, '.');
        // Exactly one dot is expected: "localScale.y" gives axis 1, while "localScale" and
        // "localScale.y.z" give -1.
        int axis = parts.size() == 2 ? AxisOf(parts[1]) : -1;
        if (axis < 0) return missing("unknown property");
        if (parts[0] == "localPosition")
            a.kind_ = Kind::Position;
        else if (parts[0] == "localEulerAngles")
            a.kind_ = Kind::Euler;
        else if (parts[0] == "localScale")
            a.kind_ = Kind::Scale;
        else
            return missing("unknown property");
        a.axis_ = axis;
        a.target_ = AnyHandle(object->transform());
        return a;
    }
    const TypeInfo* info = TypeRegistry::Find(binding.type);
    if (!info) return missing("unknown component type");
    Component* component = FindComponent(object, *info);
    if (!component) return missing("no such component");
    a.target_ = AnyHandle(component);
    // Tested before the accessors and fields, so a component's own property called "enabled" is
    // not reached by a binding.
    if (binding.property == "enabled") {
        a.kind_ = Kind::Enabled;
        return a;
    }
    // Goes from the component's actual type up through its bases, so an accessor registered for a
    // derived type wins over one of the same name on a base. Fields are tried last because they go
    // through JSON on each read and write.
    for (const TypeInfo* t = &component->Type(); t; t = t->base) {
        if (const AnimatableProperty* fast =
                AnimatableProperties::Find(t->name, binding.property)) {
            a.kind_ = Kind::Fast;
            a.fast_ = fast;
            return a;
        }
    }
    std::vector<std::string> parts = Split(binding.property, '.');
    const FieldInfo* field = nullptr;
    for (const FieldInfo* f : component->Type().AllFields())
        if (f->name == parts[0]) field = f;
    if (!field || !field->write || !field->read) return missing("unknown property");
    a.kind_ = Kind::Field;
    a.field_ = field;
    // The rest of the path leads inside the field's JSON: "color.r" selects field "color" and
    // leaves "r", which is element 0 if the value is an array. A plain number field leaves it
    // empty.
    a.sub_.assign(parts.begin() + 1, parts.end());
    // A channel that does not lead to a number or bool is refused now, not every frame.
    nlohmann::json j = field->write(*component);
    nlohmann::json* leaf = Navigate(j, a.sub_);
    if (!leaf || !(leaf->is_number() || leaf->is_boolean())) return missing("not a number channel");
    return a;
}

float PropertyAccessor::Get() const {
    Object* o = target();
    // A target that has gone reads as 0, the same as an unresolved accessor.
    if (!o) return 0;
    switch (kind_) {
        case Kind::None:
            return 0;
        case Kind::Position:
            return static_cast<Transform*>(o)->localPosition()[axis_];
        case Kind::Euler:
            return static_cast<Transform*>(o)->localEulerAngles()[axis_];
        case Kind::Scale:
            return static_cast<Transform*>(o)->localScale()[axis_];
        case Kind::Enabled:
            return static_cast<Component*>(o)->enabled() ? 1.0f : 0.0f;
        case Kind::Active:
            return static_cast<GameObject*>(o)->activeSelf() ? 1.0f : 0.0f;
        case Kind::Fast:
            return fast_->get ? fast_->get(*static_cast<Component*>(o)) : 0.0f;
        case Kind::Field: {
            // Serialises the whole field to fetch one number from it.
            nlohmann::json j = field_->write(*static_cast<Component*>(o));
            nlohmann::json* leaf = Navigate(j, sub_);
            if (!leaf) return 0;
            if (leaf->is_boolean()) return leaf->get<bool>() ? 1.0f : 0.0f;
            if (leaf->is_number()) return leaf->get<float>();
            return 0;
        }
    }
    return 0;
}

void PropertyAccessor::Set(float value) const {
    Object* o = target();
    // NaN is dropped here, so the channel keeps its last value.
    if (!o || std::isnan(value)) return;
    switch (kind_) {
        case Kind::None:
            return;
        case Kind::Position: {
            auto* t = static_cast<Transform*>(o);
            // The setter takes a whole vector, so the other two axes are read and written back
            // unchanged.
            Vector3 v = t->localPosition();
            v[axis_] = value;
            t->set_localPosition(v);
            return;
        }
        case Kind::Euler: {
            auto* t = static_cast<Transform*>(o);
            Vector3 v = t->localEulerAngles();
            v[axis_] = value;
            t->set_localEulerAngles(v);
            return;
        }
        case Kind::Scale: {
            auto* t = static_cast<Transform*>(o);
            Vector3 v = t->localScale();
            v[axis_] = value;
            t->set_localScale(v);
            return;
        }
        case Kind::Enabled: {
            auto* c = static_cast<Component*>(o);
            bool on = value > 0.5f;
            // Calls the setter on a change of state alone: a curve that stays at 1 for many frames
            // enables the component once. Exactly 0.5 counts as off.
            if (c->enabled() != on) c->set_enabled(on);
            return;
        }
        case Kind::Active: {
            auto* g = static_cast<GameObject*>(o);
            bool on = value > 0.5f;
            if (g->activeSelf() != on) g->SetActive(on);
            return;
        }
        case Kind::Fast:
            if (fast_->set) fast_->set(*static_cast<Component*>(o), value);
            return;
        case Kind::Field: {
            auto* c = static_cast<Component*>(o);
            // Fields are read and written whole, so the current value is serialised, one leaf
            // replaced, and the result read back. Sibling channels survive this way.
            nlohmann::json j = field_->write(*c);
            nlohmann::json* leaf = Navigate(j, sub_);
            // The value may have changed shape since Resolve, such as a list that became shorter.
            if (!leaf) return;
            // The leaf keeps its JSON type, so the field's reader gets the kind of value the
            // writer produced. For an integer leaf 2.6 becomes 3, and halves round away from zero.
            if (leaf->is_boolean())
                *leaf = value > 0.5f;
            else if (leaf->is_number_integer())
                *leaf = static_cast<long long>(std::llround(value));
            else
                *leaf = value;
            LoadContext ctx;
            ctx.where = field_->name;
            field_->read(*c, j, ctx);
            return;
        }
    }
}

// Non-transform channels take effect at once, so within an evaluation they land before the
// transform channels, which wait for Flush. Writing the same channel twice keeps the later value.
void PoseWriter::Write(const PropertyAccessor& accessor, float value) {
    if (!accessor.IsTransform()) {
        accessor.Set(value);
        return;
    }
    auto* t = static_cast<Transform*>(accessor.target());
    // The target is checked before it is stored, so Flush has no null transforms to handle.
    if (!t || std::isnan(value)) return;
    Pending* p = nullptr;
    for (Pending& q : pending_)
        if (q.transform == t) p = &q;
    if (!p) {
        // The empty braces zero both tables, so a new entry starts with no channel marked as set.
        pending_.push_back(Pending{t, {}, {}});
        p = &pending_.back();
    }
    // Rows are 0 for position, 1 for Euler angles and 2 for scale; Flush relies on the same
    // numbering.
    int row = accessor.kind() == PropertyAccessor::Kind::Position ? 0
              : accessor.kind() == PropertyAccessor::Kind::Euler  ? 1
                                                                  : 2;
    p->values[row][accessor.axis()] = value;
    p->set[row][accessor.axis()] = true;
}

// Must follow the Write calls of an evaluation, or their transform channels stay unapplied.
void PoseWriter::Flush() {
    for (Pending& p : pending_) {
        // A method or setter run since the Write may have destroyed the transform.
        if (p.transform->destroyed()) continue;
        // Overlays the written axes on the current vector: with just y set to 90, current angles
        // (10, 20, 30) become (10, 90, 30).
        auto merge = [&](Vector3 v, int row) {
            for (int i = 0; i < 3; ++i)
                if (p.set[row][i]) v[i] = p.values[row][i];
            return v;
        };
        // A row without written axes is skipped, so its setter is not called for nothing.
        if (p.set[0][0] || p.set[0][1] || p.set[0][2])
            p.transform->set_localPosition(merge(p.transform->localPosition(), 0));
        if (p.set[1][0] || p.set[1][1] || p.set[1][2]) {
            // Unwritten angles keep their read-back value.
            p.transform->set_localEulerAngles(merge(p.transform->localEulerAngles(), 1));
        }
        if (p.set[2][0] || p.set[2][1] || p.set[2][2])
            p.transform->set_localScale(merge(p.transform->localScale(), 2));
    }
    // Without this the next evaluation would apply these values again.
    pending_.clear();
}

}  // namespace engine
