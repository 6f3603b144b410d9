/*
 * Null objects and empty functions are skipped; an action has finished by the time its call
 * returns.
 */
#include "games/blocklight/editor_actions.h"

#include "engine/core/world.h"

namespace blocklight {

void EditorActions::DelayedEditorDestroy(engine::Object* object) {
    if (object) engine::World::Current().Destroy(object);
}
void EditorActions::DelayedEditorAction(const std::function<void()>& action) {
    if (action) action();
}

}  // namespace blocklight
