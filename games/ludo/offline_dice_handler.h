#pragma once
// One seat's dice (on the seat's child "DiceHandller"): a throw, the value
// rule and the roll.
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/task.h"

namespace engine {
class SpriteRenderer;
class Collider2D;
}  // namespace engine

namespace ludo {

class OfflinePlayerManager;

class OfflineDiceHandler : public engine::Component {
    PA_TYPE(OfflineDiceHandler, engine::Component)
  public:
    static constexpr float kFaceScale = 0.2250386f;
    // The last throw, one for the whole game.
    static inline int diceValue = 0;

    engine::Handle<engine::SpriteRenderer> diceSprite;

    void OnDisable() override;

    // A throw for the current seat.
    void DiceTapped();
    // The tap on the dice collider; ignored while the quit panel is open.
    void OnMouseUpAsButton();
    int TakeDicisionToGetDiceValueForOffline();
    bool CheckIsAllTokenAtHomeOrAtFinalPos() const;
    engine::Task PlayDiceAnimation();
    void DiceButtonForTesting(int dice);
    void SendDiceToTheServer();

    engine::Collider2D* collider() const;
    void SetColliderOn(bool on);
    // The face at full white (or at half alpha after a roll).
    void SetFaceAlpha(float alpha);
    void ShowFace(int value);
    bool rolling() const { return rolling_; }

  private:
    OfflinePlayerManager* Seat() const;
    bool rolling_ = false;
};

}  // namespace ludo
