#pragma once
// A coin shower on every press of the primary pointer button (a touch counts
// as one): coins appear around the centre and fly to the end spot.
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace ludo {

class CoinAnim : public engine::Component {
    PA_TYPE(CoinAnim, engine::Component)
  public:
    engine::Handle<engine::GameObject> coinTemplate;
    // Where the coins appear (this object when unset) and where they go.
    engine::Handle<engine::Transform> centre;
    engine::Handle<engine::Transform> endSpot;

    void Update() override;
};

}  // namespace ludo
