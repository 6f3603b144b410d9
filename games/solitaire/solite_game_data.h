#pragma once
// Sizes of the Klondike table and the numbers that name its places. Layout
// values that depend on the screen live in TableLayout; the draw mode is passed
// to each draw instead of being kept process-wide.
#include <cstdint>

namespace solitaire {

struct SoliteGameData {
    static constexpr int NUMBER_CARD = 52;
    static constexpr int16_t NUMBER_COLLUM = 7;
    static constexpr int16_t DESTINATION = 4;
    static constexpr int TOTAL_COLLUM = 11;
    static constexpr int TOTALCARD_INCOLLUM = 28;
    static constexpr int NUMBER_CARDDRAW = 24;
    static constexpr int LIMIT_CARDDRAWSHOW = 3;
    static constexpr int CARDDRAW_PERCENT = 3;
    static constexpr int CARD_PERCENT = 3;
    static constexpr int DEPT = 60;
    static constexpr float TIME_MOVEDRAW = 0.1f;
    static constexpr int TIMERATE = 60;
};

// Column numbers: 0..6 tableau, 7..10 foundations, 11 the stock in undo
// records, 12 the column every stock or waste card carries.
inline constexpr int kFirstFoundation = SoliteGameData::NUMBER_COLLUM;
inline constexpr int kStockCollum = SoliteGameData::TOTAL_COLLUM;
inline constexpr int kWasteCollum = SoliteGameData::TOTAL_COLLUM + 1;
// Index of the record written when the waste is turned back into the stock.
inline constexpr int kRecycleIndex = 100;

enum class eMode { Klondike = 0, Spider = 1 };
enum class eModeDraw { OneCard = 0, ThreeCard = 1 };
enum class eScreen { Portrait = 0, Lanscape = 1 };
enum class eCardControl { Init = 0, Shuffer = 1 };

inline bool IsTableau(int collum) { return collum >= 0 && collum < kFirstFoundation; }
inline bool IsFoundation(int collum) {
    return collum >= kFirstFoundation && collum < SoliteGameData::TOTAL_COLLUM;
}

}  // namespace solitaire
