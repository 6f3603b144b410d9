/*
 * An undo has two steps, loading the earlier board and then ending the undo, and both are
 * forwarded to the game.
 */
#include "games/lines/undo_animation.h"

#include "engine/anim/animation.h"
#include "engine/core/type_builder.h"
#include "games/lines/lines_game.h"

namespace lines {

PA_DEFINE_TYPE(UndoAnimation, "lines.UndoAnimation", "lines.UndoAnimation") {
    b.Method("StartUndoAnimation", &UndoAnimation::StartUndoAnimation);
    b.Method("LoadUndo", &UndoAnimation::LoadUndo);
    b.Method("EndOfAnimation", &UndoAnimation::EndOfAnimation);
}

void UndoAnimation::StartUndoAnimation() {
    auto* animation = GetComponent<engine::Animation>();
    // Once the clip plays, its events run the two steps, so running them here as well would repeat
    // the undo. Otherwise they follow directly, in the same order.
    if (animation && gameObject()->activeInHierarchy() && animation->Play()) return;
    LoadUndo();
    EndOfAnimation();
}

void UndoAnimation::LoadUndo() {
    if (LinesGame* game = LinesGame::instance.Get()) game->UndoLoad();
}

void UndoAnimation::EndOfAnimation() {
    if (LinesGame* game = LinesGame::instance.Get()) game->UndoEnd();
}

}  // namespace lines
