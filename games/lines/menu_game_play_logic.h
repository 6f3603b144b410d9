#pragma once
// `MenuGamePlayLogic`: the in-game settings panel: table picture, ball skin
// and sound-effects volume.
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

namespace lines {

class MenuGamePlayLogic : public engine::Component {
    PA_TYPE(MenuGamePlayLogic, engine::Component)
  public:
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::GameObject> uiBlock;
    engine::Handle<engine::Slider> soundEffectsBar;
    std::vector<engine::Handle<engine::Toggle>> tableToggles;  // standard, checker, dark
    std::vector<engine::Handle<engine::Toggle>> ballToggles;   // standard, slick, gem
    engine::Handle<engine::SpriteRenderer> tableSprite;
    engine::SpritePtr table_standard;
    engine::SpritePtr table_checker;
    engine::SpritePtr table_dark;

    void Start() override;
    void Show();
    void Hide();
    void SaveSoundSettings();
    void UpdateTogglesBalls();
    void OnScroll();
    void OnChange1() { OnChangeTable(0); }
    void OnChange2() { OnChangeTable(1); }
    void OnChange3() { OnChangeTable(2); }
    void OnChangeBall1() { OnChangeBall(0); }
    void OnChangeBall2() { OnChangeBall(1); }
    void OnChangeBall3() { OnChangeBall(2); }
    void ChangeToGem();

  private:
    engine::Toggle* TableToggle(int i) const;
    engine::Toggle* BallToggle(int i) const;
    // Toggles and picture from the stored "table".
    void ApplyTable();
    void OnChangeTable(int index);
    void OnChangeBall(int index);
    // Toggles without raising their change events, so a refresh changes nothing else.
    static void Put(engine::Toggle* toggle, bool on);
};

}  // namespace lines
