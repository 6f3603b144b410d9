#pragma once
// The daily coin bonus panel: 200 coins once a day, a countdown until the
// next one, counted in scaled time.
#include <cmath>

#include "engine/core/handle.h"
#include "engine/core/object.h"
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
    void OpenBonusPanel();
    void CloseBonusPanel();

    bool IsAvailable() const { return available_; }
    int SecondsLeft() const { return static_cast<int>(std::ceil(left_ - 1e-6)); }

  private:
    void StartCountdown(int secondsLeft);
    void MakeAvailable();
    void ShowCountdown();
    void ShowScore();

    bool available_ = false;
    double left_ = 0;
};

}  // namespace ludo
