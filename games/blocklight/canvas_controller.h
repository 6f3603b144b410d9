#pragma once
// The puzzle's one canvas: exactly one full-screen panel and at most one
// popup shown at a time, the count of popup slides in progress (the
// interaction blocker is up while it is above zero) and the loading count.
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "games/blocklight/level_watch.h"

namespace blocklight {

class CanvasController : public engine::Component {
    PA_TYPE(CanvasController, engine::Component)
public:
    enum class Panels { Menu = 0, Game = 1, Skins = 2, Levels = 3 };
    enum class Popups {
        Settings = 0, ReviveOffer = 1, GameEnded = 2, Level10Info = 3, Quit = 4,
        RateUs = 5, Pause = 6, PreLevelPopup = 7, BoosterUnlocked = 8, BoosterShop = 9,
    };
    static const char* PanelName(Panels p);
    static const char* PopupName(Popups p);

    std::vector<engine::Handle<engine::GameObject>> panels;
    std::vector<engine::Handle<engine::GameObject>> popups;
    engine::Handle<engine::GameObject> alert;
    engine::Handle<engine::GameObject> loading;
    engine::Handle<engine::GameObject> interactionBlocker;
    engine::Handle<engine::GameObject> loadingView;

    static CanvasController* Instance();  // created with an empty object when missing

    static void Open(Panels panel);
    static void Open(Popups popup);
    void CloseAllPanels();
    void CloseAllPopups();
    static bool IsOpen(Popups popup);
    static bool IsOpen(Panels panel);

    template <typename R>
    static R* GetPanel() { return FindOn<R>(Instance()->panels); }
    template <typename R>
    static R* GetPopup() { return FindOn<R>(Instance()->popups); }

    static int AnimationCount() { return animationCount_; }
    static void SetAnimationCount(int value);
    static int LoadingCount() { return loadingCount_; }
    static void SetLoadingCount(int value);
    static bool HasOpenPopups();
    // The alert of this canvas, or none.
    static class UI_GenericAlert* GenericAlert();

    void Awake() override;
    void OnDestroy() override;

private:
    template <typename R>
    static R* FindOn(const std::vector<engine::Handle<engine::GameObject>>& objects) {
        for (auto& o : objects)
            if (o)
                if (R* r = o->GetComponent<R>()) return r;
        return nullptr;
    }
    void RefreshBlockers();
    static inline int animationCount_ = 0;
    static inline int loadingCount_ = 0;
};

// GetPopup<R>() for a caller that asks every frame: the answer is kept while
// the canvas, its popup list and the hierarchy (components come and go only
// with it) stand.
template <typename R>
class KeptPopup {
public:
    R* Get() {
        CanvasController* canvas = CanvasController::Instance();
        if (!canvas) return CanvasController::GetPopup<R>();
        if (canvas == on_ && watch_.Holds(canvas->popups)) return found_;
        watch_.Begin();
        found_ = CanvasController::GetPopup<R>();
        on_ = canvas;
        watch_.End(canvas->popups);
        return found_;
    }

private:
    LevelWatch watch_;
    const CanvasController* on_ = nullptr;
    R* found_ = nullptr;
};

}  // namespace blocklight
