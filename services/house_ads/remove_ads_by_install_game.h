#pragma once
// A panel that offers to end interstitials for the run once the player has
// installed the catalogue's first application.
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {
class Image;
}  // namespace engine

namespace services {

class RemoveAdsByInstallGame : public engine::Component {
    PA_TYPE(RemoveAdsByInstallGame, engine::Component)
  public:
    static engine::Handle<RemoveAdsByInstallGame> _current;

    static constexpr float _MAX_TIME = 3;
    float _timeCurent = 0;

    // The panel shown and hidden (a child of the service object).
    engine::Handle<engine::GameObject> _panel;
    engine::Handle<engine::Image> _IconGame;

    void Show();
    void Close();
    void EnterLink();
    void CheckAppInstall();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void ShowFirstRecordIcon();
    bool PanelShown() const;
};

}  // namespace services
