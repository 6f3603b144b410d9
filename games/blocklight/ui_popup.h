#pragma once
// The base of every popup: it slides in when its object becomes active and
// out on ClosePopup, in unscaled time, raising the canvas's animation count
// for each slide; the stored completion action runs once it is hidden. A
// popup switched off in mid-slide gives that slide's raise back, so the
// interaction blocker is never left up.
#include <functional>

#include "engine/core/object.h"

namespace engine {
class RectTransform;
}

namespace blocklight {

class UI_Popup : public engine::Component {
    PA_TYPE(UI_Popup, engine::Component)
public:
    static constexpr float kSlideSeconds = 0.25f;
    static constexpr float kSlideDistance = 1400;

    void ClosePopup() { ClosePopup(nullptr); }
    virtual void ClosePopup(std::function<void()> onComplete);
    virtual void OpenAnimationComplete();
    virtual void CloseAnimationComplete();
    // True when the popup handled the back key itself.
    virtual bool HandleBackPressed() { return false; }

    bool Sliding() const { return slide_ != Slide::None; }
    bool Closing() const { return slide_ == Slide::Closing; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    // Each frame while active, after the shared back-key check.
    virtual void PopupUpdate() {}
    virtual void OnPopupEnabled() {}
    // Shared steps; a popup that opens and closes on its own skips them.
    virtual bool UsesSlides() const { return true; }
    // The alert closes alone; a popup's close hides every popup of the canvas.
    virtual bool HidesAllPopupsOnClose() const { return true; }
    void StartOpenSlide();
    void StartCloseSlide();

private:
    enum class Slide { None, Opening, Closing };
    void Place(float t);
    engine::RectTransform* Window() const;
    Slide slide_ = Slide::None;
    float t_ = 0;
    std::function<void()> onComplete_;
};

// Reads the back key this frame (Escape).
bool BackKeyDown();

}  // namespace blocklight
