#pragma once
// The dormant booster screens: the pre-level popup with its booster buttons,
// the booster-unlocked popup, the booster shop with its offer buttons, the
// popup relay that reopens the popup that sent the player to the shop, and
// the once-per-installation store reminder. They show only while the
// booster switch is on (the development menu's toggle).
#include <string>
#include <vector>

#include "engine/core/events.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "games/blocklight/canvas_controller.h"
#include "games/blocklight/player_data.h"
#include "games/blocklight/ui_popup.h"

namespace engine {
class Button;
class Image;
class Text;
class ScrollRect;
class Animator;
}  // namespace engine

namespace blocklight {

class ProgressUIDisplay;
class UI_PreLevelPopup;

class UI_PopupRelayer : public engine::Component {
    PA_TYPE(UI_PopupRelayer, engine::Component)
public:
    CanvasController::Popups popUpOnHold = CanvasController::Popups::Settings;
    bool IsOnHold = false;

    static UI_PopupRelayer* Instance();
    void PutPopupOnHold(CanvasController::Popups popup);
    CanvasController::Popups PullPopupOnHold();
    bool IsPopupOnHold() const { return IsOnHold; }
    void RemovePreviousHeldPopup() { IsOnHold = false; }
    // Reopens the held popup; a held game-ended popup does not record its result again.
    void OpenOnHoldPopup();
    void Awake() override;
    void OnDestroy() override;
};

class UI_BoosterButton : public engine::Component {
    PA_TYPE(UI_BoosterButton, engine::Component)
public:
    enum class Look { Disabled, Selected, Deselected, Enabled, AddMore };
    engine::Handle<engine::Text> boosterCharges;
    BoosterType boosterType = BoosterType::MagicHat;
    engine::Handle<engine::Image> boosterFrame, boosterIcon, statusIcon;
    engine::Handle<engine::GameObject> iconParticles;
    bool isSelected = false, isActive = false, isForceSelected = false;
    int remainingCharges = 0;

    static engine::Event<int>& UI_BoosterButtonLockedAtLevel();
    // Nothing raises it; the game-started popup listens to it.
    static engine::Event<UI_BoosterButton*>& UI_BoosterButtonSelected();

    void InitButton(bool active, bool forceSelected, int charges, UI_PreLevelPopup* popup);
    void OnButtonSelected();
    void SetLook(Look look);
    Look CurrentLook() const { return look_; }

private:
    engine::Handle<UI_PreLevelPopup> popup_;
    Look look_ = Look::Enabled;
};

class UI_BoosterLockedText : public engine::Component {
    PA_TYPE(UI_BoosterLockedText, engine::Component)
public:
    engine::Handle<engine::Text> unlockText;
    engine::Handle<engine::GameObject> explanation;  // shown while "ShowExpl" holds
    bool ShowExpl = false;
    void OnLockedAtLevel(int level);
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Task HideAfter(float seconds);
    int token_ = 0;
};

class UI_PreLevelPopup : public UI_Popup {
    PA_TYPE(UI_PreLevelPopup, UI_Popup)
public:
    enum class EndCloseAction { Home = 0, StartLevel = 1 };
    std::vector<engine::Handle<UI_BoosterButton>> boosterButtons;
    engine::Handle<engine::Button> selectLevelNext, selectLevelPrevious;
    engine::Handle<engine::GameObject> progressBar, starsBar;
    engine::Handle<ProgressUIDisplay> progressDisplay;
    engine::Handle<engine::Text> newLevelText, levelNumberText;
    std::vector<engine::Handle<engine::Image>> stars;
    int currentSelectLevel = 0;
    EndCloseAction _action = EndCloseAction::StartLevel;

    void SelectLevel(int increment);
    void OnConfirmLevelStart();
    void OnBackSelected();
    void RequestGetMore();
    void RequestBoosterStore();
    void Refresh();
    void OpenAnimationComplete() override;
    void CloseAnimationComplete() override;

protected:
    void OnPopupEnabled() override;
};

class UI_BoosterUnlocked : public UI_Popup {
    PA_TYPE(UI_BoosterUnlocked, UI_Popup)
public:
    enum class EndCloseAction { Home = 0, TryItNow = 1 };
    engine::Handle<engine::Text> boosterNameText, boosterDescription;
    engine::Handle<engine::Image> boosterImage, boosterSmallIcon;
    engine::Handle<engine::Button> tryItNowButton, backHomeButton;
    BoosterType booster = BoosterType::MagicHat;
    EndCloseAction _action = EndCloseAction::TryItNow;

    void InitBoosterUnlockedPopup(BoosterType type);
    void OnTryItNowSelected();
    void OnBackSelected();
    void OpenAnimationComplete() override;
    void CloseAnimationComplete() override;

protected:
    void OnPopupEnabled() override;
};

class UI_BoosterShopPopup : public UI_Popup {
    PA_TYPE(UI_BoosterShopPopup, UI_Popup)
public:
    engine::Handle<engine::ScrollRect> scrollRect;
    static engine::Event<>& UI_BoosterShopPopupClosed();
    static engine::Event<>& UI_RVButtonResolved();
    static void OnRVButtonResolved() { UI_RVButtonResolved().Raise(); }

    void OnBackButton();
    bool HandleBackPressed() override;
    void OpenAnimationComplete() override;
    void CloseAnimationComplete() override;

protected:
    void OnPopupEnabled() override;
};

class UI_BoosterTryButton : public engine::Component {
    PA_TYPE(UI_BoosterTryButton, engine::Component)
public:
    BoosterType boosterType = BoosterType::MagicHat;
    void OnRvAttempted();
    void OnEnable() override;
    void OnDisable() override;

private:
    int token_ = 0;
};

class UI_BoosterRVOffer : public engine::Component {
    PA_TYPE(UI_BoosterRVOffer, engine::Component)
public:
    BoosterType boosterType = BoosterType::MagicHat;
    bool isRandomBooster = true;
    engine::Handle<engine::Image> boosterIcon;
    engine::Handle<engine::Text> boosterDescription, boosterName;

    void InitBoosterRVOffer(BoosterType type) { boosterType = type; }
    void ShowButton();
    void HideButton();
    void OnRvAttempted();
    void OnGoToShop();
};

class ShopHolder : public engine::Component {
    PA_TYPE(ShopHolder, engine::Component)
public:
    engine::Handle<engine::GameObject> boosterShopButton;
    void OpenBoosterShop();
    void OpenBoosterShopWithPopupOnHold();
    void OnEnable() override;
};

// The store reminder: due `elapsedTimeNeeded` minutes after the first start,
// once per installation ("firstStartTime", "isStoreShown").
class StoreEnforceService {
public:
    static inline float elapsedTimeNeeded = 1;
    static void RecordFirstStart();
    static bool IsConditionMet();
    static void SetStoreShown();
    // Whole minutes between two local times of the stored form.
    static long long ElapsedMinutes(long long fromTicks, long long toTicks);
    static long long NowTicks();
};

// A popup that has no scene object of its own asks the canvas for it.
template <typename R>
R* PopupOf() {
    return CanvasController::GetPopup<R>();
}

}  // namespace blocklight
