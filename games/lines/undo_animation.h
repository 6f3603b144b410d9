#pragma once
// `UndoAnimation`: plays the undo clip, whose events "LoadUndo" and then
// "EndOfAnimation" restore the board and finish the undo.
#include "engine/core/object.h"

namespace lines {

class UndoAnimation : public engine::Component {
    PA_TYPE(UndoAnimation, engine::Component)
  public:
    // Without a playable clip both steps run at once.
    void StartUndoAnimation();
    void LoadUndo();
    void EndOfAnimation();
};

}  // namespace lines
