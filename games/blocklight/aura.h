#pragma once
// The magic hat's aura (a dormant booster): a wide trigger that follows the
// player and lights the plain blocks it touches.
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/physics2d/collision_handlers2d.h"
#include "engine/render/sprite.h"

namespace blocklight {

class PelodPlayerController;
class BlockController;

// Whether the aura may light a block: not exploding, not kinematic, neither
// moving nor carrying an effector, and not lit yet.
bool AuraMayLight(const BlockController& block);

class PeloduAura : public engine::Component, public engine::ITriggerHandler2D {
    PA_TYPE(PeloduAura, engine::Component)
public:
    bool isActivated = false;
    engine::Handle<PelodPlayerController> player;
    engine::SpritePtr orbSprite, auraSprite;
    std::vector<engine::Handle<engine::GameObject>> orbs;
    int numberOfOrbs = 3;
    float auraSpeed = 6, orbSpeed = 6;
    float currentAngle = 0;
    std::vector<engine::Color> colors, currentActiveColors;
    engine::Handle<engine::GameObject> auraParticles;

    void ActivateAura(const std::vector<engine::Color>& colours);
    void DeactivateAura();
    void ShowAura();
    void HideAura();
    void ActivateOrbs();
    void ShowOrbs();
    void HideOrbs();
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace blocklight
