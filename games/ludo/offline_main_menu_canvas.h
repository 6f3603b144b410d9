/*
 * Declares the menu component with its scene references, its button actions and the few queries
 * other code can make. A game is prepared in steps: an opponent choice, OpenSelectModePanel,
 * NextFromModeSelectPanel, the seat and colour choices, then PlayGame. The references are public
 * members because the source file registers them by name, and they can be null, so the methods
 * check them before use.
 */
#pragma once
// The Ludo menus: opponents, mode, seat count, names and colour; starting a
// game, the winner panel, the back key and the quit panel, the sound switch,
// rate and more games, and the way back to the hub.
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/render/sprite.h"
#include "games/ludo/offline_board_manager.h"

namespace engine {
// Forward declarations are enough here because the header only names these types in handles and
// pointers; the source file includes their full headers.
class Image;
class InputField;
}  // namespace engine

namespace ludo {

class OfflineMainMenuCanvas : public engine::Component {
    PA_TYPE(OfflineMainMenuCanvas, engine::Component)
  public:
    // Set in Awake, so it gives nothing before then. Test the result of Get() before using it.
    static engine::Handle<OfflineMainMenuCanvas> instance;
    // The chosen seat count and board picture are static members of OfflineBoardManager, so they
    // are not stored in this object.
    OfflineBoardManager boardManager;

    engine::Handle<engine::GameObject> offlineGamePlayParent;
    // IsGameRunning looks at this panel, while PlayGame switches on offlineGamePlayParent.
    engine::Handle<engine::GameObject> gamePlayParentPanel;
    engine::Handle<engine::GameObject> mainMenuPanel;
    engine::Handle<engine::GameObject> selectModePanel;
    engine::Handle<engine::GameObject> computerModePanel;
    engine::Handle<engine::GameObject> localModePanel;
    engine::Handle<engine::GameObject> winnerPanel;
    engine::Handle<engine::GameObject> quitPanel;
    engine::Handle<engine::GameObject> classicModeInfoPanel;
    engine::Handle<engine::GameObject> quicModeInfoPanel;
    engine::Handle<engine::GameObject> tessarineOnlineAdPanel;

    engine::Handle<engine::Image> classicModeButton;
    engine::Handle<engine::Image> quickModeButton;
    engine::SpritePtr selectedModeSprite;
    engine::SpritePtr deselectedModeSprite;

    engine::Handle<engine::Image> button2P;
    engine::Handle<engine::Image> button4P;
    engine::Handle<engine::Image> button2PLocal;
    engine::Handle<engine::Image> button3PLocal;
    engine::Handle<engine::Image> button4PLocal;
    // The two-seat and four-seat pictures serve both set-up panels; the three-seat pair is used
    // only by the local one.
    engine::SpritePtr sprite2PSelected, sprite2PDeselected;
    engine::SpritePtr sprite3PSelected, sprite3PDeselected;
    engine::SpritePtr sprite4PSelected, sprite4PDeselected;

    // Red, yellow, green, blue; each button's first child is its mark.
    std::vector<engine::Handle<engine::Image>> colorButtons;
    // Parallel to colorButtons with one entry per button, so the second row needs its own entries.
    std::vector<engine::SpritePtr> colorSelectedSprites;
    std::vector<engine::SpritePtr> colorDeselectedSprites;

    // In seat order; the chosen seat count decides how many are visible.
    std::vector<engine::Handle<engine::InputField>> localPlayerNames;

    // Rows: child 0 the name text, child 1 the place badge.
    std::vector<engine::Handle<engine::GameObject>> winnerListImages;
    // Red, yellow, green, blue.
    std::vector<engine::SpritePtr> winForName;
    // Picked by the winner's colour, like winForName, not by the place reached.
    std::vector<engine::SpritePtr> winForRank;

    engine::Handle<engine::GameObject> moreGamesButton;
    engine::Handle<engine::Image> soundButtonImage;
    engine::SpritePtr soundOnSprite;
    engine::SpritePtr soundOffSprite;
    std::string shareHeader = "LUDO Game";

    void Awake() override;
    void Start() override;
    void Update() override;

    void PlayWithLocalPlayer();
    void PlayWithComputer();
    void OpenSelectModePanel();
    void ChooseOfflineGamePlayMode(int value);
    void OpenClassicModeInfoPanel();
    void OpenQuickModeInfoPanel();
    void NextFromModeSelectPanel();
    void ChoosePlayerSize(int n);
    void ChoosePlayerSizeForLocal(int n);
    void ChooseColor(int c);
    void PlayGame();
    void OpenQuitPanel();
    void CloseQuitPanel();
    void QuitGame();
    void OpenOnlineTessarineAdPanel();
    void TessarineInstallAction();
    void OpenMoreGames();
    void RateGame();
    void ShareGame() {}
    void HandleSound();
    void BackMM();
    void OpenWInnerPanel();
    void SetWinnerToList(int index, engine::Color winnerPlayerColor, const std::string& winnerName);
    void Escape();
    void Back();
    // Only sets up the scale animation; the caller still has to make the panel active.
    void PanelOpenAnimation(engine::GameObject* panel);

    bool IsQuitPanelOpen() const;
    bool IsGameRunning() const;

  private:
    void ShowSeatCountMark(engine::Image* button, bool selected, const engine::SpritePtr& on,
                           const engine::SpritePtr& off);
    // Leaves other panels alone, so menus stack: the mode panel stays active beneath a set-up
    // panel until something closes it.
    void Open(const engine::Handle<engine::GameObject>& panel);
};

}  // namespace ludo
