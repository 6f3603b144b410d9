#pragma once
// Shows the lock overlay (child 1) of every hub entry that is still locked.
// The overlays are refreshed when the hub starts; an unlock reloads the hub.
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace services {

class CheckUnlockMiniGame : public engine::Component {
    PA_TYPE(CheckUnlockMiniGame, engine::Component)
  public:
    // The hub entry objects in game-index order.
    std::vector<engine::Handle<engine::GameObject>> _MiniGame;

    // Over the stored "unlockMini"; always at least as long as the default,
    // so reads and writes by position stay in range.
    static std::string _IsUnlockMiniGame();
    static void Set_IsUnlockMiniGame(const std::string& value);

    void UpdateIsUnlockMiniGame();
    void Start() override;
};

}  // namespace services
