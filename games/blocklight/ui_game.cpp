/*
 * Drives the in-level HUD by switching scene objects on and off. Enabling it shows the hands,
 * middle lines and level title with the anims hidden; ShowUI swaps the title for the anims, and
 * Hide clears anims, hands and lines. Player state changes arrive through an event and decide
 * whether the pause button can be pressed, while Pause, which the back key also reaches, checks
 * the state again for itself.
 */
#include "games/blocklight/ui_game.h"

#include "engine/core/transform.h"
#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/platform/application.h"
#include "engine/ui/button.h"
#include "games/blocklight/block_controller.h"
#include "games/blocklight/canvas_controller.h"
#include "games/blocklight/safe_area.h"
#include "games/blocklight/game_level.h"
#include "games/blocklight/pelod_game_manager.h"
#include "games/blocklight/player_controller.h"
#include "games/blocklight/player_data.h"
#include "games/blocklight/ui_popup.h"

namespace blocklight {

PA_DEFINE_TYPE(UI_Game, "UI_Game", "blocklight.UI_Game") {
    b.Field("tutorialOverlay", &UI_Game::tutorialOverlay);
    b.Field("leftHand", &UI_Game::leftHand);
    b.Field("rightHand", &UI_Game::rightHand);
    b.Field("middleLine", &UI_Game::middleLine);
    b.Field("middleLineBottom", &UI_Game::middleLineBottom);
    b.Field("anims", &UI_Game::anims);
    b.Field("levelName", &UI_Game::levelName);
    b.Field("levelNameBackdrop", &UI_Game::levelNameBackdrop);
    b.Field("progress", &UI_Game::progress);
    b.Field("pauseButton", &UI_Game::pauseButton);
    b.Method("Pause", &UI_Game::Pause);
    b.Method("DebugLightAllBlocks", &UI_Game::DebugLightAllBlocks);
}

UI_Game* UI_Game::Find() { return CanvasController::GetPanel<UI_Game>(); }

namespace {
// An unset handle is skipped, so a scene may leave out any of these objects.
void Show(engine::Handle<engine::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

// The subscription lasts from Awake to OnDestroy, so the pause button keeps following the player
// state while the HUD is disabled. The handler tests a handle instead of trusting a raw pointer,
// and stateToken_ is what OnDestroy needs to unsubscribe.
void UI_Game::Awake() {
    engine::Handle<UI_Game> self(this);
    stateToken_ = PelodPlayerController::StateChangedEvent().Add([self](PlayerState s) {
        if (self) self.Get()->OnPlayerState(s);
    });
}

void UI_Game::OnDestroy() { PelodPlayerController::StateChangedEvent().Remove(stateToken_); }

void UI_Game::OnPlayerState(PlayerState s) {
    if (pauseButton) pauseButton->set_interactable(s == PlayerState::Normal);
}

void UI_Game::OnEnable() {
    Show(leftHand, true);
    Show(rightHand, true);
    Show(middleLine, true);
    Show(middleLineBottom, true);
    Show(levelName, true);
    Show(levelNameBackdrop, true);
    for (auto& a : anims) Show(a, false);
    Show(tutorialOverlay, false);
    AdController::SetBannerAdArea(gameObject()->GetComponent<engine::RectTransform>());
}

void UI_Game::OnDisable() {
    if (PelodGameManager::IsApplicationQuitting) return;
    for (auto& a : anims) Show(a, false);
}

void UI_Game::ShowUI() {
    for (auto& a : anims) Show(a, true);
    Show(levelName, false);
    Show(levelNameBackdrop, false);
}

void UI_Game::HideHand() {
    Show(leftHand, false);
    Show(rightHand, false);
    Show(middleLine, false);
    Show(middleLineBottom, false);
}

// Clears hands and middle lines at once, then brings back just the two hands 0.1 seconds later;
// the lines stay off until the next OnEnable.
void UI_Game::ShowHand() {
    HideHand();
    engine::StartTask(this, ShowHandsLater());
}

engine::Task UI_Game::ShowHandsLater() {
    co_await engine::Wait::RealSeconds(0.1f);
    Show(rightHand, true);
    Show(leftHand, true);
}

// Does nothing when showControlsTutorial is false. A side of 1 shows the right hand; 0 and
// negative values both show the left.
void UI_Game::ShowFinger(int side) {
    if (!PlayerData::Instance().showControlsTutorial()) return;
    Show(tutorialOverlay, true);
    Show(side > 0 ? rightHand : leftHand, true);
}

void UI_Game::HideFingers() {
    Show(tutorialOverlay, false);
    Show(leftHand, false);
    Show(rightHand, false);
}

void UI_Game::DisplayPressed(int side) { (void)side; }

void UI_Game::Hide() {
    for (auto& a : anims) Show(a, false);
    HideHand();
}

// Ignored unless a level is running and its player is in the Normal state. The game is paused
// before the popup opens.
void UI_Game::Pause() {
    GameLevel* level = GameLevel::Current();
    if (!level || !level->player || level->player->state != PlayerState::Normal) return;
    if (PelodGameManager* m = PelodGameManager::Existing()) m->TogglePause(true);
    CanvasController::Open(CanvasController::Popups::Pause);
}

void UI_Game::DebugLightAllBlocks() {
    if (!engine::Application::IsDebugBuild()) return;
    if (GameLevel* level = GameLevel::Current())
        for (auto& b : level->blocks)
            if (b) b->Collide(true);
}

void UI_Game::Update() {
    // While a popup is open the back key is left alone here, so no pause popup is stacked on top
    // of it.
    if (BackKeyDown() && !CanvasController::HasOpenPopups()) Pause();
}

}  // namespace blocklight
