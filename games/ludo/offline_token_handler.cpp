/*
 * Turns a tap on a token's collider into a move and keeps the drawn look of its sprite. A tap must
 * pass both gates in OnMouseUpAsButton before TokenTapped hands this token to the game play
 * manager, which does the moving. The square check goes to the same manager with the value of
 * tempGlobalPositionOfToken, so that field must be set before CallCheckTokenOnSameSquare runs.
 */
#include "games/ludo/offline_token_handler.h"

#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "games/ludo/global_storage.h"
#include "games/ludo/offline_game_play_manager.h"
#include "games/ludo/offline_main_menu_canvas.h"
#include "games/ludo/offline_player_manager.h"

namespace ludo {

PA_DEFINE_TYPE(OfflineTokenHandler, "OfflineTokenHandler", "ludo.OfflineTokenHandler") {
    b.Field("myId", &OfflineTokenHandler::myId);
    b.Field("currentPositionIndex", &OfflineTokenHandler::currentPositionIndex);
    b.Field("tokenAnimChip", &OfflineTokenHandler::tokenAnimChip);
    b.Field("isTokenTogetherOnSameSquare", &OfflineTokenHandler::isTokenTogetherOnSameSquare);
    b.Field("tempGlobalPositionOfToken", &OfflineTokenHandler::tempGlobalPositionOfToken);
    b.Field("myPlayer", &OfflineTokenHandler::myPlayer);
    b.Method("TokenTapped", &OfflineTokenHandler::TokenTapped);
    b.Method("OnMouseUpAsButton", &OfflineTokenHandler::OnMouseUpAsButton);
    b.Method("CallCheckTokenOnSameSquare", &OfflineTokenHandler::CallCheckTokenOnSameSquare);
}

// Null when the component has no game object, so the result needs a check before use.
engine::GameObject* OfflineTokenHandler::TokenObject() const {
    return gameObject() ? gameObject()->parent() : nullptr;
}

engine::Collider2D* OfflineTokenHandler::collider() const {
    return GetComponent<engine::Collider2D>();
}

// Switching the collider on is what offers the token, since OnMouseUpAsButton drops taps while it
// is off. Does nothing without a collider.
void OfflineTokenHandler::SetColliderOn(bool on) {
    if (engine::Collider2D* c = collider()) c->set_enabled(on);
}

void OfflineTokenHandler::SetSortingLayers(const std::string& front, const std::string& holder) {
    // A missing child or renderer is skipped, and the remaining parts still get their layer.
    auto set = [this](const char* child, const std::string& layer) {
        if (engine::Transform* t = transform()->Find(child))
            if (auto* r = t->GetComponent<engine::SpriteRenderer>()) r->sortingLayerName = layer;
    };
    set("location", front);
    set("ColorDot", front);
    set("PlayerHolderBlack32", holder);
}

// Resets local values only: the sprite returns to the origin of its token object, which itself
// stays put. The front layer is the one PutTokensTogether gives a lone token.
void OfflineTokenHandler::ResetStackLook() {
    transform()->set_localPosition(engine::Vector3::zero);
    transform()->set_localScale(engine::Vector3::one);
    isTokenTogetherOnSameSquare = false;
    SetSortingLayers("TSL_9", "Default");
}

void OfflineTokenHandler::OnMouseUpAsButton() {
    OfflineMainMenuCanvas* menu = OfflineMainMenuCanvas::instance.Get();
    // Keeps a tap made while the quit panel is open from moving a token; without a menu instance
    // this gate is passed.
    if (menu && menu->IsQuitPanelOpen()) return;
    engine::Collider2D* c = collider();
    if (!c || !c->enabled()) return;  // only an offered token takes a tap
    TokenTapped();
}

// Tests neither the quit panel nor the collider, so a direct call asks for the move even when the
// token is not offered.
void OfflineTokenHandler::TokenTapped() {
    if (OfflineGamePlayManager* manager = OfflineGamePlayManager::instance.Get())
        manager->MoveToken(*this);
}

void OfflineTokenHandler::CallCheckTokenOnSameSquare() {
    if (OfflineGamePlayManager* manager = OfflineGamePlayManager::instance.Get())
        manager->LayOutSquare(tempGlobalPositionOfToken);
}

}  // namespace ludo
