#pragma once
// One seat (on the seat object): name, role, colour, path rows, tokens,
// dice history and the profile panel's named children.
#include <array>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "games/ludo/board_point.h"
#include "games/ludo/ludo_enums.h"

namespace ludo {

class OfflineDiceHandler;
class OfflineTokenHandler;

class OfflinePlayerManager : public engine::Component {
    PA_TYPE(OfflinePlayerManager, engine::Component)
  public:
    int playerId = 0;
    std::string playerName;
    OfflinePlayerMode playerMode = OfflinePlayerMode::LOCAL_PLAYER;
    engine::Handle<engine::GameObject> myProfileParent;
    engine::Handle<engine::GameObject> myTurnIndicatorArrowObj;
    std::vector<BoardPoint> myTokenInitialPosition;
    std::vector<BoardPoint> myLocalPath;
    engine::Color myTokensColor = engine::Color::white;
    engine::Handle<engine::GameObject> myTokenParent;
    std::vector<engine::Handle<engine::GameObject>> myTokens;
    std::vector<int> last2DiceValueArray{-1, -1};
    bool isAllowToEnterTokenIntoHomePath = true;
    engine::Handle<engine::GameObject> myPathBlockImage;

    void Start() override;

    bool CheckIsAllTokenAtFinalPosition() const;
    void ResetOfflinePlayerThings();
    void RemovePlayerFromTheGamePlay();

    OfflineDiceHandler* Dice() const;
    engine::GameObject* DiceObject() const;
    // Token t's handler, or none.
    OfflineTokenHandler* Token(int t) const;
    // A named child of the profile panel, or none.
    engine::GameObject* ProfileChild(const std::string& name) const;
    void ShowProfileChild(const std::string& name, bool on) const;
    void SetProfileText(const std::string& child, const std::string& text) const;
    // The turn arrow and its animation.
    void SetTurnArrow(bool on) const;
};

}  // namespace ludo
