/*
 * Runs the menu screens by switching panel objects on and off and storing the player's choices for
 * the game set-up. The choices go into static members of OfflineGamePlayManager and
 * OfflineBoardManager, and PlayGame then hides the menus and calls SetBoard. No separate record of
 * the current screen is kept: Escape and Back read which panels are active into a MenuPanels
 * value, pass it to the free function ludo::Escape and apply the step it returns. QuitGame is the
 * common exit, and what it does depends on whether the game panel is showing. Handles are tested
 * before use, so a missing panel or service is skipped.
 */
#include "games/ludo/offline_main_menu_canvas.h"

#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/prefs/prefs.h"
#include "engine/render/asset_field_traits.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "games/ludo/back_key.h"
#include "games/ludo/cross_promotion_utility.h"
#include "games/ludo/firebase_manager.h"
#include "games/ludo/global_storage.h"
#include "games/ludo/ludo_sound_manager.h"
#include "games/ludo/offline_game_play_manager.h"
#include "services/ads/ads_all.h"
#include "services/hub/main_all.h"

namespace ludo {

engine::Handle<OfflineMainMenuCanvas> OfflineMainMenuCanvas::instance;

// The quoted names are separate from the C++ identifiers, so renaming a member does not rename its
// entry here. Spellings such as quicModeInfoPanel and OpenWInnerPanel match the members as
// declared.
PA_DEFINE_TYPE(OfflineMainMenuCanvas, "OfflineMainMenuCanvas", "ludo.OfflineMainMenuCanvas") {
    using C = OfflineMainMenuCanvas;
    b.Field("offlineGamePlayParent", &C::offlineGamePlayParent);
    b.Field("gamePlayParentPanel", &C::gamePlayParentPanel);
    b.Field("mainMenuPanel", &C::mainMenuPanel);
    b.Field("selectModePanel", &C::selectModePanel);
    b.Field("computerModePanel", &C::computerModePanel);
    b.Field("localModePanel", &C::localModePanel);
    b.Field("winnerPanel", &C::winnerPanel);
    b.Field("quitPanel", &C::quitPanel);
    b.Field("classicModeInfoPanel", &C::classicModeInfoPanel);
    b.Field("quicModeInfoPanel", &C::quicModeInfoPanel);
    b.Field("tessarineOnlineAdPanel", &C::tessarineOnlineAdPanel);
    b.Field("classicModeButton", &C::classicModeButton);
    b.Field("quickModeButton", &C::quickModeButton);
    b.Field("selectedModeSprite", &C::selectedModeSprite);
    b.Field("deselectedModeSprite", &C::deselectedModeSprite);
    b.Field("button2P", &C::button2P);
    b.Field("button4P", &C::button4P);
    b.Field("button2PLocal", &C::button2PLocal);
    b.Field("button3PLocal", &C::button3PLocal);
    b.Field("button4PLocal", &C::button4PLocal);
    b.Field("sprite2PSelected", &C::sprite2PSelected);
    b.Field("sprite2PDeselected", &C::sprite2PDeselected);
    b.Field("sprite3PSelected", &C::sprite3PSelected);
    b.Field("sprite3PDeselected", &C::sprite3PDeselected);
    b.Field("sprite4PSelected", &C::sprite4PSelected);
    b.Field("sprite4PDeselected", &C::sprite4PDeselected);
    b.Field("colorButtons", &C::colorButtons);
    b.Field("colorSelectedSprites", &C::colorSelectedSprites);
    b.Field("colorDeselectedSprites", &C::colorDeselectedSprites);
    b.Field("localPlayerNames", &C::localPlayerNames);
    b.Field("winnerListImages", &C::winnerListImages);
    b.Field("winForName", &C::winForName);
    b.Field("winForRank", &C::winForRank);
    b.Field("moreGamesButton", &C::moreGamesButton);
    b.Field("soundButtonImage", &C::soundButtonImage);
    b.Field("soundOnSprite", &C::soundOnSprite);
    b.Field("soundOffSprite", &C::soundOffSprite);
    b.Field("shareHeader", &C::shareHeader);
    b.Method("PlayWithLocalPlayer", &C::PlayWithLocalPlayer);
    b.Method("PlayWithComputer", &C::PlayWithComputer);
    b.Method("OpenSelectModePanel", &C::OpenSelectModePanel);
    b.Method("ChooseOfflineGamePlayMode", &C::ChooseOfflineGamePlayMode);
    b.Method("OpenClassicModeInfoPanel", &C::OpenClassicModeInfoPanel);
    b.Method("OpenQuickModeInfoPanel", &C::OpenQuickModeInfoPanel);
    b.Method("NextFromModeSelectPanel", &C::NextFromModeSelectPanel);
    b.Method("ChoosePlayerSize", &C::ChoosePlayerSize);
    b.Method("ChoosePlayerSizeForLocal", &C::ChoosePlayerSizeForLocal);
    b.Method("ChooseColor", &C::ChooseColor);
    b.Method("PlayGame", &C::PlayGame);
    b.Method("OpenQuitPanel", &C::OpenQuitPanel);
    b.Method("CloseQuitPanel", &C::CloseQuitPanel);
    b.Method("QuitGame", &C::QuitGame);
    b.Method("OpenOnlineTessarineAdPanel", &C::OpenOnlineTessarineAdPanel);
    b.Method("TessarineInstallAction", &C::TessarineInstallAction);
    b.Method("OpenMoreGames", &C::OpenMoreGames);
    b.Method("RateGame", &C::RateGame);
    b.Method("ShareGame", &C::ShareGame);
    b.Method("HandleSound", &C::HandleSound);
    b.Method("BackMM", &C::BackMM);
    b.Method("OpenWInnerPanel", &C::OpenWInnerPanel);
    b.Method("Escape", &C::Escape);
    b.Method("Back", &C::Back);
}

namespace {

// Reads the panel's own active flag, and a missing panel counts as closed. IsGameRunning asks
// activeInHierarchy instead, so the two tests are not interchangeable.
bool IsOpen(const engine::Handle<engine::GameObject>& panel) {
    engine::GameObject* p = panel.Get();
    return p && p->activeSelf();
}

void Show(const engine::Handle<engine::GameObject>& panel, bool on) {
    if (engine::GameObject* p = panel.Get()) p->SetActive(on);
}

// An unset sprite leaves the present picture in place, so a gap in the assigned art never blanks a
// button.
void SetSprite(engine::Image* image, const engine::SpritePtr& sprite) {
    if (image && sprite) image->sprite = sprite;
}

// The result is a reference, so the out-of-range case needs an object that outlives the call; the
// function static provides it. Passed on to SetSprite, that empty pointer means no change.
const engine::SpritePtr& At(const std::vector<engine::SpritePtr>& sprites, size_t i) {
    static const engine::SpritePtr none;
    return i < sprites.size() ? sprites[i] : none;
}

}  // namespace

void OfflineMainMenuCanvas::Awake() { instance = this; }

void OfflineMainMenuCanvas::Start() {
    boardManager = OfflineBoardManager();
    // The default of 1 makes sound start on when nothing has been stored yet. Any stored value
    // other than 1 counts as off.
    const bool on = engine::Prefs::GetInt(LudoSoundManager::PREFS_SOUNDSTATUS, 1) == 1;
    if (LudoSoundManager* sound = LudoSoundManager::instance.Get()) sound->SoundOnOff(on);
    SetSprite(soundButtonImage.Get(), on ? soundOnSprite : soundOffSprite);
}

void OfflineMainMenuCanvas::Update() {
    if (engine::World::Current().input().GetKeyDown(engine::KeyCode::Escape)) Escape();
}

bool OfflineMainMenuCanvas::IsQuitPanelOpen() const { return IsOpen(quitPanel); }

// Tests the whole parent chain, so a game panel whose own flag is on but which sits under a hidden
// parent does not count as a running game. QuitGame relies on this to tell leaving a game from
// leaving the application.
bool OfflineMainMenuCanvas::IsGameRunning() const {
    engine::GameObject* panel = gamePlayParentPanel.Get();
    return panel && panel->activeInHierarchy();
}

// Pops the panel's first child, not the panel itself, so anything else in the panel keeps its
// size. A panel without children opens with no animation.
void OfflineMainMenuCanvas::PanelOpenAnimation(engine::GameObject* panel) {
    if (!panel || panel->transform()->childCount() == 0) return;
    engine::Transform* content = panel->transform()->GetChild(0);
    if (!content) return;
    // Tweens left from an earlier opening would write the same scale as the new ones, so they are
    // stopped before the scale is reset.
    engine::DOKill(content);
    content->set_localScale(engine::Vector3{0, 0, 1});
    // The three tweens are started together and kept apart only by their delays: up to 1.1 from 0
    // to 0.3 s, down to 0.9 by 0.4 s, and to 1 by 0.5 s. Each delay equals the summed durations
    // before it, so a changed duration means changing the later delays as well.
    engine::DOScale(content, engine::Vector3{1.1f, 1.1f, 1}, 0.3f)->SetEase(engine::Ease::Linear);
    engine::DOScale(content, engine::Vector3{0.9f, 0.9f, 1}, 0.1f)
        ->SetDelay(0.3f)
        ->SetEase(engine::Ease::Linear);
    engine::DOScale(content, engine::Vector3{1, 1, 1}, 0.1f)->SetDelay(0.4f)->SetEase(engine::Ease::Linear);
}

// The animation is prepared first: it sets the content's scale to zero, so the panel does not
// appear at full size before the pop begins.
void OfflineMainMenuCanvas::Open(const engine::Handle<engine::GameObject>& panel) {
    PanelOpenAnimation(panel.Get());
    Show(panel, true);
}

// Only records the kind of opponent. NextFromModeSelectPanel reads it later to decide which set-up
// panel follows.
void OfflineMainMenuCanvas::PlayWithLocalPlayer() {
    OfflineGamePlayManager::currentGamePlayWithLocalOrComputer =
        OfflineGamePlayWithLocalOrComputer::WITH_LOCAL_PLAYER;
}

void OfflineMainMenuCanvas::PlayWithComputer() {
    OfflineGamePlayManager::currentGamePlayWithLocalOrComputer =
        OfflineGamePlayWithLocalOrComputer::WITH_COMPUTER_PLAYER;
}

void OfflineMainMenuCanvas::OpenSelectModePanel() {
    // Each opening goes back to classic mode, which also brings the two button pictures in line
    // with the stored mode.
    ChooseOfflineGamePlayMode(0);
    Open(selectModePanel);
}

void OfflineMainMenuCanvas::ChooseOfflineGamePlayMode(int value) {
    // 0 is classic and 1 is quick. Any other value leaves both the stored mode and the buttons as
    // they were.
    if (value != 0 && value != 1) return;
    OfflineGamePlayManager::offlineGamePlayMode =
        value == 0 ? OfflineGamePlayMode::CLASSIC_MODE : OfflineGamePlayMode::QUICK_MODE;
    SetSprite(classicModeButton.Get(), value == 0 ? selectedModeSprite : deselectedModeSprite);
    SetSprite(quickModeButton.Get(), value == 1 ? selectedModeSprite : deselectedModeSprite);
}

void OfflineMainMenuCanvas::OpenClassicModeInfoPanel() { Open(classicModeInfoPanel); }
void OfflineMainMenuCanvas::OpenQuickModeInfoPanel() { Open(quicModeInfoPanel); }

// Opens the set-up panel for the chosen opponent and applies two seats and colour 0 through the
// normal choice methods. That way the stored values and the visible marks agree, and choices from
// an earlier game are overwritten. Every opponent value other than WITH_COMPUTER_PLAYER leads to
// the local panel.
void OfflineMainMenuCanvas::NextFromModeSelectPanel() {
    if (OfflineGamePlayManager::currentGamePlayWithLocalOrComputer ==
        OfflineGamePlayWithLocalOrComputer::WITH_COMPUTER_PLAYER) {
        Open(computerModePanel);
        ChoosePlayerSize(2);
        ChooseColor(0);
    } else {
        Open(localModePanel);
        ChooseColor(0);
        ChoosePlayerSizeForLocal(2);
    }
}

void OfflineMainMenuCanvas::ShowSeatCountMark(engine::Image* button, bool selected,
                                              const engine::SpritePtr& on,
                                              const engine::SpritePtr& off) {
    SetSprite(button, selected ? on : off);
}

void OfflineMainMenuCanvas::ChoosePlayerSize(int n) {
    if (n < 2 || n > kSeatCount) {
        // The set-up would index seats that do not exist.
        engine::Log::Warning(engine::Concat("ChoosePlayerSize: no game of ", n, " seats"));
        return;
    }
    // Stored only after the range check, so a refused count keeps the previous size and marks.
    OfflineBoardManager::playerSize = n;
    ShowSeatCountMark(button2P.Get(), n == 2, sprite2PSelected, sprite2PDeselected);
    ShowSeatCountMark(button4P.Get(), n != 2, sprite4PSelected, sprite4PDeselected);
}

void OfflineMainMenuCanvas::ChoosePlayerSizeForLocal(int n) {
    if (n < 2 || n > kSeatCount) {
        engine::Log::Warning(engine::Concat("ChoosePlayerSizeForLocal: no game of ", n, " seats"));
        return;
    }
    OfflineBoardManager::playerSize = n;
    ShowSeatCountMark(button2PLocal.Get(), n == 2, sprite2PSelected, sprite2PDeselected);
    ShowSeatCountMark(button3PLocal.Get(), n == 3, sprite3PSelected, sprite3PDeselected);
    ShowSeatCountMark(button4PLocal.Get(), n == 4, sprite4PSelected, sprite4PDeselected);
    // Shows one name field per seat. With n = 2 fields 0 and 1 are visible, with n = 3 field 2
    // joins them, and with n = 4 field 3 does too; a field past index 3 stays hidden for every n.
    for (size_t k = 0; k < localPlayerNames.size(); ++k)
        if (engine::InputField* field = localPlayerNames[k].Get())
            field->gameObject()->SetActive(k < 2 || (k == 2 && n >= 3) || (k == 3 && n == 4));
}

void OfflineMainMenuCanvas::ChooseColor(int c) {
    if (c < 0 || c >= kSeatCount) {
        // The set-up would pick a board picture and colours that do not exist.
        engine::Log::Warning(engine::Concat("ChooseColor: no colour ", c));
        return;
    }
    OfflineBoardManager::boardSpriteIndex = c;
    // Both panels' rows are updated in one pass, whichever panel is open. With four buttons to a
    // row, colour 1 marks buttons 1 and 5. A missing button is skipped but still takes up its
    // index, so the colours after it do not shift.
    for (size_t k = 0; k < colorButtons.size(); ++k) {
        engine::Image* button = colorButtons[k].Get();
        if (!button) continue;
        // The computer and the local panel each have a row of four.
        const bool chosen = static_cast<int>(k % kSeatCount) == c;
        // The sprite lists are indexed by the full k, not by the colour, so they need an entry for
        // each button of both rows. A button without an entry keeps its picture.
        SetSprite(button, chosen ? At(colorSelectedSprites, k) : At(colorDeselectedSprites, k));
        if (button->transform()->childCount() > 0)
            if (engine::Transform* mark = button->transform()->GetChild(0))
                mark->gameObject()->SetActive(chosen);
    }
}

// Expects the opponent, mode, seat count and colour to be stored already, since SetBoard is called
// without arguments.
void OfflineMainMenuCanvas::PlayGame() {
    Show(mainMenuPanel, false);
    // Runs the back-key step while the mode and set-up panels still have their active flags, so
    // the step is worked out from the panels really open. The mode panel is hidden directly
    // afterwards, whatever the step decided.
    Escape();
    Show(selectModePanel, false);
    Show(offlineGamePlayParent, true);
    boardManager.SetBoard();
    if (services::AdsAll* ads = services::AdsAll::Instance.Get()) ads->ShowInterstitial();
}

void OfflineMainMenuCanvas::OpenQuitPanel() { Open(quitPanel); }
void OfflineMainMenuCanvas::CloseQuitPanel() { Show(quitPanel, false); }

// Has three outcomes. With no game running, an open results panel gives way to the main menu, and
// otherwise the application quits. With a game running, the quit and results panels close, the
// main menu appears and the game manager is told to go back to the menu.
void OfflineMainMenuCanvas::QuitGame() {
    if (!IsGameRunning()) {
        // A results panel left over the main menu closes; it never quits.
        if (IsOpen(winnerPanel)) {
            Show(winnerPanel, false);
            Show(mainMenuPanel, true);
            return;
        }
        // The return keeps the steps for leaving a game from following the quit request.
        engine::Application::Quit();
        return;
    }
    Show(quitPanel, false);
    // Leaving a game closes its results panel too.
    Show(winnerPanel, false);
    Show(mainMenuPanel, true);
    if (OfflineGamePlayManager* manager = OfflineGamePlayManager::instance.Get())
        manager->BackToTheMainMenu();
    // Reached only when a game was left; both branches without a running game return earlier and
    // show no advertisement.
    if (services::AdsAll* ads = services::AdsAll::Instance.Get()) ads->ShowInterstitial();
}

void OfflineMainMenuCanvas::OpenOnlineTessarineAdPanel() { Open(tessarineOnlineAdPanel); }

void OfflineMainMenuCanvas::TessarineInstallAction() {
    // With no link stored, the button does nothing.
    if (!FirebaseManager::tessarineOnlineUrl.empty())
        engine::Application::OpenURL(FirebaseManager::tessarineOnlineUrl);
}

void OfflineMainMenuCanvas::OpenMoreGames() {
    if (CrossPromotionUtility* promo = CrossPromotionUtility::instance.Get())
        promo->OpenCrossPromoPanel();
}

void OfflineMainMenuCanvas::RateGame() { services::MainAll::Rating2(); }

void OfflineMainMenuCanvas::HandleSound() {
    // The new state is the opposite of the stored preference, not of the icon, and a missing
    // preference counts as on, so the first press mutes.
    const bool on = engine::Prefs::GetInt(LudoSoundManager::PREFS_SOUNDSTATUS, 1) != 1;
    // Without a sound manager the preference is written here, so the choice still holds for the
    // next press and the next Start.
    if (LudoSoundManager* sound = LudoSoundManager::instance.Get())
        sound->SoundOnOff(on);
    else
        engine::Prefs::SetInt(LudoSoundManager::PREFS_SOUNDSTATUS, on ? 1 : 0);
    SetSprite(soundButtonImage.Get(), on ? soundOnSprite : soundOffSprite);
}

void OfflineMainMenuCanvas::BackMM() { engine::World::Current().LoadScene("LoadingBackMM"); }

// Hides every row before opening, so rows from an earlier game do not show. SetWinnerToList has to
// be called after this, because a row filled earlier would be hidden again.
void OfflineMainMenuCanvas::OpenWInnerPanel() {
    for (const auto& row : winnerListImages) Show(row, false);
    Open(winnerPanel);
}

// Fills one row of the results. The winner is identified by colour alone: the first seat whose
// stored colour equals the given one supplies the index into both sprite lists. An index outside
// the rows is ignored.
void OfflineMainMenuCanvas::SetWinnerToList(int index, engine::Color winnerPlayerColor,
                                            const std::string& winnerName) {
    if (index < 0 || static_cast<size_t>(index) >= winnerListImages.size()) return;
    engine::GameObject* row = winnerListImages[static_cast<size_t>(index)].Get();
    if (!row) return;
    const GlobalStorage* storage = GlobalStorage::instance.Get();
    int colour = -1;
    // Testing storage in the loop condition means that without it no pass runs and colour stays at
    // -1.
    for (int k = 0; storage && k < kSeatCount; ++k)
        if (storage->PlayerColor(k) == winnerPlayerColor) {
            colour = k;
            break;
        }
    if (colour >= 0) {
        SetSprite(row->GetComponent<engine::Image>(), At(winForName, static_cast<size_t>(colour)));
        if (engine::Transform* name = row->transform()->GetChild(0))
            if (auto* text = name->GetComponent<engine::Text>()) text->set_text(winnerName);
        // The badge is optional, so a row with only the name child is accepted. Its picture is
        // chosen by seat colour, not by row: colour 2 uses winForRank[2] in whichever row it
        // lands.
        if (row->transform()->childCount() > 1)
            if (engine::Transform* badge = row->transform()->GetChild(1))
                SetSprite(badge->GetComponent<engine::Image>(),
                          At(winForRank, static_cast<size_t>(colour)));
    }
    row->SetActive(true);
}

// Takes a snapshot of the open panels, lets the rule decide, then applies the result to each
// panel. Adding a panel to the back key means adding it to the snapshot as well as to the calls
// that apply the step.
void OfflineMainMenuCanvas::Escape() {
    MenuPanels open;
    open.quit = IsOpen(quitPanel);
    open.selectMode = IsOpen(selectModePanel);
    open.classicInfo = IsOpen(classicModeInfoPanel);
    open.quickInfo = IsOpen(quicModeInfoPanel);
    open.computerMode = IsOpen(computerModePanel);
    open.localMode = IsOpen(localModePanel);
    open.winner = IsOpen(winnerPanel);
    // The ludo:: prefix is required, since inside the class the plain name finds this member
    // instead of the free function.
    const BackKeyStep step = ludo::Escape(open);
    // The pop runs only when this step opened the quit panel, and before Show, in the same order
    // as in Open.
    if (step.quitPanelOpened) PanelOpenAnimation(quitPanel.Get());
    Show(quitPanel, step.panels.quit);
    Show(selectModePanel, step.panels.selectMode);
    Show(classicModeInfoPanel, step.panels.classicInfo);
    Show(quicModeInfoPanel, step.panels.quickInfo);
    Show(computerModePanel, step.panels.computerMode);
    Show(localModePanel, step.panels.localMode);
    // Must come before the results panel is updated. QuitGame checks whether that panel is open:
    // over the main menu, hiding it first would make QuitGame quit the application instead of just
    // closing the results.
    if (step.runQuitGame) QuitGame();
    Show(winnerPanel, step.panels.winner);
}

// Uses the same rule as Escape but neither reports nor changes the quit panel. The quit part of
// the returned step is left unapplied, so this path cannot open that panel.
void OfflineMainMenuCanvas::Back() {
    MenuPanels open;
    open.selectMode = IsOpen(selectModePanel);
    open.classicInfo = IsOpen(classicModeInfoPanel);
    open.quickInfo = IsOpen(quicModeInfoPanel);
    open.computerMode = IsOpen(computerModePanel);
    open.localMode = IsOpen(localModePanel);
    open.winner = IsOpen(winnerPanel);
    // The quit step is Escape's; Back alone closes the top-most layer.
    open.quit = false;
    BackKeyStep step = ludo::Escape(open);
    Show(selectModePanel, step.panels.selectMode);
    Show(classicModeInfoPanel, step.panels.classicInfo);
    Show(quicModeInfoPanel, step.panels.quickInfo);
    Show(computerModePanel, step.panels.computerMode);
    Show(localModePanel, step.panels.localMode);
    // Kept ahead of the results panel update for the same reason as in Escape.
    if (step.runQuitGame) QuitGame();
    Show(winnerPanel, step.panels.winner);
}

}  // namespace ludo
