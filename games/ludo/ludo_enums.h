#pragma once
// The game's choices and roles, with the values the menus and scenes store.

namespace ludo {

enum class OfflineGamePlayWithLocalOrComputer {
    NOT_PLAYING = 0,
    WITH_LOCAL_PLAYER = 1,
    WITH_COMPUTER_PLAYER = 2,
};

// Nothing selects MASTER_MODE; every rule treats it like the classic mode.
enum class OfflineGamePlayMode {
    CLASSIC_MODE = 0,
    QUICK_MODE = 1,
    MASTER_MODE = 2,
};

enum class OfflineGamePlayTokenType {
    LOCATION_TYPE_TOKEN = 0,
    ROUND_TYPE_TOKEN = 1,
};

enum class OfflinePlayerMode {
    LOCAL_PLAYER = 0,
    COMPUTER_PLAYER = 1,
};

}  // namespace ludo
