/*
 * Creates, finds, copies and strips scene objects by the type of component they carry, working on
 * runtime type information so that the header's templates need only cast the result. Copying is
 * built from stripping: a full clone is made first, then unwanted components are removed. It also
 * implements an owning reference, whose destructor can take its object with it, and two components
 * that log when they are enabled or disabled.
 */
#include "framework/utility/component_builder.h"

#include "engine/core/type_builder.h"
#include "engine/log/log.h"

namespace UniUtility {

PA_DEFINE_TYPE(Debug_LogWhenEnabled, "UniUtility.Debug_LogWhenEnabled", "UniUtility.Debug_LogWhenEnabled") {}
PA_DEFINE_TYPE(Debug_LogWhenDisabled, "UniUtility.Debug_LogWhenDisabled", "UniUtility.Debug_LogWhenDisabled") {}

engine::Component* ComponentBuilderUtility::BuildComponent(const engine::TypeInfo& type, const std::string& name,
                                                           engine::Transform* parent) {
    // Unnamed objects take the class's own name, without its namespace.
    const std::string own = type.name.substr(type.name.rfind('.') + 1);
    // A type name without a dot is used whole, because rfind then gives npos and adding 1 wraps to
    // 0. "UniUtility.Debug_LogWhenEnabled" yields "Debug_LogWhenEnabled".
    engine::GameObject* go = engine::World::Current().CreateObject(name.empty() ? own : name);
    if (parent) {
        engine::Transform* t = go->transform();
        // The parent comes first because the local values that follow are relative to it.
        t->SetParent(parent, false);
        t->set_localPosition(engine::Vector3{0, 0, 0});
        t->set_localRotation(engine::Quaternion::identity);
        t->set_localScale(engine::Vector3{1, 1, 1});
    }
    // A new object already has a transform, so asking for a type it carries returns that one and
    // adds no second.
    if (engine::Component* found = go->GetComponent(type)) return found;
    return go->AddComponent(type);
}

engine::Component* ComponentBuilderUtility::BuildComponentIfDoesntExist(const engine::TypeInfo& type,
                                                                        const std::string& name,
                                                                        engine::Transform* parent) {
    // When one is found, name and parent are ignored: the existing object is neither renamed nor
    // moved.
    if (engine::Component* found = engine::World::Current().FindObjectOfType(type)) return found;
    return BuildComponent(type, name, parent);
}

void ComponentBuilderUtility::CopyPlace(engine::Transform* to, engine::Transform* from) {
    to->SetParent(from->parent(), false);
    to->set_localPosition(from->localPosition());
    to->set_localRotation(from->localRotation());
    to->set_localScale(from->localScale());
}

engine::GameObject* ComponentBuilderUtility::CopyComponents(
    const std::string& name, engine::GameObject* object, const std::vector<const engine::TypeInfo*>& componentTypesToCopy) {
    if (!object) return nullptr;
    engine::GameObject* copy = engine::World::Current().Instantiate(object);
    copy->set_name(name);
    // Immediate destruction, so the caller receives the copy already stripped.
    DestroyComponents(copy, componentTypesToCopy, true, true);
    return copy;
}

void ComponentBuilderUtility::DestroyComponents(engine::GameObject* object,
                                                const std::vector<const engine::TypeInfo*>& componentTypes,
                                                bool keepComponentTypes, bool immediateDestruction) {
    if (!object) return;
    // Collected first and destroyed afterwards, since destroying inside the loop could change the
    // list being walked.
    std::vector<engine::Component*> doomed;
    for (const auto& c : object->components()) {
        if (c.get() == object->transform()) continue;
        bool match = false;
        for (const engine::TypeInfo* t : componentTypes)
            if (t && c->Type().IsA(*t)) match = true;
        // Keeping dooms the unmatched, removing dooms the matched. IsA lets a listed base type
        // match its derived components, and an empty list with keep set dooms everything but the
        // transform.
        if (keepComponentTypes != match) doomed.push_back(c.get());
    }
    for (engine::Component* c : doomed) {
        if (immediateDestruction) engine::DestroyImmediate(c);
        else engine::Destroy(c);
    }
}

std::unique_ptr<Reference_OneOwner_Object> Reference_OneOwner_Object::Create(engine::Object* reference,
                                                                             engine::Object* owner, bool ownResource) {
    auto r = std::make_unique<Reference_OneOwner_Object>();
    // Both are handles, so neither object is kept alive by this reference; the owner is only
    // recorded and plays no part in destruction.
    r->reference_ = engine::AnyHandle(reference);
    r->owner_ = engine::AnyHandle(owner);
    r->ownResource = ownResource;
    return r;
}

Reference_OneOwner_Object::~Reference_OneOwner_Object() {
    // Without a current world there is nothing to destroy the object in, so teardown skips it.
    if (!ownResource || !engine::World::CurrentOrNull()) return;
    if (engine::Object* o = reference_.GetObject()) engine::DestroyImmediate(o);
}

void Debug_LogWhenEnabled::OnEnable() { engine::Log::Info("On Enable : " + ToString()); }
void Debug_LogWhenDisabled::OnDisable() { engine::Log::Info("On Disable : " + ToString()); }

void RegisterComponentBuilding() {
    engine::RegisterType<Debug_LogWhenEnabled>();
    engine::RegisterType<Debug_LogWhenDisabled>();
}

}  // namespace UniUtility
