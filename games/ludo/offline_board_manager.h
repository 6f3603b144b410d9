#pragma once
// Lays out a game on the board: picture, screen fit, seats with colours,
// names and roles, tokens in their yards, home columns for the mode, then
// the first turn. A plain object; the menus keep one.
#include <string>

namespace engine {
class GameObject;
}

namespace ludo {

class OfflinePlayerManager;

class OfflineBoardManager {
  public:
    // The chosen colour (red, yellow, green, blue) and the seat count.
    static inline int boardSpriteIndex = 0;
    static inline int playerSize = 2;

    void SetBoard();
    void ScreenAdaption();
    // Colours each seat's yard, start square and home column with the colour
    // that seat plays, so that the chosen colour sits at the player's seat.
    void PaintSeatColours(int boardColour);
    void InitializePlayerOnBoard(int playerSize);
    void InitializeTokenToPlayer(OfflinePlayerManager& seat);
    void SetPlayerProfileOnTheBoard(OfflinePlayerManager& seat, int indexNo, const std::string& name);
    void SetTokenAtThePosition(int playerId, int tokenId, int tokenPositionIndex);
    void SetHomePathBlockImageActiveOrDeactiveForOfflineGamePlayMode(int playerId);
    void DoHomePathBlockImageRotateAnimation(int playerId, bool on);
    void SetRoomInfoDataToRoomInfoPanelInOfflineGamePlay() {}
};

}  // namespace ludo
