#pragma once
// One token (on the token's sprite object, child 0 of the token object):
// its place, its stack look and the tap that moves it.
#include <string>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "games/ludo/board_indices.h"

namespace engine {
class Collider2D;
}

namespace ludo {

class OfflinePlayerManager;

class OfflineTokenHandler : public engine::Component {
    PA_TYPE(OfflineTokenHandler, engine::Component)
  public:
    int myId = 0;
    int currentPositionIndex = START_POSITION;
    engine::Handle<engine::GameObject> tokenAnimChip;
    bool isTokenTogetherOnSameSquare = false;
    int tempGlobalPositionOfToken = -1;
    engine::Handle<OfflinePlayerManager> myPlayer;

    // The move of this token by the dice.
    void TokenTapped();
    // The tap on the token's collider: only while offered, never under the quit panel.
    void OnMouseUpAsButton();
    void CallCheckTokenOnSameSquare();

    // The token object this sprite sits in.
    engine::GameObject* TokenObject() const;
    engine::Collider2D* collider() const;
    void SetColliderOn(bool on);
    // Draw layers of "location" and "ColorDot", and of "PlayerHolderBlack32".
    void SetSortingLayers(const std::string& front, const std::string& holder);
    // Alone on its square: offset zero, full scale, out of any stack.
    void ResetStackLook();
};

}  // namespace ludo
