/*
 * Holds one program-wide map keyed by the pair of type and property names. Registering a pair
 * again replaces its accessor in place, and since nothing erases entries, a pointer from Find
 * stays valid while other pairs are added.
 */
#include "engine/anim/animatable_properties.h"

#include <map>
#include <utility>

namespace engine {

namespace {
std::map<std::pair<std::string, std::string>, AnimatableProperty>& Table() {
    static std::map<std::pair<std::string, std::string>, AnimatableProperty> table;
    return table;
}
}  // namespace

void AnimatableProperties::Register(const std::string& type, const std::string& property,
                                    AnimatableProperty accessor) {
    Table()[{type, property}] = std::move(accessor);
}

const AnimatableProperty* AnimatableProperties::Find(const std::string& type,
                                                     const std::string& property) {
    auto it = Table().find({type, property});
    return it == Table().end() ? nullptr : &it->second;
}

}  // namespace engine
