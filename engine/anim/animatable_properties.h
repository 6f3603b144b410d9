#pragma once
// Fast accessors for animated float properties of a component type, for
// modules whose fields clips drive every frame (colours, anchored
// positions, alphas). A binding first looks here, then falls back to the
// type's registered field list, which works for any field but goes through
// the field's JSON form. Entries are per type and live for the program,
// like the type registry itself.
#include <functional>
#include <string>

namespace engine {

class Component;

struct AnimatableProperty {
    std::function<float(const Component&)> get;
    std::function<void(Component&, float)> set;
};

class AnimatableProperties {
  public:
    // `type` is the registered short type name; `property` a channel such as "color.a".
    static void Register(const std::string& type, const std::string& property,
                         AnimatableProperty accessor);
    static const AnimatableProperty* Find(const std::string& type, const std::string& property);
};

}  // namespace engine
