#pragma once
// The win popup: stars and level in arcade, the best three times and the
// player's time in classic.
#include <array>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

namespace solitaire {

class PopupController : public engine::Component {
    PA_TYPE(PopupController, engine::Component)
  public:
    static inline engine::Handle<PopupController> instance;

    engine::Handle<engine::CanvasGroup> Alpha;
    engine::Handle<engine::GameObject> Stars;
    engine::Handle<engine::GameObject> Panel;
    std::vector<engine::Handle<engine::GameObject>> Star;
    engine::Handle<engine::GameObject> TopScore;
    std::vector<engine::Handle<engine::Text>> Top;
    engine::Handle<engine::Text> YourScore;
    engine::Handle<engine::Text> Level;
    engine::Handle<engine::GameObject> Retry;

    void Awake() override;
    void OnDestroy() override;

    // Arcade: `stars` and the shown level number; classic: `tops` stored before
    // this game and the player's time.
    void ShowArcade(int stars, int shownLevel);
    void ShowClassic(int time, const std::array<int, 3>& tops);
    void HidePopup();
    bool IsShown() const;
};

}  // namespace solitaire
