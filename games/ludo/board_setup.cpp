/*
 * Turns the menu choice into a ready board state. SetBoard corrects the colour and seat count,
 * fills in the seats that play, and lets StartGame begin the first turn. Bad input is logged and
 * replaced, so a game can still be laid out.
 */
#include "games/ludo/board_setup.h"

#include <algorithm>

#include "engine/log/log.h"
#include "games/ludo/turn_rotation.h"

namespace ludo {
namespace {

int CheckedPlayerSize(int playerSize) {
    if (playerSize >= 2 && playerSize <= kSeatCount) return playerSize;
    // One seat could never be ranked against anyone, and a fifth does not exist.
    const int fixed = std::clamp(playerSize, 2, kSeatCount);
    engine::Log::Warning(
        engine::Concat("Ludo: seat count ", playerSize, " out of range, playing ", fixed));
    return fixed;
}

int CheckedColour(int boardSpriteIndex) {
    if (boardSpriteIndex >= 0 && boardSpriteIndex < kSeatCount) return boardSpriteIndex;
    engine::Log::Warning(
        engine::Concat("Ludo: board colour ", boardSpriteIndex, " out of range, using red"));
    return 0;
}

}  // namespace

void ResetBoardChoice(OfflineBoardChoice& choice) {
    choice.boardSpriteIndex = 0;
    choice.playerSize = 2;
}

std::vector<int> SeatIdsInPlay(int playerSize) {
    switch (CheckedPlayerSize(playerSize)) {
        case 2:
            return {0, 2};
        case 3:
            return {0, 1, 2};
        default:
            return {0, 1, 2, 3};
    }
}

int SeatColorIndex(int boardSpriteIndex, int playerId) {
    // The sum wraps round the four colours: colour 3 with seat 2 gives 5 % 4 = 1.
    return (CheckedColour(boardSpriteIndex) + playerId) % kSeatCount;
}

float BoardFitScale(int screenWidth, int screenHeight) {
    constexpr float kNoShrink = 1.05f;
    if (screenWidth <= 0 || screenHeight <= 0) {
        engine::Log::Warning(engine::Concat("Ludo: no screen size (", screenWidth, " x ",
                                            screenHeight, "), board left unscaled"));
        return kNoShrink;
    }
    const float ratio = static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
    // Tall screens shrink the board and others get the fixed 1.05. A 1080 x 2400 screen has ratio
    // 2.222 and scale about 0.80; 1080 x 1920 gives just over 1, so it takes 1.05.
    const float scale = 1.779167f / ratio;
    return scale <= 1.0f ? scale : kNoShrink;
}

LudoBoardState SetBoard(const OfflineBoardChoice& choice) {
    LudoBoardState state;
    state.currentGamePlayWithLocalOrComputer = choice.currentGamePlayWithLocalOrComputer;
    state.offlineGamePlayMode = choice.offlineGamePlayMode;
    const bool withComputer = choice.currentGamePlayWithLocalOrComputer ==
                              OfflineGamePlayWithLocalOrComputer::WITH_COMPUTER_PLAYER;
    // Correcting the colour once here means a bad value is logged once, not again for each seat.
    const int colour = CheckedColour(choice.boardSpriteIndex);
    // Seats that sit out get their id too, because the array is indexed by seat id.
    for (int id = 0; id < kSeatCount; ++id) state.allPlayers[static_cast<size_t>(id)].playerId = id;

    const std::vector<int> seats = SeatIdsInPlay(choice.playerSize);
    // k is the place in turn order, not the seat id. In a two-seat game k = 1 is seat 2, which
    // takes the second local name or becomes "Computer 1". Against the computer, only k = 0 is
    // played by a person.
    for (size_t k = 0; k < seats.size(); ++k) {
        auto& seat = state.allPlayers[static_cast<size_t>(seats[k])];
        state.playerOnBoard.push_back(seat.playerId);
        seat.colorIndex = SeatColorIndex(colour, seat.playerId);
        seat.playerMode = withComputer && k != 0 ? OfflinePlayerMode::COMPUTER_PLAYER
                                                 : OfflinePlayerMode::LOCAL_PLAYER;
        seat.tokenPositions.fill(START_POSITION);
        seat.last2DiceValueArray = {-1, -1};
        if (seat.playerMode == OfflinePlayerMode::COMPUTER_PLAYER) {
            seat.playerName = engine::Concat("Computer ", k);
        } else if (withComputer) {
            seat.playerName = "You";
        } else {
            seat.playerName = choice.localPlayerNames[k];
        }
        // Quick mode keeps each home column shut until the seat's first capture.
        seat.isAllowToEnterTokenIntoHomePath = !state.IsQuickMode();
    }
    // Must come last: the seats and `playerOnBoard` have to be filled before a first turn can be
    // set.
    StartGame(state);
    return state;
}

}  // namespace ludo
