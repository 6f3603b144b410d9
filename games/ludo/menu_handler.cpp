/*
 * Runs the "MENU" screen: its button handlers show and hide panels and store the player's choices
 * in the preferences. A game against the computer goes from WithComputer through Next to PlayGame,
 * a local one from LocalMultiplayer to LocalMPlayerNext, and both paths end by loading "MAIN".
 * Start has to run first, as it writes the default colour and seat count and closes the panels.
 * The music and sound switches are kept by LudoSoundsManager, so the menu holds no copy of them
 * and reads them back after each change. Back closes what is open or, with nothing open, raises
 * the exit question.
 */
#include "games/ludo/menu_handler.h"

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
#include "games/ludo/cross_promotion_utility.h"
#include "games/ludo/firebase_manager.h"
#include "games/ludo/ludo_sounds_manager.h"
#include "services/hub/main_all.h"

namespace ludo {

engine::Handle<MenuHandler> MenuHandler::instance;

// The strings stand apart from the C++ names, so renaming a member does not rename its entry.
// CloseSettingPanel also refers to HideSettingPanel by this same text.
PA_DEFINE_TYPE(MenuHandler, "MenuHandler", "ludo.MenuHandler") {
    using C = MenuHandler;
    b.Field("selectionParent", &C::selectionParent);
    b.Field("twoSeatPanel", &C::twoSeatPanel);
    b.Field("localPanel", &C::localPanel);
    b.Field("colorPanel", &C::colorPanel);
    b.Field("onlineAppPanel", &C::onlineAppPanel);
    b.Field("settingsPanel", &C::settingsPanel);
    b.Field("exitPanel", &C::exitPanel);
    b.Field("moreGamesButton", &C::moreGamesButton);
    b.Field("seatCountButtons", &C::seatCountButtons);
    b.Field("namePanels", &C::namePanels);
    b.Field("twoSeatNames", &C::twoSeatNames);
    b.Field("threeSeatNames", &C::threeSeatNames);
    b.Field("fourSeatNames", &C::fourSeatNames);
    b.Field("musicButton", &C::musicButton);
    b.Field("soundButton", &C::soundButton);
    b.Field("settingsBaseSpot", &C::settingsBaseSpot);
    b.Field("musicOpenSpot", &C::musicOpenSpot);
    b.Field("soundOpenSpot", &C::soundOpenSpot);
    b.Field("musicOnSprite", &C::musicOnSprite);
    b.Field("musicOffSprite", &C::musicOffSprite);
    b.Field("soundOnSprite", &C::soundOnSprite);
    b.Field("soundOffSprite", &C::soundOffSprite);
    b.Method("WithComputer", &C::WithComputer);
    b.Method("LocalMultiplayer", &C::LocalMultiplayer);
    b.Method("OnlineMultiplayer", &C::OnlineMultiplayer);
    b.Method("HideOnlineTessarinePanel", &C::HideOnlineTessarinePanel);
    b.Method("TessarineInstallAction", &C::TessarineInstallAction);
    b.Method("TwoPlayer", &C::TwoPlayer);
    b.Method("ThreePlayer", &C::ThreePlayer);
    b.Method("FourPlayer", &C::FourPlayer);
    b.Method("TwoP", &C::TwoP);
    b.Method("ThreeP", &C::ThreeP);
    b.Method("FourP", &C::FourP);
    b.Method("SelectRedPlayer", &C::SelectRedPlayer);
    b.Method("SelectYellowPlayer", &C::SelectYellowPlayer);
    b.Method("SelectGreenPlayer", &C::SelectGreenPlayer);
    b.Method("SelectBluePlayer", &C::SelectBluePlayer);
    b.Method("Next", &C::Next);
    b.Method("LocalMPlayerNext", &C::LocalMPlayerNext);
    b.Method("PlayGame", &C::PlayGame);
    b.Method("OpenSettingPanel", &C::OpenSettingPanel);
    b.Method("CloseSettingPanel", &C::CloseSettingPanel);
    b.Method("HideSettingPanel", &C::HideSettingPanel);
    b.Method("Music", &C::Music);
    b.Method("Sound", &C::Sound);
    b.Method("OpenMoreGames", &C::OpenMoreGames);
    b.Method("RateGame", &C::RateGame);
    b.Method("Like", &C::Like);
    b.Method("ShareGame", &C::ShareGame);
    b.Method("ShowRewardAd", &C::ShowRewardAd);
    b.Method("Yes", &C::Yes);
    b.Method("No", &C::No);
    b.Method("Back", &C::Back);
}

namespace {

constexpr float kSlideSeconds = 0.3f;

// An unset or destroyed panel is skipped, so handlers can pass their handles without testing them
// first.
void Show(const engine::Handle<engine::GameObject>& panel, bool on) {
    if (engine::GameObject* p = panel.Get()) p->SetActive(on);
}

// Reads the panel's own switch, not its parent's: a panel left on under a hidden parent still
// counts as open. A missing panel counts as closed.
bool IsOpen(const engine::Handle<engine::GameObject>& panel) {
    engine::GameObject* p = panel.Get();
    return p && p->activeSelf();
}

// With no sprite assigned the button keeps the picture it has, rather than going blank.
void SetImage(engine::Transform* button, const engine::SpritePtr& sprite) {
    if (!button || !sprite) return;
    if (engine::Image* image = button->gameObject()->GetComponent<engine::Image>()) image->sprite = sprite;
}

// Any move still running on the button is stopped first; otherwise an opening and a closing slide
// could pull it towards two spots at once. The target is the spot's position at the moment of the
// call.
void Slide(const engine::Handle<engine::Transform>& button, const engine::Handle<engine::Transform>& spot) {
    if (!button.Get() || !spot.Get()) return;
    engine::DOKill(button.Get());
    engine::DOMove(button.Get(), spot.Get()->position(), kSlideSeconds)->SetEase(engine::Ease::Spring);
}

bool PromoOpen() {
    CrossPromotionUtility* promo = CrossPromotionUtility::instance.Get();
    return promo && IsOpen(promo->crossPromoPanel);
}

}  // namespace

// The newest menu to wake takes over the handle without a check for an earlier one.
void MenuHandler::Awake() { instance = this; }

void MenuHandler::Start() {
    CrossPromotionUtility* promo = CrossPromotionUtility::instance.Get();
    Show(moreGamesButton, promo && promo->isJsonDataSet);
    // Both choices go back to red and two seats on each visit to the menu, so a player who touches
    // no toggle gets these and not the values of the last game. The game type is not reset here;
    // WithComputer and LocalMultiplayer write it.
    engine::Prefs::SetString(kColorKey, "R");
    engine::Prefs::SetInt(kPlayersKey, 2);
    if (LudoSoundsManager* sounds = LudoSoundsManager::instance.Get()) sounds->ApplySwitches();
    ShowSwitchSprites();
    for (const auto& panel : {selectionParent, twoSeatPanel, localPanel, colorPanel, onlineAppPanel, settingsPanel,
                              exitPanel})
        Show(panel, false);
}

void MenuHandler::Update() {
    // Android reports its back key as Escape. On other platforms the key does nothing here.
    if (engine::Application::IsAndroid() && engine::World::Current().input().GetKeyDown(engine::KeyCode::Escape))
        Back();
}

void MenuHandler::Click() {
    if (LudoSoundsManager* sounds = LudoSoundsManager::instance.Get())
        sounds->PlayInterfaceSound(LudoSoundsManager::kButtonClick);
}

void MenuHandler::ToggleClick() {
    if (LudoSoundsManager* sounds = LudoSoundsManager::instance.Get())
        sounds->PlayInterfaceSound(LudoSoundsManager::kToggleClick);
}

// The scale is put back to half before the tween starts, and the old tween is stopped before that,
// so a panel reopened in mid-animation grows from the same size each time. OutBack carries it
// slightly past 1 before it settles.
void MenuHandler::PopIn(engine::GameObject* panel) {
    if (!panel) return;
    panel->SetActive(true);
    engine::Transform* t = panel->transform();
    engine::DOKill(t);
    t->set_localScale(engine::Vector3{0.5f, 0.5f, 1});
    engine::DOScale(t, 1.0f, 0.3f)->SetEase(engine::Ease::OutBack);
}

void MenuHandler::WithComputer() {
    Click();
    engine::Prefs::SetInt(kGameTypeKey, 1);
    // The parent is switched on along with the panel; Back looks at the parent alone to learn that
    // a selection step is open.
    Show(selectionParent, true);
    PopIn(twoSeatPanel.Get());
}

void MenuHandler::LocalMultiplayer() {
    Click();
    engine::Prefs::SetInt(kGameTypeKey, 2);
    Show(selectionParent, true);
    Show(localPanel, true);
}

void MenuHandler::OnlineMultiplayer() {
    Click();
    engine::GameObject* panel = onlineAppPanel.Get();
    if (!panel) return;
    panel->SetActive(true);
    // The stored flag picks one of two views: a value of 1 shows child 0, and anything else,
    // including a flag never stored, shows child 1. A panel with fewer children shows what it has.
    const bool first = engine::Prefs::GetInt(kOnlineFlagKey, 0) == 1;
    engine::Transform* t = panel->transform();
    if (t->childCount() > 0) t->GetChild(0)->gameObject()->SetActive(first);
    if (t->childCount() > 1) t->GetChild(1)->gameObject()->SetActive(!first);
}

void MenuHandler::HideOnlineTessarinePanel() {
    Click();
    Show(onlineAppPanel, false);
}

void MenuHandler::TessarineInstallAction() {
    Click();
    // With an empty address the press gives its click sound and opens nothing.
    if (!FirebaseManager::tessarineOnlineUrl.empty()) engine::Application::OpenURL(FirebaseManager::tessarineOnlineUrl);
}

void MenuHandler::TwoPlayer(bool on) {
    ToggleClick();
    // A toggle also calls this when it goes off, and that call must not write. When the choice
    // moves from two seats to three, the result is 3 whichever of the two calls arrives first.
    if (on) engine::Prefs::SetInt(kPlayersKey, 2);
}

void MenuHandler::ThreePlayer(bool on) {
    ToggleClick();
    if (on) engine::Prefs::SetInt(kPlayersKey, 3);
}

void MenuHandler::FourPlayer(bool on) {
    ToggleClick();
    if (on) engine::Prefs::SetInt(kPlayersKey, 4);
}

// Seat counts start at 2 while the lists start at 0, so n = 3 gives chosen = 1: the second
// button's outline and the second name panel go on and the others off. The lists must therefore
// stay in the order two, three, four seats, and n must be at least 2.
void MenuHandler::ChooseSeats(int n) {
    Click();
    engine::Prefs::SetInt(kPlayersKey, n);
    const size_t chosen = static_cast<size_t>(n - 2);
    for (size_t i = 0; i < seatCountButtons.size(); ++i) {
        engine::GameObject* button = seatCountButtons[i].Get();
        if (button && button->transform()->childCount() > 0)
            button->transform()->GetChild(0)->gameObject()->SetActive(i == chosen);
    }
    for (size_t i = 0; i < namePanels.size(); ++i) Show(namePanels[i], i == chosen);
}

void MenuHandler::SelectColor(bool on, const char* color) {
    ToggleClick();
    // As with the seat toggles, the call for the colour going off stores nothing.
    if (on) engine::Prefs::SetString(kColorKey, color);
}

void MenuHandler::Next() {
    Click();
    // Both possible earlier steps are hidden, so it does not matter which one the player came
    // from. The selection parent stays on, which keeps Back aware of the colour step.
    Show(twoSeatPanel, false);
    Show(localPanel, false);
    PopIn(colorPanel.Get());
}

void MenuHandler::LocalMPlayerNext() {
    Click();
    // The local path has no colour step, so red is stored again in case a colour was picked
    // earlier in this visit.
    engine::Prefs::SetString(kColorKey, "R");
    const int seats = engine::Prefs::GetInt(kPlayersKey, 2);
    // Any stored count other than 3 or 4 uses the two-seat fields.
    const std::vector<engine::Handle<engine::InputField>>& fields =
        seats == 4 ? fourSeatNames : seats == 3 ? threeSeatNames : twoSeatNames;
    // An empty or missing field gets a numbered name. With three seats and the second field blank,
    // i = 1 stores "Player 2" under "player2name". Names are written just for the fields in the
    // chosen list, so keys of higher seats keep their old values.
    for (size_t i = 0; i < fields.size(); ++i) {
        const engine::InputField* field = fields[i].Get();
        const std::string name = field && !field->text().empty() ? field->text() : "Player " + std::to_string(i + 1);
        engine::Prefs::SetString(NameKey(static_cast<int>(i)), name);
    }
    // The names have to be stored before this, since the next scene takes its set-up from the
    // preferences.
    engine::World::Current().LoadScene("MAIN");
}

void MenuHandler::PlayGame() {
    Click();
    const char* names[] = {"You", "Computer1", "Computer2", "Computer3"};
    // All four names are written whatever the seat count, so no name from an earlier local game is
    // left behind.
    for (int i = 0; i < 4; ++i) engine::Prefs::SetString(NameKey(i), names[i]);
    engine::World::Current().LoadScene("MAIN");
}

void MenuHandler::OpenSettingPanel() {
    Click();
    Show(settingsPanel, true);
    Slide(musicButton, musicOpenSpot);
    Slide(soundButton, soundOpenSpot);
}

void MenuHandler::CloseSettingPanel() {
    Click();
    Slide(musicButton, settingsBaseSpot);
    Slide(soundButton, settingsBaseSpot);
    // The panel stays visible for the length of the slide and is hidden afterwards. A hide still
    // waiting from an earlier press is cancelled first, so a second press restarts the wait and
    // does not cut its own slide short.
    engine::World::Current().CancelInvoke(this, "HideSettingPanel");
    engine::World::Current().Invoke(this, "HideSettingPanel", kSlideSeconds);
}

void MenuHandler::HideSettingPanel() { Show(settingsPanel, false); }

// Call this after every change of a switch: the sprites are set from the sound manager's current
// values and do not follow them by themselves.
void MenuHandler::ShowSwitchSprites() {
    SetImage(musicButton.Get(), LudoSoundsManager::MusicOn() ? musicOnSprite : musicOffSprite);
    SetImage(soundButton.Get(), LudoSoundsManager::SoundOn() ? soundOnSprite : soundOffSprite);
}

void MenuHandler::Music() {
    ToggleClick();
    LudoSoundsManager::SetMusic(!LudoSoundsManager::MusicOn());
    ShowSwitchSprites();
}

void MenuHandler::Sound() {
    ToggleClick();
    LudoSoundsManager::SetSound(!LudoSoundsManager::SoundOn());
    ShowSwitchSprites();
}

void MenuHandler::OpenMoreGames() {
    Click();
    if (CrossPromotionUtility* promo = CrossPromotionUtility::instance.Get()) promo->OpenCrossPromoPanel();
}

void MenuHandler::RateGame() {
    Click();
    services::MainAll::Rating2();
}

void MenuHandler::Like() {
    Click();
    engine::Application::OpenURL(kSocialPageUrl);
}

void MenuHandler::Yes() {
    Click();
    engine::Application::Quit();
}

void MenuHandler::No() {
    Click();
    Show(exitPanel, false);
}

void MenuHandler::OpenExitPanel() { Show(exitPanel, true); }

void MenuHandler::Back() {
    // While the exit question is up the back key is ignored; No is what closes it here.
    if (IsOpen(exitPanel)) return;
    const bool anyOpen = IsOpen(selectionParent) || IsOpen(settingsPanel) || IsOpen(onlineAppPanel) ||
                         PromoOpen();
    if (!anyOpen) {
        // Nothing left to close: the exit question.
        OpenExitPanel();
        return;
    }
    // The inner panels are closed one by one as well as their parent. If the colour panel were
    // left on, the next WithComputer would bring it back beside the seat panel. The settings panel
    // is not in the list because it has to slide shut first.
    for (const auto& panel : {selectionParent, twoSeatPanel, localPanel, colorPanel, onlineAppPanel})
        Show(panel, false);
    if (IsOpen(settingsPanel)) CloseSettingPanel();
    if (CrossPromotionUtility* promo = CrossPromotionUtility::instance.Get()) promo->CloseCrossPromopanel();
}

// Starts an endless pulse between the present size and 0.2 more in x and y: a rect at 1.0 swings
// between 1.0 and 1.2. The depth scale is kept.
void MenuHandler::UIRectScaleAnimations(engine::Transform* rect) {
    if (!rect) return;
    const engine::Vector3 s = rect->localScale();
    engine::DOScale(rect, engine::Vector3{s.x + 0.2f, s.y + 0.2f, s.z}, 0.3f)
        ->SetEase(engine::Ease::InOutBack)
        ->SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace ludo
