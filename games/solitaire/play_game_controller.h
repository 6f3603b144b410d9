#pragma once
// The play screen: move count and clock, the New Game, Hint, Undo ("Auto"
// while the auto-finish is on offer), Settings and Back buttons, the
// auto-finish offer, the lose and win popups, and the result of a won game.
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

namespace solitaire {

class PopupController;

class PlayGameController : public engine::Component {
    PA_TYPE(PlayGameController, engine::Component)
  public:
    static inline engine::Handle<PlayGameController> instance;
    static PlayGameController* Instance() { return instance.Get(); }

    engine::Handle<PopupController> m_PopupController;
    engine::Handle<engine::CanvasGroup> PlayGame;
    engine::Handle<engine::Button> m_NewGame, m_Hint, m_Undo, m_Setting;
    engine::Handle<engine::Text> MoveText, TimeText, LevelText, UndoText;
    engine::Handle<engine::CanvasGroup> LosePopUp, AutoWinPopUp;
    engine::Handle<engine::Camera> MainCamera;
    bool isPlayGame = false;
    bool isAuto = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    // Bound buttons.
    void NewGame();
    void StartGame();
    void Hint();
    void Undo();
    void RunAutoWin();
    void HideAutoPopUp();
    void RunLose();
    void OnSettingClick();
    void OnButtonBackClick();
    void OnButtonNextClick();
    void OnButtonRetryClick();
    void AddTime();

    void StartTimeCount();
    void StopTimeCount();
    void ShowAutoWin();
    void ShowWin();
    void ShowLose();
    void ActiveHintButton(bool isShow);
    void ActiveUI(bool isPlay);
    void ShowAutoWinButton(bool isShow);
    void ShowPlayGame();
    void HidePlayGame();
    void LoadLevelText();
    void RefreshTexts();
    void EnableNewGameButton();
    void OnWinAnimationEnded();

    int MoveCount() const;
    int Time() const;

  private:
    void HideLose();
    void HideAutoWin();
    void RecordResult();
    void SetInteractable(const engine::Handle<engine::Button>& button, bool on);
};

}  // namespace solitaire
