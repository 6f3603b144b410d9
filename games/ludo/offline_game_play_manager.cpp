/*
 * Runs an offline game by carrying the results of LudoRules over to the scene. After SetUpGame and
 * StartGame a turn goes from ThrowForCurrentSeat through the dice roll to CheckMovableToken,
 * MoveToken and MakeTokenMove, and then to ChangeTurn or DoCurrentPlayerTurnAgain. The rules state
 * is the source; seat fields, token indices, player lists and the current seat are mirrors that
 * SyncFromRules refills. A move is settled in the rules first and only then shown as a walk, so
 * the state runs ahead of the picture while tokens are moving.
 */
#include "games/ludo/offline_game_play_manager.h"

#include <algorithm>
#include <set>

#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/math/random.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "games/ludo/effects_manager.h"
#include "games/ludo/global_storage.h"
#include "games/ludo/ludo_sound_manager.h"
#include "games/ludo/offline_board_manager.h"
#include "games/ludo/offline_dice_handler.h"
#include "games/ludo/offline_main_menu_canvas.h"
#include "games/ludo/offline_player_manager.h"
#include "games/ludo/offline_token_handler.h"
#include "games/ludo/square_check.h"
#include "games/ludo/token_move.h"

namespace ludo {

engine::Handle<OfflineGamePlayManager> OfflineGamePlayManager::instance;
engine::Handle<OfflinePlayerManager> OfflineGamePlayManager::currentPlayerTurn;
engine::TaskHandle OfflineGamePlayManager::makeTokenMoveTaskRef;

PA_DEFINE_TYPE(OfflineGamePlayManager, "OfflineGamePlayManager", "ludo.OfflineGamePlayManager") {
    b.Field("offlineLudoBoard", &OfflineGamePlayManager::offlineLudoBoard);
    b.Field("boardImage", &OfflineGamePlayManager::boardImage);
    b.Field("locationTypeTokenPrefab", &OfflineGamePlayManager::locationTypeTokenPrefab);
    b.Field("roundTypeTokenPrefab", &OfflineGamePlayManager::roundTypeTokenPrefab);
    b.Field("allPlayers", &OfflineGamePlayManager::allPlayers);
    b.Field("removePlayerConfirmationPanelRef",
            &OfflineGamePlayManager::removePlayerConfirmationPanelRef);
    b.Method("StartGame", &OfflineGamePlayManager::StartGame);
    b.Method("CheckMovableToken", &OfflineGamePlayManager::CheckMovableToken);
    b.Method("StopMovableTokenAnimation", &OfflineGamePlayManager::StopMovableTokenAnimation);
    // This method and DoCurrentPlayerTurnAgain are also called by string through Invoke further
    // down, so a rename has to cover those strings too.
    b.Method("ChangeTurn", &OfflineGamePlayManager::ChangeTurn);
    b.Method("DoCurrentPlayerTurnAgain", &OfflineGamePlayManager::DoCurrentPlayerTurnAgain);
    b.Method("CheckGameOver", &OfflineGamePlayManager::CheckGameOver);
    b.Method("BackToTheMainMenu", &OfflineGamePlayManager::BackToTheMainMenu);
    b.Method("ResetOfflineGamePlayThings", &OfflineGamePlayManager::ResetOfflineGamePlayThings);
    b.Method("OpenRemovePlayerConfirmationPanel",
             &OfflineGamePlayManager::OpenRemovePlayerConfirmationPanel);
    b.Method("CheckPlayerOnTheBoardForRemoveButtonPerformance",
             &OfflineGamePlayManager::CheckPlayerOnTheBoardForRemoveButtonPerformance);
    b.Method("ShowOrHideRequestButtonInOfflineGamePlay",
             &OfflineGamePlayManager::ShowOrHideRequestButtonInOfflineGamePlay);
}

namespace {

engine::Vector3 ToVector(const BoardPoint& p) { return engine::Vector3{p.x, p.y, p.z}; }

// Serves as the random source handed to the rules. The upper bound is left out: 1 and 7 give 1 to
// 6.
int RandomRange(int minInclusive, int maxExclusive) {
    return engine::Random::Range(minInclusive, maxExclusive);
}

// Where a seat's token stands at a running index: the wrap square sits on
// the track, every other index on the seat's path.
BoardPoint PathPoint(const OfflinePlayerManager& seat, int index) {
    if (index == CIRCULAR_ROUND_LAST_POSITION) {
        if (const BoardPoint* p =
                TrackPosition(GlobalStorage::Tables(), WrapSquareGlobalId(seat.playerId)))
            return *p;
        return BoardPoint{};
    }
    // An index outside the seat's path gives a default point, so a bad index shows as a misplaced
    // token and not as a read past the vector.
    if (index < 0 || static_cast<size_t>(index) >= seat.myLocalPath.size()) return BoardPoint{};
    return seat.myLocalPath[static_cast<size_t>(index)];
}

BoardPoint YardPoint(const OfflinePlayerManager& seat, int tokenId) {
    if (tokenId < 0 || static_cast<size_t>(tokenId) >= seat.myTokenInitialPosition.size())
        return BoardPoint{};
    return seat.myTokenInitialPosition[static_cast<size_t>(tokenId)];
}

}  // namespace

// The handles are static and can outlive an earlier manager, so they are cleared here before a new
// game is set up.
void OfflineGamePlayManager::Awake() {
    instance = this;
    currentPlayerTurn = nullptr;
    currentPlayerTurnIndex = 0;
    makeTokenMoveTaskRef = engine::TaskHandle();
    offlineComputerPlayerLogicManagerObj = OfflineComputerPlayerLogicManager(GlobalStorage::Tables());
}

void OfflineGamePlayManager::OnDestroy() {
    // Clears the handle only if it still names this object; a newer manager that has already
    // registered keeps its place.
    if (instance.Get() == this) instance = nullptr;
    currentPlayerTurn = nullptr;
}

// Seats are matched by playerId and not by their place in allPlayers, so the order of that list
// carries no meaning. Callers must expect null for an id that has no seat.
OfflinePlayerManager* OfflineGamePlayManager::GetPlayer(int playerId) const {
    for (const auto& h : allPlayers)
        if (OfflinePlayerManager* p = h.Get(); p && p->playerId == playerId) return p;
    return nullptr;
}

OfflineTokenHandler* OfflineGamePlayManager::GetToken(int playerId, int tokenId) const {
    OfflinePlayerManager* seat = GetPlayer(playerId);
    return seat ? seat->Token(tokenId) : nullptr;
}

// Path points are in the board's own space. Walks use them directly as local positions, but
// effects need world positions, which are found here through the board's transform.
engine::Vector3 OfflineGamePlayManager::BoardToWorld(const BoardPoint& p) const {
    if (engine::GameObject* board = offlineLudoBoard.Get())
        return board->transform()->TransformPoint(ToVector(p));
    return ToVector(p);
}

bool OfflineGamePlayManager::QuitPanelOpen() const {
    OfflineMainMenuCanvas* menu = OfflineMainMenuCanvas::instance.Get();
    return menu && menu->IsQuitPanelOpen();
}

// Copies one way, from the rules to the scene objects, so anything written to the mirrored fields
// by hand is lost at the next call. It moves no token on screen.
void OfflineGamePlayManager::SyncFromRules() {
    if (!rules_) return;
    const LudoBoardState& state = rules_->State();
    for (const auto& h : allPlayers) {
        OfflinePlayerManager* seat = h.Get();
        // The id indexes the state's seat array below, so it has to be checked first.
        if (!seat || !IsValidSeat(seat->playerId)) continue;
        const OfflinePlayerState& s = state.allPlayers[static_cast<size_t>(seat->playerId)];
        seat->last2DiceValueArray = {s.last2DiceValueArray[0], s.last2DiceValueArray[1]};
        seat->isAllowToEnterTokenIntoHomePath = s.isAllowToEnterTokenIntoHomePath;
        // These are the settled indices: during a walk they already name the end square, not the
        // square where the token is seen.
        for (int t = 0; t < kTokensPerSeat; ++t)
            if (OfflineTokenHandler* token = seat->Token(t))
                token->currentPositionIndex = s.tokenPositions[static_cast<size_t>(t)];
    }
    playerOnBoard.clear();
    for (int id : state.playerOnBoard) playerOnBoard.emplace_back(GetPlayer(id));
    winPlayerList.clear();
    for (int id : state.winPlayerList) winPlayerList.emplace_back(GetPlayer(id));
    currentPlayerTurnIndex = state.currentPlayerTurnIndex;
    // Any seat pointer read from this handle before the sync may name the previous seat
    // afterwards, so callers must fetch it again.
    currentPlayerTurn = GetPlayer(state.currentPlayerTurn);
    OfflineDiceHandler::diceValue = state.diceValue;
}

// Takes over the state and replaces the rules of an earlier game. No dice is shown yet; StartGame
// does that.
void OfflineGamePlayManager::SetUpGame(LudoBoardState state) {
    rules_ = std::make_unique<LudoRules>(std::move(state), GlobalStorage::Tables());
    runningKills_ = 0;
    SyncFromRules();
}

void OfflineGamePlayManager::StartGame() {
    // The first test guards the second, which needs the rules object. On failure nothing has been
    // synced or shown.
    if (!rules_ || !ludo::StartGame(rules_->MutableState())) {
        engine::Log::Error("StartGame: no seat in play");
        return;
    }
    SyncFromRules();
    engine::Log::Info("GAME START");
    OfflinePlayerManager* seat = currentPlayerTurn.Get();
    if (!seat) return;
    // ChangeTurn shows only the dice of the seat it hands over to, so the first seat's dice has to
    // be shown here.
    if (engine::GameObject* dice = seat->DiceObject()) dice->SetActive(true);
    if (OfflineDiceHandler* dice = seat->Dice()) {
        dice->SetFaceAlpha(1.0f);
        dice->SetColliderOn(true);
    }
    seat->SetTurnArrow(true);
}

// Shared end of ChangeTurn and DoCurrentPlayerTurnAgain: it opens the next throw for whichever
// seat is now current. Both callers restore the dice face before they come here.
void OfflineGamePlayManager::ContinueTurn() {
    OfflinePlayerManager* seat = currentPlayerTurn.Get();
    if (!seat || !rules_) return;
    engine::Log::Info(engine::Concat("CurrentPlayerTurn = ", seat->playerName));
    OfflineDiceHandler* dice = seat->Dice();
    if (rules_->IsComputerTurn()) {
        // With the collider off, a person's tap cannot throw for the computer; its own throw comes
        // from the task below.
        if (dice) dice->SetColliderOn(false);
        // Started on the manager, so the StopAllOn call in ResetOfflineGamePlayThings also ends a
        // computer throw that is still waiting.
        engine::StartTask(this, offlineComputerPlayerLogicManagerObj.TapDiceManuallyForComputer());
    } else {
        if (dice) dice->SetColliderOn(true);
        seat->SetTurnArrow(true);
        if (LudoSoundManager* sound = LudoSoundManager::instance.Get()) sound->DoVibration();
    }
}

void OfflineGamePlayManager::ChangeTurn() {
    // A hand-over that outlived its game finds no seat and does nothing.
    OfflinePlayerManager* seat = currentPlayerTurn.Get();
    if (!rules_ || !seat || rules_->State().isGameOver) {
        engine::Log::Warning("ChangeTurn: no game running");
        return;
    }
    // The old seat's dice and arrow must be hidden before the sync, because after it the handle
    // names the next seat.
    if (engine::GameObject* dice = seat->DiceObject()) dice->SetActive(false);
    seat->SetTurnArrow(false);
    if (!ludo::ChangeTurn(rules_->MutableState())) return;
    SyncFromRules();
    seat = currentPlayerTurn.Get();
    if (!seat) return;
    if (engine::GameObject* dice = seat->DiceObject()) dice->SetActive(true);
    if (OfflineDiceHandler* dice = seat->Dice()) dice->SetFaceAlpha(1.0f);
    ContinueTurn();
}

void OfflineGamePlayManager::DoCurrentPlayerTurnAgain() {
    OfflinePlayerManager* seat = currentPlayerTurn.Get();
    if (!rules_ || !seat || rules_->State().isGameOver) {
        engine::Log::Warning("DoCurrentPlayerTurnAgain: no game running");
        return;
    }
    // The same seat keeps its dice on show, so only the face, left at half alpha by the roll,
    // needs to be restored.
    if (OfflineDiceHandler* dice = seat->Dice()) dice->SetFaceAlpha(1.0f);
    ContinueTurn();
}

void OfflineGamePlayManager::ThrowForCurrentSeat(OfflinePlayerManager& seat) {
    if (!rules_ || currentPlayerTurn.Get() != &seat) return;
    OfflineDiceHandler* dice = seat.Dice();
    if (!dice) return;
    // Closed before the value is drawn, so a second tap cannot get a second throw; ContinueTurn
    // opens it again for a person.
    dice->SetColliderOn(false);
    seat.SetTurnArrow(false);
    if (rules_->ThrowDice(RandomRange) == 0) return;
    // Has to come before the roll starts, since the roll ends by showing the shared diceValue that
    // is copied here.
    SyncFromRules();
    engine::StartTask(dice, dice->PlayDiceAnimation());
}

// Reached when a roll has ended or a test value has been set. The rules decide what the throw
// allows, and this method either passes the turn on, moves a token or waits for a person to
// choose.
void OfflineGamePlayManager::CheckMovableToken() {
    OfflinePlayerManager* seat = currentPlayerTurn.Get();
    if (!rules_ || !seat) return;
    const MovableTokenResult movable = rules_->CheckMovableToken();
    auto& world = engine::World::Current();
    switch (movable.action) {
        case MovableAction::NoMoveThrowAgain:
            // The half second leaves the thrown face visible before the dice is made ready again.
            world.Invoke(this, "DoCurrentPlayerTurnAgain", 0.5f);
            return;
        case MovableAction::NoMoveChangeTurn:
            world.Invoke(this, "ChangeTurn", 0.5f);
            return;
        case MovableAction::MoveAtOnce:
            // A forced move enters through TokenTapped just as the computer's choice below does,
            // so both share the checks in MoveToken.
            if (OfflineTokenHandler* token = seat->Token(movable.autoToken)) token->TokenTapped();
            return;
        case MovableAction::ChooseToken:
            break;
    }
    if (rules_->IsComputerTurn()) {
        const int choice = offlineComputerPlayerLogicManagerObj.CheckComputerTokenMovePosibilities(
            rules_->State(), movable.movableTokens);
        if (OfflineTokenHandler* token = seat->Token(choice)) token->TokenTapped();
    } else {
        // From here the game waits: nothing more happens until one of the opened tokens is tapped.
        DoMovableTokenAnimation(movable.movableTokens);
    }
}

void OfflineGamePlayManager::DoMovableTokenAnimation(const std::vector<int>& tokens) {
    OfflinePlayerManager* seat = currentPlayerTurn.Get();
    if (!seat) return;
    for (int t : tokens) {
        OfflineTokenHandler* token = seat->Token(t);
        if (!token) continue;
        // A token shrunk by stacking is shown at full size while it can be chosen;
        // StopMovableTokenAnimation lays its square out again afterwards.
        token->transform()->set_localScale(engine::Vector3::one);
        token->SetColliderOn(true);
        if (engine::GameObject* chip = token->tokenAnimChip.Get()) {
            // Each loop adds 180 degrees in half a second and then starts over. A loop count of -1
            // has no end, so the tween runs until StopMovableTokenAnimation kills it.
            engine::DOLocalRotate(chip->transform(), {0, 0, 180}, 0.5f,
                                  engine::RotateMode::FastBeyond360)
                ->SetRelative()
                ->SetEase(engine::Ease::Linear)
                ->SetLoops(-1, engine::LoopType::Restart);
        }
    }
}

// Covers all of the seat's tokens and not just the movable ones, so it needs no record of which
// were opened. MoveToken calls it before the rules change, while the token indices still name the
// squares they are drawn on.
void OfflineGamePlayManager::StopMovableTokenAnimation() {
    OfflinePlayerManager* seat = currentPlayerTurn.Get();
    if (!seat) return;
    for (int t = 0; t < kTokensPerSeat; ++t) {
        OfflineTokenHandler* token = seat->Token(t);
        if (!token) continue;
        token->SetColliderOn(false);
        if (engine::GameObject* chip = token->tokenAnimChip.Get()) {
            engine::DOKill(chip->transform());
            // Killing the tween leaves the chip at whatever angle it had reached, so it is turned
            // back by hand.
            chip->transform()->set_localRotation(engine::Quaternion::identity);
        }
        if (token->isTokenTogetherOnSameSquare && token->currentPositionIndex != FINAL_POSITION)
            LayOutSquare(GetGlobalPosition(GlobalStorage::Tables(), seat->playerId,
                                           token->currentPositionIndex));
    }
}

void OfflineGamePlayManager::RelayTrackSquares() {
    if (!rules_) return;
    const LudoBoardState& state = rules_->State();
    // A set, because tokens of several seats may share a square and it needs laying out only once.
    std::set<int> squares;
    for (int seatId : state.playerOnBoard) {
        if (!IsValidSeat(seatId)) continue;
        // The wrap index is tested by itself because PathPoint also places it on the track. Yard
        // and home column indices are passed over.
        for (int index : state.allPlayers[static_cast<size_t>(seatId)].tokenPositions)
            if (index == CIRCULAR_ROUND_LAST_POSITION || (index >= 0 && index <= kLastTrackIndex))
                squares.insert(GetGlobalPosition(GlobalStorage::Tables(), seatId, index));
    }
    for (int square : squares) LayOutSquare(square);
}

// Asks the rules who stands on the square now, so it must run after the state has changed. A
// square with no tokens gives an empty list and nothing is touched.
void OfflineGamePlayManager::LayOutSquare(int globalId) {
    if (!rules_) return;
    PutTokensTogether(
        ludo::CheckTokenOnSameSquare(rules_->State(), GlobalStorage::Tables(), globalId, false)
            .together);
}

// Expects the complete list of tokens on one square, since size and offset depend on how many
// share it. The member list keeps only the tokens of the latest call.
void OfflineGamePlayManager::PutTokensTogether(const std::vector<TokenRef>& tokens) {
    tokensToPutTogetherList.clear();
    const auto slots = ludo::PutTokensTogether(tokens, GlobalStorage::Tables());
    for (const StackSlot& slot : slots) {
        OfflineTokenHandler* token = GetToken(slot.token.playerId, slot.token.tokenId);
        if (!token) continue;
        tokensToPutTogetherList.emplace_back(token);
        // This is how a stack is undone: when one of two tokens leaves, the list for the square
        // holds one entry and that token gets its single look back.
        if (slots.size() == 1) {
            token->ResetStackLook();
            continue;
        }
        token->isTokenTogetherOnSameSquare = true;
        token->transform()->set_localScale(engine::Vector3::one * slot.scale);
        if (!slot.hasLayout) continue;  // no offset row this large: keep the old look
        // The offset goes on the handler's own transform, whereas walks move the transform of
        // TokenObject().
        token->transform()->set_localPosition(ToVector(slot.offset));
        token->SetSortingLayers(slot.sortingLayer, slot.sortingLayer);
    }
}

void OfflineGamePlayManager::GiveTokenSortingLayerAtTokenMoveTime(OfflineTokenHandler& token,
                                                                   const std::string& layer) {
    token.SetSortingLayers(layer, layer);
}

void OfflineGamePlayManager::Anim(engine::GameObject* target) {
    if (!target) return;
    // Two yoyo loops of 0.05 seconds swell the target to 1.3 and bring it back, which takes 0.1
    // seconds, as long as one step of the walk.
    engine::DOScale(target->transform(), engine::Vector3{1.3f, 1.3f, 1.0f}, 0.05f)
        ->SetEase(engine::Ease::Linear)
        ->SetLoops(2, engine::LoopType::Yoyo);
}

void OfflineGamePlayManager::DoTurnIndicatorAnimationForOfflineGamePlay(bool on,
                                                                       engine::GameObject* arrow) {
    if (!arrow) return;
    if (OfflinePlayerManager* seat = arrow->GetComponentInParent<OfflinePlayerManager>())
        seat->SetTurnArrow(on);
}

// Refuses a token of another seat and a tap during a running move. After that the order matters:
// clear the choice marks, let the rules settle the move, sync, then show the walk.
void OfflineGamePlayManager::MoveToken(OfflineTokenHandler& token) {
    OfflinePlayerManager* seat = token.myPlayer.Get();
    if (!rules_ || !seat || seat != currentPlayerTurn.Get()) {
        engine::Log::Warning("TokenTapped: not this seat's turn");
        return;
    }
    if (makeTokenMoveTaskRef.IsRunning()) {
        // Two moves at once would walk two tokens on one throw.
        engine::Log::Error("TokenTapped: a token move is still running");
        return;
    }
    StopMovableTokenAnimation();
    std::optional<TokenMoveOutcome> outcome = rules_->TokenTapped(token.myId);
    if (!outcome) return;
    SyncFromRules();
    // The outcome carries the walk, the captures and the stacks, because the state by now holds
    // only the end result.
    StartMakeTokenMoveTask(std::move(*outcome));
}

void OfflineGamePlayManager::StartMakeTokenMoveTask(TokenMoveOutcome outcome) {
    // The handle is kept so that MoveToken can refuse a second move and a reset or seat removal
    // can stop this one.
    makeTokenMoveTaskRef = engine::StartTask(this, MakeTokenMove(std::move(outcome)));
}

void OfflineGamePlayManager::StopMakeTokenMoveTask() {
    if (makeTokenMoveTaskRef.IsRunning()) {
        engine::Log::Error("Stopping a token move that was still running");
        makeTokenMoveTaskRef.Stop();
    }
    makeTokenMoveTaskRef = engine::TaskHandle();
}

// Takes the outcome by value because the coroutine reads it after its waits, when a caller's
// object could be gone. The walk is display only, but its last part decides who throws next.
engine::Task OfflineGamePlayManager::MakeTokenMove(TokenMoveOutcome o) {
    OfflinePlayerManager* seat = GetPlayer(o.token.playerId);
    OfflineTokenHandler* token = GetToken(o.token.playerId, o.token.tokenId);
    if (!seat || !token || !token->TokenObject()) co_return;
    engine::Transform* mover = token->TokenObject()->transform();
    const bool fromYard = o.fromIndex == START_POSITION;

    // The leaving token drops its stack look and those left behind are laid out anew, all before
    // the first step. A token from the yard skips this.
    if (!fromYard && token->isTokenTogetherOnSameSquare) {
        token->ResetStackLook();
        PutTokensTogether(o.leftSquareTokens);
    }
    co_await engine::Wait::Seconds(0.2f);
    // Lifts the walker to its own layer for the length of the walk, as it passes squares where
    // other tokens stand.
    GiveTokenSortingLayerAtTokenMoveTime(*token, "HighestLayer");

    LudoSoundManager* sound = LudoSoundManager::instance.Get();
    int previous = o.fromIndex;
    for (int running : o.walk) {
        // The tween takes 0.1 seconds and the wait below 0.2, so a step is finished before the
        // next begins. Six squares take 1.2 seconds, after the 0.2 second pause at the start.
        engine::DOLocalMove(mover, ToVector(PathPoint(*seat, running)), 0.1f)
            ->SetEase(engine::Ease::Linear);
        Anim(mover->gameObject());
        // The step effect appears on the square being left, which is why previous trails one step
        // behind. A token coming out of the yard leaves none.
        if (!fromYard)
            if (EffectsManager* effects = EffectsManager::instance.Get())
                effects->PlayPlayerStepEffect(seat->myTokensColor,
                                              BoardToWorld(PathPoint(*seat, previous)));
        if (sound) sound->PlaySound(sound->tokenMove);
        co_await engine::Wait::Seconds(0.2f);
        previous = running;
    }
    // Must come before the stacking call, which may give the token the layer of its place in a
    // stack; the other order would overwrite that layer.
    GiveTokenSortingLayerAtTokenMoveTime(*token, "TSL_9");

    PutTokensTogether(o.together);
    for (const CapturedToken& victim : o.captured) {
        // Counted up for each victim and down at the end of each KillToken. With two victims the
        // count falls from 2 to 1 to 0, and only the last one asks for the next throw.
        ++runningKills_;
        engine::StartTask(this, KillToken(victim));
    }

    if (o.reachedHome) {
        if (sound) sound->PlaySound(sound->tokenReachFinalPosition);
        if (EffectsManager* effects = EffectsManager::instance.Get())
            effects->PlayPlayerWinEffect(seat->myTokensColor, mover->position());
        if (o.seatFinished) {
            seat->ShowProfileChild("Image_Win", true);
            seat->ShowProfileChild("Button_RemovePlayerFromBoard", false);
            if (rules_ && rules_->State().IsQuickMode()) {
                // The board manager holds no data of its own, only statics, so a local object is
                // enough.
                OfflineBoardManager board;
                for (int t = 0; t < kTokensPerSeat; ++t) {
                    board.SetTokenAtThePosition(seat->playerId, t, FINAL_POSITION);
                    if (OfflineTokenHandler* home = seat->Token(t)) home->ResetStackLook();
                }
                // The squares the jumping tokens left may hold another seat's
                // token that was stacked with one of them: lay out anew every
                // track square that holds a token.
                RelayTrackSquares();
            }
            // A finished seat does not throw again: this call either ends the game or hands the
            // turn on.
            CheckGameOver();
        } else {
            // Bringing a token home earns another throw, whatever the dice showed.
            DoCurrentPlayerTurnAgain();
        }
    } else if (o.captured.empty()) {
        // Without a capture, a 6 keeps the turn and any other value hands it over after half a
        // second. After a capture nothing is called here, because the last KillToken asks for the
        // next throw.
        if (OfflineDiceHandler::diceValue == 6)
            DoCurrentPlayerTurnAgain();
        else
            engine::World::Current().Invoke(this, "ChangeTurn", 0.5f);
    }
    makeTokenMoveTaskRef = engine::TaskHandle();
}

engine::Task OfflineGamePlayManager::KillToken(CapturedToken victim) {
    if (LudoSoundManager* sound = LudoSoundManager::instance.Get())
        sound->PlaySound(sound->tokenKill);
    // The turn has not moved on while captures are shown, so the current seat is the one that
    // captured.
    OfflinePlayerManager* capturer = currentPlayerTurn.Get();
    if (capturer && rules_ && rules_->State().IsQuickMode() &&
        capturer->isAllowToEnterTokenIntoHomePath) {
        OfflineBoardManager().DoHomePathBlockImageRotateAnimation(capturer->playerId, false);
        if (engine::GameObject* block = capturer->myPathBlockImage.Get()) block->SetActive(false);
    }
    OfflinePlayerManager* seat = GetPlayer(victim.token.playerId);
    OfflineTokenHandler* token = GetToken(victim.token.playerId, victim.token.tokenId);
    // If the token cannot be found, only the walk is skipped. The count below still goes down, so
    // the turn does not hang.
    if (seat && token && token->TokenObject()) {
        engine::Transform* walker = token->TokenObject()->transform();
        // The walk back starts from the index the victim held before the capture, since its synced
        // index has already changed. Tween and wait are both 0.05 seconds, so the steps run on
        // without a pause.
        for (int index : KillTokenWalkBack(victim.fromIndex)) {
            engine::DOLocalMove(walker, ToVector(PathPoint(*seat, index)), 0.05f)
                ->SetEase(engine::Ease::Linear);
            co_await engine::Wait::Seconds(0.05f);
        }
        // Each token has its own place in the yard, picked by its id, and OutBack overshoots
        // slightly before it settles there.
        engine::DOLocalMove(walker, ToVector(YardPoint(*seat, token->myId)), 0.1f)
            ->SetEase(engine::Ease::OutBack);
        token->ResetStackLook();
    }
    // However many tokens fell, the seat throws once more, after the last walk-back.
    if (--runningKills_ <= 0) {
        runningKills_ = 0;
        engine::World::Current().Invoke(this, "DoCurrentPlayerTurnAgain", 0.5f);
    }
}

// Called when a seat has finished. If the rules say the game goes on, it also hands over the turn,
// so callers must not do that themselves.
void OfflineGamePlayManager::CheckGameOver() {
    if (!rules_) return;
    SyncFromRules();
    if (!rules_->State().isGameOver) {
        engine::World::Current().Invoke(this, "ChangeTurn", 0.5f);
        return;
    }
    engine::Log::Info("GAME OVER");
    if (OfflinePlayerManager* seat = currentPlayerTurn.Get()) {
        if (engine::GameObject* dice = seat->DiceObject()) dice->SetActive(false);
        seat->SetTurnArrow(false);
    }
    OfflineMainMenuCanvas* menu = OfflineMainMenuCanvas::instance.Get();
    if (!menu) return;
    menu->OpenWInnerPanel();
    // The list keeps the order of the rules' winPlayerList, and the position in it is passed on as
    // the place, counted from zero.
    for (size_t i = 0; i < winPlayerList.size(); ++i)
        if (OfflinePlayerManager* seat = winPlayerList[i].Get())
            menu->SetWinnerToList(static_cast<int>(i), seat->myTokensColor, seat->playerName);
}

// The reset runs first, while the view is still active. If there is no menu or view, the manager's
// own object is switched off in its place.
void OfflineGamePlayManager::BackToTheMainMenu() {
    ResetOfflineGamePlayThings();
    OfflineMainMenuCanvas* menu = OfflineMainMenuCanvas::instance.Get();
    engine::GameObject* view = menu ? menu->offlineGamePlayParent.Get() : nullptr;
    (view ? view : gameObject())->SetActive(false);
}

// Stops what is running before it clears what that work uses: move, pending calls and tasks first,
// then seats and lists, and the rules last. With rules_ and the current seat empty, ChangeTurn and
// the other turn methods return early.
void OfflineGamePlayManager::ResetOfflineGamePlayThings() {
    StopMakeTokenMoveTask();
    // Named calls outlive deactivation: a pending hand-over must not reach a
    // game that is gone.
    engine::World::Current().CancelInvoke(this);
    // The move handle covers only the walk; this also ends captures being shown and a computer
    // throw that is waiting.
    engine::World::Current().tasks().StopAllOn(this);
    runningKills_ = 0;
    winPlayerList.clear();
    tokensToPutTogetherList.clear();
    // A seat without tokens was not set up for this game and has nothing to reset.
    for (const auto& h : allPlayers)
        if (OfflinePlayerManager* seat = h.Get(); seat && !seat->myTokens.empty())
            seat->ResetOfflinePlayerThings();
    currentPlayerTurnIndex = 0;
    currentPlayerTurn = nullptr;
    playerOnBoard.clear();
    // The menu choices are static and would otherwise carry over into the next game.
    OfflineBoardManager::boardSpriteIndex = 0;
    OfflineBoardManager::playerSize = 2;
    rules_.reset();
}

void OfflineGamePlayManager::OpenRemovePlayerConfirmationPanel(int playerId) {
    engine::GameObject* panel = removePlayerConfirmationPanelRef.Get();
    OfflinePlayerManager* seat = GetPlayer(playerId);
    if (!panel || !seat) return;
    if (engine::Transform* message =
            panel->transform()->Find("Panel_RemoveConfirmationDialogue/Text_Message"))
        if (auto* text = message->GetComponent<engine::Text>())
            text->set_text("Are you sure you want to remove " + seat->playerName);
    if (engine::Transform* yes =
            panel->transform()->Find("Panel_RemoveConfirmationDialogue/Button_Yes"))
        if (auto* button = yes->GetComponent<engine::Button>()) {
            // The panel is used again for each seat. Without this, Yes would also remove the seat
            // that was asked about earlier.
            button->onClick.RemoveAllListeners();
            // The click comes later, when seat or manager may be gone, so the listener holds
            // handles and tests them instead of keeping raw pointers.
            engine::Handle<OfflinePlayerManager> target(seat);
            engine::Handle<OfflineGamePlayManager> self(this);
            button->onClick.AddListener([target, self] {
                if (OfflinePlayerManager* s = target.Get()) s->RemovePlayerFromTheGamePlay();
                if (OfflineGamePlayManager* m = self.Get())
                    m->CheckPlayerOnTheBoardForRemoveButtonPerformance();
            });
        }
    panel->SetActive(true);
}

void OfflineGamePlayManager::CheckPlayerOnTheBoardForRemoveButtonPerformance() {
    // Counts the mirrored list, so it is right only after a sync. At two seats one more removal
    // would leave a single player, so the remove buttons are hidden for everyone.
    if (playerOnBoard.size() > 2) return;
    for (const auto& h : allPlayers)
        if (OfflinePlayerManager* seat = h.Get())
            seat->ShowProfileChild("Button_RemovePlayerFromBoard", false);
}

// Takes a seat out of the rules state and repairs the turn index, which is a position in
// playerOnBoard and shifts when an entry is erased.
void OfflineGamePlayManager::RemoveSeat(int playerId) {
    if (!rules_) return;
    LudoBoardState& state = rules_->MutableState();
    if (!state.IsOnBoard(playerId)) return;
    const bool wasCurrent = state.currentPlayerTurn == playerId;
    // Sends the tokens back to the start in the state, so later square layouts no longer count
    // them.
    state.allPlayers[static_cast<size_t>(playerId)].tokenPositions.fill(START_POSITION);
    state.playerOnBoard.erase(
        std::remove(state.playerOnBoard.begin(), state.playerOnBoard.end(), playerId),
        state.playerOnBoard.end());
    if (wasCurrent) {
        StopMakeTokenMoveTask();
        // Steps back so that the coming ChangeTurn lands on the following seat. With seats 0, 1, 2
        // and seat 1 in turn, the list becomes 0, 2 and the index 0, and one step forward reaches
        // seat 2.
        state.currentPlayerTurnIndex -= 1;
        SyncFromRules();
        ChangeTurn();
        return;
    }
    // Another seat left, so the turn stays and only its position is looked up again. With seats 0,
    // 1, 2 and seat 2 in turn, removing seat 0 moves the index from 2 to 1.
    const auto it =
        std::find(state.playerOnBoard.begin(), state.playerOnBoard.end(), state.currentPlayerTurn);
    state.currentPlayerTurnIndex = static_cast<int>(it - state.playerOnBoard.begin());
    SyncFromRules();
}

}  // namespace ludo
