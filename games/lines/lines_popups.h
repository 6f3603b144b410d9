#pragma once
// The small popups of the game scene: the undo and teleport video offers,
// the end of the game and the gem-skin video offer. Each opens through its
// animator's bool "isOpen".
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace lines {

// Opens or closes through the animator's "isOpen"; a popup without a
// controller shows and hides its own object instead.
void SetPopupOpen(engine::Animator* animator, engine::GameObject* self, bool open);

#define PA_LINES_OFFER_POPUP_FIELDS                 \
    engine::Handle<engine::Animator> animator;      \
    engine::Handle<engine::GameObject> uiBlock;     \
    engine::Handle<engine::GameObject> yesButton;   \
    engine::Handle<engine::GameObject> noButton;    \
    engine::Handle<engine::GameObject> okButton;    \
    engine::Handle<engine::Text> mainLabel;         \
    bool IsOpen() const { return open_; }           \
    void Hide();                                    \
                                                    \
  private:                                          \
    void Open(const std::string& label);            \
    bool open_ = false;                             \
                                                    \
  public:

class UndoPopup : public engine::Component {
    PA_TYPE(UndoPopup, engine::Component)
  public:
    PA_LINES_OFFER_POPUP_FIELDS
    void Show();
};

class TeleportPopup : public engine::Component {
    PA_TYPE(TeleportPopup, engine::Component)
  public:
    PA_LINES_OFFER_POPUP_FIELDS
    void Show();
};

#undef PA_LINES_OFFER_POPUP_FIELDS

class GameOver : public engine::Component {
    PA_TYPE(GameOver, engine::Component)
  public:
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::GameObject> uiBlock;
    engine::Handle<engine::Text> scoreTotal;

    void Show(int64_t score);
    void Hide();
    void DelLastSave();
    bool IsOpen() const { return open_; }

  private:
    bool open_ = false;
};

class WatchVideoPopup : public engine::Component {
    PA_TYPE(WatchVideoPopup, engine::Component)
  public:
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::GameObject> readyText;
    engine::Handle<engine::GameObject> notReadyText;
    engine::Handle<engine::Text> buttonText;

    void Show();
    void Hide();
    void OnClickSure();
    void OnFinished();

  private:
    bool _isReady = false;
};

}  // namespace lines
