#pragma once
// The daily coin bonus panel: 200 coins once a day, a countdown until the
// next one, counted in scaled time.
#include <cmath>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "engine/render/sprite.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace ludo {

class DailyBonus : public engine::Component {
    PA_TYPE(DailyBonus, engine::Component)
  public:
    static constexpr int kBonusCoins = 200;
    // The counting form of the claim: one coin a tick, the shown score counting along.
    static constexpr int kCountedCoins = 100;
    static constexpr float kCountSeconds = 0.005f;

    engine::Handle<engine::GameObject> bonusPanel;
    engine::Handle<engine::Image> chestImage;
    engine::SpritePtr chestOpenSprite;
    engine::SpritePtr chestClosedSprite;
    engine::Handle<engine::GameObject> claimText;
    engine::Handle<engine::GameObject> claimButton;
    engine::Handle<engine::Text> countdownText;
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::Text> scoreText;
    engine::Handle<engine::GameObject> coinTemplate;
    engine::Handle<engine::Transform> coinCentre;
    engine::Handle<engine::Transform> coinEndSpot;

    // The countdown, as the panel shows it.
    int hours = 24;
    int minutes = 59;
    int seconds = 59;

    void Awake() override;
    void Update() override;

    void InitializeDailyBonus();
    void ClaimBonus();
    // The claim with the coins counted into the shown score one by one, then
    // 100 to the account (no button calls it).
    void ClaimBonusCounting();
    void OpenBonusPanel();
    void CloseBonusPanel();

    bool IsAvailable() const { return available_; }
    int SecondsLeft() const { return static_cast<int>(std::ceil(left_ - 1e-6)); }

  private:
    // Stores the claim time and hides the claim controls; false when no bonus is due.
    bool BeginClaim();
    void EndClaim();
    engine::Task CountCoins();
    void StartCountdown(int secondsLeft);
    void MakeAvailable();
    void ShowCountdown();
    void ShowScore();

    bool available_ = false;
    double left_ = 0;
};

}  // namespace ludo
