#pragma once
// The second front-end's game screen layout and results: how far the board
// turns for the player's colour, which scene slot a seat takes, and the
// finishing order when the game ends or the player leaves.
#include <string>
#include <vector>

namespace ludo {

struct BoardTurn {
    float degrees = 0;  // about the view axis
    int shift = 0;      // seat slot i takes scene slot (i + shift) mod 4
};

// "R" leaves the board unturned; "B", "G" and "Y" turn it a quarter further
// each. Anything else reads as "R".
BoardTurn TurnForColor(const std::string& color);
int SceneSlot(int seat, const BoardTurn& turn);

// All seats but one have finished.
bool AllButOneWon(const std::vector<int>& winners, int seats);
// The winners in order, then every seat still playing in index order.
std::vector<int> FinishingOrder(const std::vector<int>& winners, int seats);

}  // namespace ludo
