/*
 * Handles one seat's visible side: its dice, tokens, profile badges and turn arrow, with the reset
 * and the removal of the seat. Parts are looked up by child name at each use instead of being
 * cached, and a part that is not found gives null, which the callers skip. The rules' state stays
 * in OfflineGamePlayManager, which is reached through its static instance for the finish test and
 * for taking the seat out of play.
 */
#include "games/ludo/offline_player_manager.h"

#include "engine/anim/animation.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/core/field_traits_math.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh_label.h"
#include "games/ludo/board_point_field.h"
#include "games/ludo/global_storage.h"
#include "games/ludo/offline_board_manager.h"
#include "games/ludo/offline_dice_handler.h"
#include "games/ludo/offline_game_play_manager.h"
#include "games/ludo/offline_token_handler.h"

namespace engine {
// Has to stand in namespace engine and ahead of the type definition below, because C++ needs a
// specialisation declared before the first use that would instantiate the template. A new
// enumerator needs its own row here.
template <>
struct EnumNames<ludo::OfflinePlayerMode> {
    static const std::vector<std::pair<const char*, ludo::OfflinePlayerMode>>& Table() {
        static const std::vector<std::pair<const char*, ludo::OfflinePlayerMode>> t = {
            {"LOCAL_PLAYER", ludo::OfflinePlayerMode::LOCAL_PLAYER},
            {"COMPUTER_PLAYER", ludo::OfflinePlayerMode::COMPUTER_PLAYER}};
        return t;
    }
};
}  // namespace engine

