#pragma once
// Finds scenario PATHs in a world. A PATH is names separated by '/': the
// first object in search order (the active scene's roots in pre-order, then
// the kept roots; inactive objects included, objects being destroyed not)
// whose own name is the last name and whose nearest ancestors carry the
// earlier ones, nearest last.
#include <string_view>

namespace engine {
class Component;
class GameObject;
class TypeInfo;
class World;
}  // namespace engine

namespace app {

engine::GameObject* FindByPath(const engine::World& world, std::string_view path);

// The live component of `type` (or a type derived from it) on the object at
// PATH; a PATH of "*" means the first object in search order that carries one.
engine::Component* FindComponentAt(const engine::World& world, std::string_view path,
                                   const engine::TypeInfo& type);

}  // namespace app
