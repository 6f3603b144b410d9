#pragma once
// The house interstitial: a full-screen card for one promoted application,
// shown when the SDK has no interstitial. It pauses play while it is up and
// may be closed after one second of real time.
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace services {

class InterMyAds : public engine::Component {
    PA_TYPE(InterMyAds, engine::Component)
  public:
    static engine::Handle<InterMyAds> _current;
    static InterMyAds* GetInstance();

    static constexpr float kCloseDelay = 1.0f;  // unscaled seconds

    // The card object shown and hidden (a child of the service object).
    engine::Handle<engine::GameObject> _card;
    engine::Handle<engine::Image> _iConGame;
    engine::Handle<engine::Text> _name;
    engine::Handle<engine::Text> _des;
    engine::Handle<engine::Text> _BtClose;

    int _indexAds = -1;
    int _currentAdsShow = 0;
    float _timeClose = -1;
    bool _isOkToClose = false;

    bool CheckInsterstitialAvailable() const;
    void ShowInterstitial();
    void ClickAds();
    void CloseAds();
    bool IsShowing() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    engine::GameObject* Card() const;
    void SetCloseText(const char* text);
    void Hide();
};

}  // namespace services
