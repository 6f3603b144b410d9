#pragma once
// The menu of the second Ludo front-end ("MENU"): opponents, seat count,
// names and colour stored in the preferences store, then the game screen
// "MAIN"; settings, the online-app panel, more games, rate and the exit panel.
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"

namespace engine {
class Image;
class InputField;
}  // namespace engine

namespace ludo {

class MenuHandler : public engine::Component {
    PA_TYPE(MenuHandler, engine::Component)
  public:
    static engine::Handle<MenuHandler> instance;
    static inline const std::string kGameTypeKey = "GameType";
    static inline const std::string kPlayersKey = "NoOfPlayers";
    static inline const std::string kColorKey = "PlayerColor";
    static inline const std::string kOnlineFlagKey = "tessarineflag";
    static inline const std::string kSocialPageUrl = "https://pocketarcade.example/social";
    // "player1name" to "player4name".
    static std::string NameKey(int seat) { return "player" + std::to_string(seat + 1) + "name"; }

    engine::Handle<engine::GameObject> selectionParent;
    engine::Handle<engine::GameObject> twoSeatPanel;
    engine::Handle<engine::GameObject> localPanel;
    engine::Handle<engine::GameObject> colorPanel;
    engine::Handle<engine::GameObject> onlineAppPanel;
    engine::Handle<engine::GameObject> settingsPanel;
    engine::Handle<engine::GameObject> exitPanel;
    engine::Handle<engine::GameObject> moreGamesButton;
    // The 2, 3 and 4 seat buttons (their first child is the outline) and their name panels.
    std::vector<engine::Handle<engine::GameObject>> seatCountButtons;
    std::vector<engine::Handle<engine::GameObject>> namePanels;
    // The name fields of each name panel, in seat order.
    std::vector<engine::Handle<engine::InputField>> twoSeatNames;
    std::vector<engine::Handle<engine::InputField>> threeSeatNames;
    std::vector<engine::Handle<engine::InputField>> fourSeatNames;

    engine::Handle<engine::Transform> musicButton;
    engine::Handle<engine::Transform> soundButton;
    engine::Handle<engine::Transform> settingsBaseSpot;
    engine::Handle<engine::Transform> musicOpenSpot;
    engine::Handle<engine::Transform> soundOpenSpot;
    engine::SpritePtr musicOnSprite, musicOffSprite, soundOnSprite, soundOffSprite;

    void Awake() override;
    void Start() override;
    void Update() override;

    void WithComputer();
    void LocalMultiplayer();
    void OnlineMultiplayer();
    void HideOnlineTessarinePanel();
    void TessarineInstallAction();
    void TwoPlayer(bool on);
    void ThreePlayer(bool on);
    void FourPlayer(bool on);
    void TwoP() { ChooseSeats(2); }
    void ThreeP() { ChooseSeats(3); }
    void FourP() { ChooseSeats(4); }
    void SelectRedPlayer(bool on) { SelectColor(on, "R"); }
    void SelectYellowPlayer(bool on) { SelectColor(on, "Y"); }
    void SelectGreenPlayer(bool on) { SelectColor(on, "G"); }
    void SelectBluePlayer(bool on) { SelectColor(on, "B"); }
    void Next();
    void LocalMPlayerNext();
    void PlayGame();
    void OpenSettingPanel();
    void CloseSettingPanel();
    void HideSettingPanel();
    void Music();
    void Sound();
    void OpenMoreGames();
    void RateGame();
    void Like();
    void ShareGame() { Click(); }
    void ShowRewardAd() { Click(); }
    void Yes();
    void No();
    void OpenExitPanel();
    void Back();
    static void UIRectScaleAnimations(engine::Transform* rect);

  private:
    void Click();
    void ToggleClick();
    void ChooseSeats(int n);
    void SelectColor(bool on, const char* color);
    void ShowSwitchSprites();
    static void PopIn(engine::GameObject* panel);
};

}  // namespace ludo
