#pragma once
// How level code destroys objects and runs deferred actions. In an editor
// these would wait for the editor's next update; here both happen at once.
#include <functional>

namespace engine {
class Object;
}

namespace blocklight {

struct EditorActions {
    static void DelayedEditorDestroy(engine::Object* object);
    static void DelayedEditorAction(const std::function<void()>& action);
};

}  // namespace blocklight