namespace ludo {

PA_DEFINE_TYPE(OfflinePlayerManager, "OfflinePlayerManager", "ludo.OfflinePlayerManager") {
    b.Field("playerId", &OfflinePlayerManager::playerId);
    b.Field("playerName", &OfflinePlayerManager::playerName);
    b.Field("playerMode", &OfflinePlayerManager::playerMode);
    b.Field("myProfileParent", &OfflinePlayerManager::myProfileParent);
    b.Field("myTurnIndicatorArrowObj", &OfflinePlayerManager::myTurnIndicatorArrowObj);
    b.Field("myTokenInitialPosition", &OfflinePlayerManager::myTokenInitialPosition);
    b.Field("myLocalPath", &OfflinePlayerManager::myLocalPath);
    b.Field("myTokensColor", &OfflinePlayerManager::myTokensColor);
    b.Field("myTokenParent", &OfflinePlayerManager::myTokenParent);
    b.Field("last2DiceValueArray", &OfflinePlayerManager::last2DiceValueArray);
    b.Field("isAllowToEnterTokenIntoHomePath",
            &OfflinePlayerManager::isAllowToEnterTokenIntoHomePath);
    b.Field("myPathBlockImage", &OfflinePlayerManager::myPathBlockImage);
    b.Method("ResetOfflinePlayerThings", &OfflinePlayerManager::ResetOfflinePlayerThings);
    b.Method("RemovePlayerFromTheGamePlay", &OfflinePlayerManager::RemovePlayerFromTheGamePlay);
}

// Both slots start at -1, a value no die face has; ResetOfflinePlayerThings puts the same values
// back.
void OfflinePlayerManager::Start() { last2DiceValueArray = {-1, -1}; }

OfflineDiceHandler* OfflinePlayerManager::Dice() const {
    engine::GameObject* dice = DiceObject();
    return dice ? dice->GetComponent<OfflineDiceHandler>() : nullptr;
}

engine::GameObject* OfflinePlayerManager::DiceObject() const {
    // The spelling must match the child's name in the scene, or the seat has no dice for Dice() or
    // the reset to work on.
    engine::Transform* t = transform()->Find("DiceHandller");
    return t ? t->gameObject() : nullptr;
}

// The list holds each token's outer object, while the handler sits on that object's first child.
// An index out of range, a destroyed token or a missing child all give null.
OfflineTokenHandler* OfflinePlayerManager::Token(int t) const {
    if (t < 0 || static_cast<size_t>(t) >= myTokens.size()) return nullptr;
    engine::GameObject* token = myTokens[static_cast<size_t>(t)].Get();
    if (!token || token->transform()->childCount() == 0) return nullptr;
    engine::Transform* sprite = token->transform()->GetChild(0);
    return sprite ? sprite->GetComponent<OfflineTokenHandler>() : nullptr;
}

engine::GameObject* OfflinePlayerManager::ProfileChild(const std::string& name) const {
    engine::GameObject* profile = myProfileParent.Get();
    if (!profile) return nullptr;
    engine::Transform* t = profile->transform()->Find(name);
    return t ? t->gameObject() : nullptr;
}

void OfflinePlayerManager::ShowProfileChild(const std::string& name, bool on) const {
    if (engine::GameObject* child = ProfileChild(name)) child->SetActive(on);
}

void OfflinePlayerManager::SetProfileText(const std::string& child, const std::string& text) const {
    if (engine::GameObject* c = ProfileChild(child))
        if (auto* label = c->GetComponent<engine::TextMeshLabel>()) label->text = text;
}

void OfflinePlayerManager::SetTurnArrow(bool on) const {
    engine::GameObject* arrow = myTurnIndicatorArrowObj.Get();
    if (!arrow) return;
    engine::Transform* image = arrow->transform()->Find("Image_ArrowTurnIndicator");
    auto* animation = image ? image->GetComponent<engine::Animation>() : nullptr;
    // The arrow is activated before its clip starts, and the clip is stopped before the arrow is
    // hidden, so it plays only while the object is active.
    if (on) {
        arrow->SetActive(true);
        if (animation) animation->Play("OfflineGamePlayTurnIndicatorArrow");
    } else {
        if (animation) animation->Stop();
        arrow->SetActive(false);
    }
}

// Answers from the rules' state, not from the token components. With no game set up the answer is
// false, and the seat check keeps playerId from indexing outside allPlayers. The call names ludo::
// because this member hides the free function of the same name.
bool OfflinePlayerManager::CheckIsAllTokenAtFinalPosition() const {
    const OfflineGamePlayManager* manager = OfflineGamePlayManager::instance.Get();
    if (!manager || !manager->rules() || !IsValidSeat(playerId)) return false;
    const auto& state = manager->rules()->State();
    return ludo::CheckIsAllTokenAtFinalPosition(state,
                                                state.allPlayers[static_cast<size_t>(playerId)]);
}

// Returns the seat to its state before a game and ends by switching off its own object, so the
// seat must be activated again before it is next shown.
void OfflinePlayerManager::ResetOfflinePlayerThings() {
    last2DiceValueArray = {-1, -1};
    isAllowToEnterTokenIntoHomePath = false;
    SetProfileText("Text_PlayerName", "");
    if (OfflineDiceHandler* dice = Dice()) {
        dice->ShowFace(1);
        dice->SetFaceAlpha(1.0f);
    }
    if (engine::GameObject* dice = DiceObject()) dice->SetActive(false);
    ShowProfileChild("Image_Win", false);
    ShowProfileChild("Image_Left", false);
    ShowProfileChild("Button_RemovePlayerFromBoard", false);
    ShowProfileChild("Image_DiceHandlerBackImage", true);
    SetTurnArrow(false);
    // A temporary object is enough, as the call takes all it needs from the seat number and the
    // flag.
    OfflineBoardManager().DoHomePathBlockImageRotateAnimation(playerId, false);
    for (const auto& token : myTokens)
        if (engine::GameObject* t = token.Get()) engine::Destroy(t);
    // Dropping the handles makes Token() return null for each index and keeps the next game's
    // tokens from being added behind the destroyed ones.
    myTokens.clear();
    if (engine::GameObject* profile = myProfileParent.Get()) profile->SetActive(false);
    gameObject()->SetActive(false);
}

// Tokens are hidden here, not destroyed, so myTokens keeps its size and the token indexes stay
// valid until the reset.
void OfflinePlayerManager::RemovePlayerFromTheGamePlay() {
    for (int t = 0; t < static_cast<int>(myTokens.size()); ++t) {
        if (OfflineTokenHandler* token = Token(t)) token->currentPositionIndex = START_POSITION;
        if (engine::GameObject* object = myTokens[static_cast<size_t>(t)].Get())
            object->SetActive(false);
    }
    // Marks the seat as left and takes away its remove button and dice background.
    // ResetOfflinePlayerThings reverses the left mark and the background for the next game.
    ShowProfileChild("Image_Left", true);
    ShowProfileChild("Button_RemovePlayerFromBoard", false);
    ShowProfileChild("Image_DiceHandlerBackImage", false);
    // The components are changed first, and the rules are told last, so the seat already looks
    // removed when the manager takes it out of play.
    if (OfflineGamePlayManager* manager = OfflineGamePlayManager::instance.Get())
        manager->RemoveSeat(playerId);
}

}  // namespace ludo
