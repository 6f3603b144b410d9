#pragma once
// The effect and music names content may use. Nothing reads the tables in
// play; the game's callers use the names directly.
#include <string>
#include <vector>

namespace blocklight {

struct SoundNames {
    // The empty name, the notes G3 to G5 (without F5), then the popup sounds.
    static const std::vector<std::string>& allIds() {
        static const std::vector<std::string> ids = {"",   "G3", "A3", "B3", "C4", "D4", "E4", "F4", "G4",
                                                     "A4", "B4", "C5", "D5", "E5", "G5", "PopupOpen", "PopupClose"};
        return ids;
    }
};

struct MusicNames {
    static inline const std::string BGMusic = "BGMusic";
    static const std::vector<std::string>& allIds() {
        static const std::vector<std::string> ids = {"", BGMusic};
        return ids;
    }
};

}  // namespace blocklight
