// The saved-game readers: Klondike's saved game and colour lines' board.
#include <cstdint>
#include <string_view>

#include "games/lines/board_snapshot.h"
#include "games/solitaire/saved_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)solitaire::ReadSavedGame(text);
    if (auto board = lines::ParseBoardSnapshot(text)) (void)lines::BoardSnapshotText(*board);
    return 0;
}
