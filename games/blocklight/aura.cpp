/*
 * Carries a trigger along with the player and, while active, reports what it touches to the
 * player, which decides what to do with it. The aura and its orbs are switched separately:
 * ActivateAura shows the sprite and particles but makes no orbs. ActivateOrbs has to run before
 * ShowOrbs, which tints the existing orbs from the colours that ActivateAura stored.
 */
#include "games/blocklight/aura.h"

#include "engine/core/transform.h"
#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/math/random.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "games/blocklight/block_controller.h"
#include "games/blocklight/player_controller.h"

namespace blocklight {

PA_DEFINE_TYPE(PeloduAura, "PeloduAura", "blocklight.PeloduAura") {
    b.Field("isActivated", &PeloduAura::isActivated);
    b.Field("numberOfOrbs", &PeloduAura::numberOfOrbs);
}

// IsBomb goes by the explosion pieces a block really has, not by its useExplode flag.
bool AuraMayLight(const BlockController& b) {
    return !b.IsBomb() && !b.isKinematic && !b.useMove && !b.useEffector && !b.IsLit();
}

void PeloduAura::ActivateAura(const std::vector<engine::Color>& colours) {
    // An empty list becomes a single white, so ShowOrbs has a colour to pick after activation.
    colors = colours.empty() ? std::vector<engine::Color>{engine::Color::white} : colours;
    // Set before the collider is toggled, since OnTriggerEnter2D drops contacts while this is
    // false.
    isActivated = true;
    // Off and on again, so that what already overlaps it enters anew.
    if (auto* c = gameObject()->GetComponent<engine::Collider2D>()) {
        c->set_enabled(false);
        c->set_enabled(true);
    }
    ShowAura();
}

void PeloduAura::DeactivateAura() {
    isActivated = false;
    HideAura();
}

void PeloduAura::ShowAura() {
    if (auto* sr = gameObject()->GetComponent<engine::SpriteRenderer>()) sr->sprite = auraSprite;
    if (auraParticles) auraParticles->SetActive(true);
}

void PeloduAura::HideAura() {
    // Only the picture goes; the collider stays enabled, and isActivated is what stops contacts
    // from being passed on.
    if (auto* sr = gameObject()->GetComponent<engine::SpriteRenderer>()) sr->sprite = nullptr;
    if (auraParticles) auraParticles->SetActive(false);
}

void PeloduAura::ActivateOrbs() {
    engine::World& world = engine::World::Current();
    for (int i = 0; i < numberOfOrbs; ++i) {
        engine::GameObject* o = world.CreateObject("AuraOrb_" + std::to_string(i), gameObject());
        auto* sr = o->AddComponent<engine::SpriteRenderer>();
        sr->sprite = orbSprite;
        // Scale zero keeps a new orb out of sight until ShowOrbs sets it to one.
        o->transform()->set_localScale({0, 0, 0});
        orbs.emplace_back(o);
    }
}

void PeloduAura::ShowOrbs() {
    currentActiveColors = colors;
    for (auto& o : orbs) {
        if (!o) continue;
        o->transform()->set_localScale({1, 1, 1});
        // With no colours stored yet, the orb is shown in the colour it already has.
        if (auto* sr = o->GetComponent<engine::SpriteRenderer>(); sr && !currentActiveColors.empty())
            sr->color = currentActiveColors[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(currentActiveColors.size())))];
    }
}

void PeloduAura::HideOrbs() {
    for (auto& o : orbs)
        if (o) o->transform()->set_localScale({0, 0, 0});
}

void PeloduAura::Update() {
    if (isActivated && player) transform()->set_position(player->transform()->position());
}

void PeloduAura::OnTriggerEnter2D(engine::Collider2D* other) {
    if (isActivated && player) player->OnAuraCollision(this, other);
}

}  // namespace blocklight
