/*
 * Resolves scenario paths by walking the world's objects and testing each against the path's names
 * from the last one upward. The callbacks given to ForEachObject return true to go on and false to
 * stop, so the first match wins. Results are plain pointers that give the caller no ownership, and
 * null means nothing matched.
 */
#include "app/runner/object_path.h"

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/data/text_format.h"

namespace app {

namespace {

// For "Menu/Play" the object must be called Play and its parent Menu, while Menu itself may sit
// under anything. Running out of parents before names is a mismatch.
bool Matches(const engine::GameObject* object, const std::vector<std::string>& names) {
    const engine::GameObject* g = object;
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        if (!g || g->name() != *name) return false;
        g = g->parent();
    }
    return true;
}

// Where several components fit, the first in the object's own list is taken.
engine::Component* LiveComponent(const engine::GameObject* object, const engine::TypeInfo& type) {
    for (const auto& c : object->components())
        if (!c->destroyed() && c->Type().IsA(type)) return c.get();
    return nullptr;
}

}  // namespace

engine::GameObject* FindByPath(const engine::World& world, std::string_view path) {
    std::vector<std::string> names = engine::text::Split(path, '/');
    engine::GameObject* found = nullptr;
    world.ForEachObject(
        [&](engine::GameObject* g) {
            if (!Matches(g, names)) return true;
            found = g;
            return false;
        },
        true);
    return found;
}

engine::Component* FindComponentAt(const engine::World& world, std::string_view path,
                                   const engine::TypeInfo& type) {
    if (path == "*") {
        engine::Component* found = nullptr;
        world.ForEachObject(
            [&](engine::GameObject* g) {
                found = LiveComponent(g, type);
                return found == nullptr;
            },
            true);
        return found;
    }
    // Only the first object that fits the path is examined. If it lacks the component, a later
    // object with the same path is not tried, unlike the "*" search, which passes over objects
    // without one.
    engine::GameObject* object = FindByPath(world, path);
    return object ? LiveComponent(object, type) : nullptr;
}

}  // namespace app
