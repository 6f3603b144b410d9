/*
 * Drives the slide shared by the popups and their back-key handling. Enabling starts an opening
 * slide, Update advances it and calls the matching completion, and closing hides the object only
 * after the window has slid out. A running slide holds a raise of the canvas-wide animation count,
 * and the back key waits until that count is down again.
 */
#include "games/blocklight/ui_popup.h"

#include "engine/core/transform.h"
#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "games/blocklight/canvas_controller.h"
#include "games/blocklight/pelodu_sound_manager.h"

namespace blocklight {

PA_DEFINE_TYPE(UI_Popup, "UI_Popup", "blocklight.UI_Popup") {
    // ClosePopup is overloaded, so the cast picks the version without arguments.
    b.Method("ClosePopup", static_cast<void (UI_Popup::*)()>(&UI_Popup::ClosePopup));
}

bool BackKeyDown() { return engine::World::Current().input().GetKeyDown(engine::KeyCode::Escape); }

engine::RectTransform* UI_Popup::Window() const {
    engine::Transform* w = transform()->Find("Window");
    return w ? w->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

// Halfway through, either direction puts the window a quarter of kSlideDistance below its resting
// place. With no "Window" child nothing moves, yet the slide still runs its time.
void UI_Popup::Place(float t) {
    if (engine::RectTransform* w = Window()) {
        // In: eased out from below; out: eased in downwards.
        float y = slide_ == Slide::Closing ? -kSlideDistance * t * t : -kSlideDistance * (1 - t) * (1 - t);
        w->set_anchoredPosition({w->anchoredPosition().x, y});
    }
}

void UI_Popup::OnEnable() {
    if (UsesSlides()) StartOpenSlide();
    OnPopupEnabled();
}

void UI_Popup::StartOpenSlide() {
    slide_ = Slide::Opening;
    t_ = 0;
    Place(0);
    CanvasController::SetAnimationCount(CanvasController::AnimationCount() + 1);
    PeloduSoundManager::PlaySound("PopupOpen");
}

void UI_Popup::StartCloseSlide() {
    // An opening cut short gives its raise back before the closing takes its own, so the count
    // stays at one for this popup.
    if (slide_ == Slide::Opening) CanvasController::SetAnimationCount(CanvasController::AnimationCount() - 1);
    slide_ = Slide::Closing;
    t_ = 0;
    CanvasController::SetAnimationCount(CanvasController::AnimationCount() + 1);
}

void UI_Popup::OnDisable() {
    // Hidden in mid-slide: the slide's raise goes back with it.
    if (slide_ != Slide::None) CanvasController::SetAnimationCount(CanvasController::AnimationCount() - 1);
    slide_ = Slide::None;
    if (engine::RectTransform* w = Window()) w->set_anchoredPosition({w->anchoredPosition().x, 0});
}

void UI_Popup::ClosePopup(std::function<void()> onComplete) {
    onComplete_ = std::move(onComplete);
    PeloduSoundManager::PlaySound("PopupClose");
    StartCloseSlide();
}

void UI_Popup::OpenAnimationComplete() {
    slide_ = Slide::None;
    CanvasController::SetAnimationCount(CanvasController::AnimationCount() - 1);
    // With slide_ already None, Place uses the opening formula, and t = 1 gives exactly 0.
    Place(1);
}

void UI_Popup::CloseAnimationComplete() {
    // Cleared before SetActive(false), so that OnDisable finds no running slide and does not lower
    // the count a second time.
    slide_ = Slide::None;
    CanvasController::SetAnimationCount(CanvasController::AnimationCount() - 1);
    gameObject()->SetActive(false);
    if (HidesAllPopupsOnClose()) CanvasController::Instance()->CloseAllPopups();
    if (onComplete_) {
        // Moved out and cleared before the call, so the action can close a popup again with a new
        // callback without that one being lost.
        auto action = std::move(onComplete_);
        onComplete_ = nullptr;
        action();
    }
}

void UI_Popup::Update() {
    if (slide_ != Slide::None) {
        // Unscaled time keeps the slides moving while the game's time scale is 0.
        t_ += engine::World::Current().time().unscaledDeltaTime / kSlideSeconds;
        if (t_ >= 1) {
            t_ = 1;
            Place(1);
            if (slide_ == Slide::Opening) OpenAnimationComplete();
            else CloseAnimationComplete();
            // A finished closing has hidden the popup, so the back key and PopupUpdate are
            // skipped.
            if (!gameObject()->activeInHierarchy()) return;
        } else {
            Place(t_);
        }
    }
    if (BackKeyDown() && CanvasController::AnimationCount() <= 0 && !HandleBackPressed()) ClosePopup();
    if (gameObject()->activeInHierarchy()) PopupUpdate();
}

}  // namespace blocklight
