/*
 * Turns a tap on a seat's dice into a throw and plays the roll. OnMouseUpAsButton filters the tap,
 * DiceTapped checks that this dice belongs to the seat in turn, and OfflineGamePlayManager gets
 * the value from the rules before it starts PlayDiceAnimation here. The roll ends by calling the
 * manager's CheckMovableToken, so the turn moves on only once the face has settled. The value is
 * one static for the whole game, while rolling_ belongs to the single dice.
 */
#include "games/ludo/offline_dice_handler.h"

#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "games/ludo/global_storage.h"
#include "games/ludo/ludo_sound_manager.h"
#include "games/ludo/offline_game_play_manager.h"
#include "games/ludo/offline_main_menu_canvas.h"
#include "games/ludo/offline_player_manager.h"

namespace ludo {

PA_DEFINE_TYPE(OfflineDiceHandler, "OfflineDiceHandler", "ludo.OfflineDiceHandler") {
    b.Field("diceSprite", &OfflineDiceHandler::diceSprite);
    b.Method("DiceTapped", &OfflineDiceHandler::DiceTapped);
    b.Method("OnMouseUpAsButton", &OfflineDiceHandler::OnMouseUpAsButton);
    b.Method("DiceButtonForTesting", &OfflineDiceHandler::DiceButtonForTesting);
    b.Method("SendDiceToTheServer", &OfflineDiceHandler::SendDiceToTheServer);
}

OfflinePlayerManager* OfflineDiceHandler::Seat() const {
    // The seat is looked up through the parents at each call, so moving the dice out from under
    // its seat would leave it without an owner.
    return gameObject() ? gameObject()->GetComponentInParent<OfflinePlayerManager>() : nullptr;
}

engine::Collider2D* OfflineDiceHandler::collider() const {
    return GetComponent<engine::Collider2D>();
}

void OfflineDiceHandler::SetColliderOn(bool on) {
    if (engine::Collider2D* c = collider()) c->set_enabled(on);
}

void OfflineDiceHandler::SetFaceAlpha(float alpha) {
    if (engine::SpriteRenderer* face = diceSprite.Get()) face->color = engine::Color(1, 1, 1, alpha);
}

void OfflineDiceHandler::ShowFace(int value) {
    engine::SpriteRenderer* face = diceSprite.Get();
    // One arm is a temporary, so the result is a copied list, kept alive by the reference until
    // the method ends.
    const auto& faces = GlobalStorage::instance ? GlobalStorage::instance->diceNormalSprites
                                                : std::vector<engine::SpritePtr>{};
    // Faces count from zero: a 6 takes faces[5]. A value outside the list leaves the old face in
    // place.
    if (face && value >= 1 && static_cast<size_t>(value) <= faces.size())
        face->sprite = faces[static_cast<size_t>(value - 1)];
}

// A roll cut short by leaving the game must not lock the next game's dice.
void OfflineDiceHandler::OnDisable() { rolling_ = false; }

void OfflineDiceHandler::OnMouseUpAsButton() {
    OfflineMainMenuCanvas* menu = OfflineMainMenuCanvas::instance.Get();
    if (menu && menu->IsQuitPanelOpen()) return;
    engine::Collider2D* c = collider();
    // ThrowForCurrentSeat and computer turns switch the collider off to refuse taps; a dice that
    // has no collider still passes the tap on.
    if (c && !c->enabled()) return;
    DiceTapped();
}

void OfflineDiceHandler::DiceTapped() {
    OfflineGamePlayManager* manager = OfflineGamePlayManager::instance.Get();
    OfflinePlayerManager* seat = Seat();
    if (!manager || !seat || seat != OfflineGamePlayManager::currentPlayerTurn.Get() || rolling_) {
        engine::Log::Warning("DiceTapped: not this dice's turn");
        return;
    }
    manager->ThrowForCurrentSeat(*seat);
}

// Hands back the value already thrown and draws nothing new.
int OfflineDiceHandler::TakeDicisionToGetDiceValueForOffline() { return diceValue; }

bool OfflineDiceHandler::CheckIsAllTokenAtHomeOrAtFinalPos() const {
    const OfflineGamePlayManager* manager = OfflineGamePlayManager::instance.Get();
    const OfflinePlayerManager* seat = Seat();
    if (!manager || !manager->rules() || !seat || !IsValidSeat(seat->playerId)) return false;
    // The ludo:: prefix is needed, since the plain name would find this method and not the free
    // function.
    return ludo::CheckIsAllTokenAtHomeOrAtFinalPos(
        manager->rules()->State().allPlayers[static_cast<size_t>(seat->playerId)]);
}

engine::Task OfflineDiceHandler::PlayDiceAnimation() {
    rolling_ = true;
    if (LudoSoundManager* sound = LudoSoundManager::instance.Get()) sound->PlaySound(sound->rollDice);
    engine::SpriteRenderer* face = diceSprite.Get();
    engine::Transform* faceTransform = face ? face->transform() : nullptr;
    if (faceTransform) faceTransform->set_localScale(engine::Vector3::one * kFaceScale);
    // A copy, so the frames stay valid across the waits below even if the storage goes away
    // meanwhile.
    const std::vector<engine::SpritePtr> frames =
        GlobalStorage::instance ? GlobalStorage::instance->diceAnimSprites
                                : std::vector<engine::SpritePtr>{};
    for (size_t k = 0; k < frames.size(); ++k) {
        if (face) face->sprite = frames[k];
        if (faceTransform) {
            // The first four frames grow by 0.02 each and the later ones shrink by as much, so
            // eight frames would end at the starting size; the reset after the loop covers other
            // counts and rounding.
            const float delta = k < 4 ? 0.02f : -0.02f;
            faceTransform->set_localScale(faceTransform->localScale() +
                                          engine::Vector3{delta, delta, delta});
        }
        co_await engine::Wait::Seconds(0.05f);
    }
    if (faceTransform) faceTransform->set_localScale(engine::Vector3::one * kFaceScale);
    ShowFace(diceValue);
    SetFaceAlpha(0.5f);
    // Cleared before the manager goes on, because DiceTapped refuses a throw while it is set.
    rolling_ = false;
    if (OfflineGamePlayManager* manager = OfflineGamePlayManager::instance.Get())
        manager->CheckMovableToken();
}

void OfflineDiceHandler::DiceButtonForTesting(int dice) {
    OfflineGamePlayManager* manager = OfflineGamePlayManager::instance.Get();
    if (!manager || !manager->rules()) return;
    // A value the rules refuse changes nothing here; an accepted one skips the roll and goes
    // straight to the move check.
    if (!manager->mutableRules()->SetDiceValueForTesting(dice)) return;
    diceValue = dice;
    manager->CheckMovableToken();
}

void OfflineDiceHandler::SendDiceToTheServer() {
    engine::Log::Info(engine::Concat("Dice value ", diceValue));
}

}  // namespace ludo
