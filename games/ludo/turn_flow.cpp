/*
 * Plays one throw through the rules object: dice, check for movable tokens, choice of a token, its
 * move, then the hand-over. The rules hold and change the game state, while the returned record
 * tells what happened at each stage.
 */
#include "games/ludo/turn_flow.h"

#include <algorithm>

#include "engine/log/log.h"

namespace ludo {

ThrowRecord PlayThrow(LudoRules& rules, const RangeDraw& draw, const TokenChooser& chooseForLocal) {
    ThrowRecord record;
    record.playerId = rules.State().currentPlayerTurn;
    if (rules.State().isGameOver) {
        record.next = TurnNext::GameOver;
        return record;
    }
    record.diceValue = rules.ThrowDice(draw);
    // A dice value of 0 counts as game over, and the record returns before any token check or
    // hand-over.
    if (record.diceValue == 0) {
        record.next = TurnNext::GameOver;
        return record;
    }
    record.movable = rules.CheckMovableToken();

    // Stays -1 when nothing can move, which skips the move below and keeps the next step set in
    // the switch.
    int token = -1;
    switch (record.movable.action) {
        case MovableAction::NoMoveThrowAgain:
            record.next = TurnNext::ThrowAgain;
            break;
        case MovableAction::NoMoveChangeTurn:
            record.next = TurnNext::ChangeTurn;
            break;
        case MovableAction::MoveAtOnce:
            token = record.movable.autoToken;
            break;
        case MovableAction::ChooseToken: {
            const auto& offered = record.movable.movableTokens;
            if (rules.IsComputerTurn() || !chooseForLocal) {
                token = rules.ChooseComputerToken();
            } else {
                token = chooseForLocal(rules, offered);
                if (std::find(offered.begin(), offered.end(), token) == offered.end()) {
                    engine::Log::Warning(
                        engine::Concat("PlayThrow: token ", token, " was not offered"));
                    // Keeps a token that was not offered from being moved. This relies on
                    // ChooseToken coming with at least one offered token.
                    token = offered.front();
                }
            }
            break;
        }
    }
    if (token >= 0) {
        record.move = rules.TokenTapped(token);
        // A tap that yields no outcome passes the turn on.
        record.next = record.move ? record.move->next : TurnNext::ChangeTurn;
    }
    // The hand-over is already applied when the record is returned, so a caller must not apply
    // record.next again.
    rules.ApplyTurnNext(record.next);
    return record;
}

}  // namespace ludo
