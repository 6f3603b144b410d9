/*
 * Runs one turn as a chain over the game state: a throw stores the dice value, the movable test
 * and the computer's choice read it, and TokenTapped moves a token by it. TokenTapped changes
 * positions at once and returns a record of what happened, but it does not pass the turn. The
 * caller does that with ApplyTurnNext and the outcome's `next`, so a walk can be shown in between.
 */
#include "games/ludo/ludo_rules.h"

#include <utility>

#include "engine/log/log.h"
#include "games/ludo/computer_player.h"
#include "games/ludo/square_check.h"
#include "games/ludo/token_move.h"

namespace ludo {

// Only the address of the tables is kept, so they must outlive this object; the state is owned.
LudoRules::LudoRules(LudoBoardState state, const BoardTables& storage)
    : state_(std::move(state)), storage_(&storage) {}

int LudoRules::ThrowDice(const RangeDraw& draw) {
    auto* seat = state_.CurrentPlayer();
    if (seat == nullptr || state_.isGameOver) {
        engine::Log::Warning(state_.isGameOver ? "ThrowDice: the game is over"
                                               : "ThrowDice: no seat has the turn");
        return 0;
    }
    state_.diceValue = TakeDicisionToGetDiceValueForOffline(*seat, draw);
    return state_.diceValue;
}

bool LudoRules::SetDiceValueForTesting(int diceValue) {
    if (!IsValidDiceValue(diceValue)) {
        engine::Log::Warning(engine::Concat("DiceButtonForTesting: no face ", diceValue));
        return false;
    }
    state_.diceValue = diceValue;
    return true;
}

MovableTokenResult LudoRules::CheckMovableToken() const {
    const auto* seat = state_.CurrentPlayer();
    // An empty result covers a missing seat, a finished game and a dice value that is no face.
    if (seat == nullptr || state_.isGameOver || !IsValidDiceValue(state_.diceValue)) return {};
    return ludo::CheckMovableToken(*seat, state_.diceValue);
}

int LudoRules::ChooseComputerToken() const {
    if (state_.isGameOver) return -1;
    return ludo::ChooseComputerToken(state_, *storage_);
}

bool LudoRules::IsComputerTurn() const {
    const auto* seat = state_.CurrentPlayer();
    return seat != nullptr &&
           state_.currentGamePlayWithLocalOrComputer ==
               OfflineGamePlayWithLocalOrComputer::WITH_COMPUTER_PLAYER &&
           seat->playerMode == OfflinePlayerMode::COMPUTER_PLAYER;
}

std::optional<TokenMoveOutcome> LudoRules::TokenTapped(int tokenId) {
    auto* seat = state_.CurrentPlayer();
    const int dice = state_.diceValue;
    if (seat == nullptr || state_.isGameOver || tokenId < 0 || tokenId >= kTokensPerSeat ||
        !IsValidDiceValue(dice)) {
        engine::Log::Warning(engine::Concat("TokenTapped: token ", tokenId, " cannot move now"));
        return std::nullopt;
    }
    const int p = seat->playerId;
    // This is a reference into the state, so assigning to it later moves the token; the old index
    // must be copied into the outcome first.
    auto& position = seat->tokenPositions[static_cast<size_t>(tokenId)];
    if (!IsTokenMovable(position, dice)) {
        engine::Log::Warning(engine::Concat("TokenTapped: token ", tokenId, " at ", position,
                                            " cannot move ", dice));
        return std::nullopt;
    }

    TokenMoveOutcome outcome;
    outcome.token = TokenRef{p, tokenId};
    outcome.fromIndex = position;
    // Read once, before any capture can open the home column, so that the target and the walk
    // follow the same path.
    const bool closed = IsHomePathClosed(state_, *seat);
    outcome.toIndex = TokenTargetIndex(position, dice, closed);
    outcome.walk = TokenMoveWalk(position, dice, closed);

    // The square left is worked out first, but searched only after the token has moved, so the
    // mover is not counted among those left behind. A token leaving START_POSITION has no such
    // square to lay out again.
    const int leftGlobal = GetGlobalPosition(*storage_, p, outcome.fromIndex);
    position = outcome.toIndex;
    if (outcome.fromIndex != START_POSITION)
        outcome.leftSquareTokens =
            CheckTokenOnSameSquare(state_, *storage_, leftGlobal, false).together;

    const SquareCheckResult landing = CheckTokenOnSameSquare(
        state_, *storage_, GetGlobalPosition(*storage_, p, outcome.toIndex), true);
    outcome.together = landing.together;
    for (const TokenRef& victim : landing.killed) {
        auto& victimIndex = state_.allPlayers[static_cast<size_t>(victim.playerId)]
                                .tokenPositions[static_cast<size_t>(victim.tokenId)];
        // The victim's index is recorded before it is reset, since its walk back starts there.
        outcome.captured.push_back(CapturedToken{victim, victimIndex});
        victimIndex = START_POSITION;
    }
    if (!outcome.captured.empty()) {
        // A capture suspends both dice rules for the next throw and, in quick
        // mode, opens the capturer's home column for the rest of the game.
        seat->last2DiceValueArray[0] = -1;
        if (state_.IsQuickMode()) seat->isAllowToEnterTokenIntoHomePath = true;
    }

    // The order of these cases decides the turn: home comes before capture, and capture before the
    // dice value. A token that gets home with a 2 still earns a throw, while a seat's finishing
    // move leaves the decision to CheckGameOver even on a 6.
    if (outcome.toIndex == FINAL_POSITION) {
        outcome.reachedHome = true;
        seat->last2DiceValueArray[0] = -1;
        outcome.seatFinished = CheckIsAllTokenAtFinalPosition(state_, *seat);
        if (outcome.seatFinished) {
            // Once the seat counts as finished, its whole row is set to the final index, before
            // CheckGameOver looks at the state.
            seat->tokenPositions.fill(FINAL_POSITION);
            outcome.next = CheckGameOver(state_);
        } else {
            outcome.next = TurnNext::ThrowAgain;
        }
    } else if (!outcome.captured.empty()) {
        // However many tokens fell, the capture grants one further throw.
        outcome.next = TurnNext::ThrowAgain;
    } else {
        // With no capture and no arrival, a 6 throws again and 1 to 5 pass the turn.
        outcome.next = dice == 6 ? TurnNext::ThrowAgain : TurnNext::ChangeTurn;
    }
    return outcome;
}

void LudoRules::ApplyTurnNext(TurnNext next) {
    switch (next) {
        case TurnNext::ThrowAgain:
            DoCurrentPlayerTurnAgain(state_);
            break;
        case TurnNext::ChangeTurn:
            ChangeTurn(state_);
            break;
        // Nothing is left to hand over, so the state stays as it is.
        case TurnNext::GameOver:
            break;
    }
}

}  // namespace ludo
