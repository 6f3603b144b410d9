#pragma once
// The saved game "DATA_GAME_KLONDIKE": nine sections joined by "*"; inside a
// section "-" separates items and "_" numbers within an item:
//   0 arcade level (-1 in classic)     1 deck order with per-card flags
//   2 the 11 columns, bottom first     3 undo records as JSON objects
//   4 the 7 face-down counts           5 clock seconds   6 move count
//   7 stock, bottom first              8 waste, first drawn first
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "games/solitaire/deck.h"
#include "games/solitaire/solute_undo.h"
#include "games/solitaire/table_columns.h"

namespace solitaire {

inline constexpr const char* kDataGameKey = "DATA_GAME_KLONDIKE";

struct SavedGame {
    int arcadeLevel = -1;
    CardArray CardValues{};
    std::array<bool, SoliteGameData::NUMBER_CARD> faceUp{};        // by card value
    std::array<bool, SoliteGameData::NUMBER_CARD> interactable{};  // by card value
    std::array<std::vector<int>, SoliteGameData::TOTAL_COLLUM> Collums;
    std::vector<SoluteUndo> history;
    std::array<int, SoliteGameData::NUMBER_COLLUM> CardFlip{};
    int time = 0;
    int moves = 0;
    std::vector<int> stock;
    std::vector<int> waste;

    bool operator==(const SavedGame&) const = default;
};

std::string WriteSavedGame(const SavedGame& game);

// One undo record in the saved game's JSON form.
std::string WriteUndoRecord(const SoluteUndo& record);

// Reads a saved game and checks that it describes a possible table: the
// format, every card exactly once, foundations built up by suit from the Ace,
// face-up tableau cards in alternating descending runs, face-down counts that
// fit their columns. Whether the history can be reverted is the game state's
// check. On failure returns none and says why in `error`.
std::optional<SavedGame> ReadSavedGame(std::string_view text, std::string* error = nullptr);

}  // namespace solitaire
