#pragma once
// One game's rules over its pure state: the layer the scene components call.
// `OfflineDiceHandler.DiceTapped` calls `ThrowDice` and then `CheckMovableToken`;
// `OfflineTokenHandler.TokenTapped` calls `TokenTapped` and animates the
// outcome; the engine component schedules the outcome's `next`.
#include <optional>
#include <vector>

#include "games/ludo/board_state.h"
#include "games/ludo/dice_rule.h"
#include "games/ludo/board_tables.h"
#include "games/ludo/movable_tokens.h"
#include "games/ludo/turn_rotation.h"

namespace ludo {

struct CapturedToken {
    TokenRef token;
    // Where it stood; its walk back starts here.
    int fromIndex = 0;
};

struct TokenMoveOutcome {
    TokenRef token;
    int fromIndex = 0;
    int toIndex = 0;
    // Running index after each step, for the walk animation.
    std::vector<int> walk;
    // Tokens left on the square the token left, to be laid out again.
    std::vector<TokenRef> leftSquareTokens;
    // Tokens sharing the landing square, the mover included.
    std::vector<TokenRef> together;
    std::vector<CapturedToken> captured;
    bool reachedHome = false;
    bool seatFinished = false;
    TurnNext next = TurnNext::ChangeTurn;
};

class LudoRules {
  public:
    explicit LudoRules(LudoBoardState state,
                       const BoardTables& storage = BoardTables::Defaults());

    const LudoBoardState& State() const { return state_; }
    LudoBoardState& MutableState() { return state_; }
    const BoardTables& Storage() const { return *storage_; }

    // The value rule for the current seat; sets `diceValue`. 0 when no seat
    // may throw.
    int ThrowDice(const RangeDraw& draw);

    // `DiceButtonForTesting`: a chosen face. Values outside 1 to 6 are refused.
    bool SetDiceValueForTesting(int diceValue);

    // The movable test of the current seat for `diceValue`.
    MovableTokenResult CheckMovableToken() const;

    // The move of the current seat's token by `diceValue`, with its landing,
    // captures, home and finish. None, and nothing changed, when the token
    // cannot move.
    std::optional<TokenMoveOutcome> TokenTapped(int tokenId);

    // The computer's token for the current throw, -1 when none can move.
    int ChooseComputerToken() const;

    bool IsComputerTurn() const;

    // Carries out a hand-over the scene would schedule.
    void ApplyTurnNext(TurnNext next);

  private:
    LudoBoardState state_;
    const BoardTables* storage_;
};

}  // namespace ludo
