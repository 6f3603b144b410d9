#pragma once
// The back key over the menu panels (`OfflineMainMenuCanvas.Escape` and
// `Back`), as a pure step so every panel combination can be checked.

namespace ludo {

struct MenuPanels {
    bool quit = false;
    bool selectMode = false;
    bool classicInfo = false;
    bool quickInfo = false;
    bool computerMode = false;
    bool localMode = false;
    bool winner = false;
    friend bool operator==(const MenuPanels&, const MenuPanels&) = default;
};

struct BackKeyStep {
    // The panels after the key; the quit panel may pop in.
    MenuPanels panels;
    bool quitPanelOpened = false;
    // `QuitGame` runs (from the winner panel).
    bool runQuitGame = false;
};

// An open quit panel closes and nothing else happens. Otherwise the quit
// panel opens unless a menu layer is open, and the top-most layer closes:
// the mode panel when none of the other four is open, then the classic info,
// the quick info, the computer and the local panel; with none of these and
// the winner panel open, the game is quit and the winner panel hides.
BackKeyStep Escape(const MenuPanels& open);

}  // namespace ludo
