#pragma once
// The hub's component: one handler per hub entry, the small buttons, and
// the way back from a mini-game (BackMM), which every mini-game scene that
// offers a back button hosts.
#include "engine/core/object.h"
#include "engine/core/task.h"

namespace services {

class MainAll : public engine::Component {
    PA_TYPE(MainAll, engine::Component)
public:
    // The game index of the entry tapped last; negated while a locked entry
    // waits for its unlocking video.
    static inline int _indexGame = 0;
    static inline bool _isActiveNatice = false;
    // Over the stored "isLockAllGame" (default 1): true means gating is on.
    static bool _isLockAllGame();
    static void Set_isLockAllGame(bool value);

    static constexpr int _PlayMordavi = 0, _PlayStickPelodring = 1, _PlayTavrelBall = 2, _PlaySnake = 3,
                         _PlaySolite = 4, _PlayQuintor = 5, _PlayLudo = 6, _PlayPalvoro = 13,
                         _PlayFennowt = 110, _PlayGarrimo = 111, _PlayHollisk = 311, _PlayJastren = 411,
                         _PlayBootle = 711, _PlaySTACK = 811, _PlayKelvarn = 911, _PlayBallMaze = 2111;

    static bool IsLockThisGame(int index);

    void PlayMordavi();
    void PlaySTPelodring();
    void PlayTavrilBallp();
    void PlaySnake();
    void PlaySolite();
    void PlayQuintor();
    void PlayLudo();
    void PlayPalvoro();
    void PlayFennowt();
    void PlayGarrimo();
    void PlayHollisk();
    void PlayJastren();
    void PlayBootle();
    void PlaySTACK();
    void PlayKelvarn();
    void PlayBallMaze();

    void Rating();
    static void Rating2();
    // Rating2 as a handler that scenes bind.
    void Rating2Handler() { Rating2(); }
    void GoToFacebook();
    void ViewPolicy();
    void OKPricacy();
    // The hub's buttons for the service object's panels: the ad removal by
    // install and the house-ad list.
    void ShowRemoveAds();
    void ShowMoreGames();

    // Starts the back-to-hub task on this component.
    void BackMM();
    engine::Task BackToHub();

private:
    // One hub entry's handler, driven by its row of the entry table.
    void OpenEntry(int index);
};

}  // namespace services
