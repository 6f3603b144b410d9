#pragma once
// Pure logic of the Table component: the deck order of the deal, a new game
// (shuffle, shaping, deal), and saving and resuming "DATA_GAME_KLONDIKE"
// (Table.SaveGame, Table.LoadDataGame and SoluteSceneManager.LoadDataGame).
#include <limits>
#include <string>
#include <string_view>

#include "games/solitaire/deck.h"
#include "games/solitaire/game_state.h"
#include "games/solitaire/random_range.h"
#include "games/solitaire/saved_game.h"

namespace solitaire {

struct ResumeResult {
    bool resumed = false;
    int arcadeLevel = -1;  // 0-based arcade level, -1 for a classic game
};

class KlondikeTable {
  public:
    // Builds the table and deals the first game from 0..51 shuffled.
    KlondikeTable(const TableLayout& layout, RandomRange range);

    // Restart: shuffles the previous deal's order, shapes it and deals.
    void Restart();
    // Deals `cardValues` as they are, without shuffling (a chosen deck).
    void DealFrom(const CardArray& cardValues);

    SavedGame Snapshot(int arcadeLevel) const;
    std::string SaveGame(int arcadeLevel) const;
    // Stores the save under "DATA_GAME_KLONDIKE".
    void SaveToPrefs(int arcadeLevel) const;

    // Restores a save; on a damaged value leaves the table untouched, returns
    // false and says why in `error`.
    bool LoadDataGame(std::string_view data, int* arcadeLevel, std::string* error = nullptr);
    // At scene start: an absent key is created empty and nothing is resumed; a
    // damaged value is logged, discarded and a new game dealt.
    // `levelCount` bounds a saved arcade level: one beyond the map is damaged.
    ResumeResult ResumeFromPrefs(int levelCount = std::numeric_limits<int>::max());

    GameState& State() { return m_State; }
    const GameState& State() const { return m_State; }
    const CardArray& CardValues() const { return m_CardValues; }

  private:
    RandomRange m_Range;
    CardArray m_CardValues{};
    GameState m_State;
};

}  // namespace solitaire
