/*
 * Fitting to the screen or layout happens once, in Awake or Start, while the logo timer and the
 * back key are checked every frame. The button and popup methods just forward to the game or to
 * the popup helper. The components share no state and do not call one another.
 */
#include "games/lines/scene_helpers.h"

#include "engine/core/scene_library.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "games/lines/lines_game.h"
#include "games/lines/lines_popups.h"

namespace lines {

PA_DEFINE_TYPE(MenuButton, "lines.MenuButton", "lines.MenuButton") {
    b.Method("OnClick", &MenuButton::OnClick);
}
PA_DEFINE_TYPE(HelpPopup, "lines.HelpPopup", "lines.HelpPopup") {
    b.Field("animator", &HelpPopup::animator);
    b.Method("Show", &HelpPopup::Show);
    b.Method("Hide", &HelpPopup::Hide);
}
PA_DEFINE_TYPE(LocateElements, "lines.LocateElements", "lines.LocateElements") {
    b.Field("menu", &LocateElements::menu);
    b.Field("undo", &LocateElements::undo);
    b.Field("grid", &LocateElements::grid);
    b.Field("uiGridBlock", &LocateElements::uiGridBlock);
    b.Field("screenWidth", &LocateElements::screenWidth);
    b.Field("screenHigth", &LocateElements::screenHigth);
}
PA_DEFINE_TYPE(LineCameraScaler, "lines.LineCameraScaler", "lines.LineCameraScaler") {
    b.Field("cam", &LineCameraScaler::cam);
    b.Field("nativeWidth", &LineCameraScaler::nativeWidth);
}
PA_DEFINE_TYPE(Logo, "lines.Logo", "lines.Logo") { b.Field("_time", &Logo::_time); }
PA_DEFINE_TYPE(EscapeController, "lines.EscapeController", "lines.EscapeController") {}

void MenuButton::OnClick() {
    if (LinesGame* game = LinesGame::instance.Get()) game->OpenMenu();
}

void HelpPopup::Show() { SetPopupOpen(animator.Get(), gameObject(), true); }
void HelpPopup::Hide() { SetPopupOpen(animator.Get(), gameObject(), false); }

void LocateElements::Start() {
    // Only the height comes from the UI block; x and z are set to 0. A world y is written as a
    // local y, so the two match only while the grid's parent adds no offset or scale.
    if (grid && uiGridBlock) grid->set_localPosition({0, uiGridBlock->position().y, 0});
}

void LineCameraScaler::Awake() {
    if (!cam) return;
    const engine::ScreenInfo& screen = engine::World::Current().input().screen;
    // Guards the division below; without a usable screen size the camera keeps the size it had.
    if (screen.width <= 0 || screen.height <= 0) return;
    // The orthographic size is half the visible height. For a width of 640 on a 1080 by 1920
    // screen this is 640 * 1.778 * 0.5, about 569.
    cam->orthographicSize =
        nativeWidth * (static_cast<float>(screen.height) / static_cast<float>(screen.width)) * 0.5f;
}

void Logo::Update() {
    _time += engine::World::Current().time().deltaTime;
    if (_time < 4) return;
    // Restarting the count keeps the following frames from requesting the scene again if this
    // object is still updating.
    _time = 0;
    engine::World::Current().LoadScene("linegameplay");
}

void EscapeController::Update() {
    engine::World& world = engine::World::Current();
    if (!world.input().GetKeyDown(engine::KeyCode::Escape)) return;
    // Goes by position in the build list, so reordering scenes changes what the key does. Indices
    // other than 0 and 1 ignore it.
    const int index = world.activeScene().buildIndex;
    if (index == 0) engine::Application::Quit();
    else if (index == 1) world.LoadScene("menu");
}

}  // namespace lines
