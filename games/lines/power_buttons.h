#pragma once
// The two power-up buttons beside the board: undo (5 steps a game) and
// teleport (3 a game). Their counters show the game controller's values.
#include "engine/anim/animator.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace lines {

class UndoPopup;
class TeleportPopup;

class UndoButton : public engine::Component {
    PA_TYPE(UndoButton, engine::Component)
  public:
    engine::Handle<engine::Text> counerMesh;
    engine::Handle<UndoPopup> undoPopup;

    bool Active() const { return _active; }
    void SetActive(bool active) { _active = active; }
    int Counter() const { return _counter; }
    // Shows the number, or "+" at 0.
    void SetCounter(int counter);
    void OnClick();

  private:
    bool _active = true;
    int _counter = 5;
};

class TeleportButton : public engine::Component {
    PA_TYPE(TeleportButton, engine::Component)
  public:
    engine::Handle<TeleportPopup> teleportPopup;
    engine::Handle<engine::Text> countText;
    engine::Handle<engine::Animator> animator;

    int Count() const { return _count; }
    void SetCount(int count);
    bool ButtonIsActive() const { return _isActive; }
    // Also the animator's bool "is active".
    void SetButtonIsActive(bool active);
    void OnClick();
    void Deactivate();
    void AddTeleports();

  private:
    int _count = 10;
    bool _isActive = false;
};

}  // namespace lines
