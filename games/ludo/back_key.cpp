/*
 * Works on a copy of the panel flags, so one key press closes at most one menu layer and the
 * caller's state stays as it was.
 */
#include "games/ludo/back_key.h"

namespace ludo {

BackKeyStep Escape(const MenuPanels& open) {
    BackKeyStep step;
    step.panels = open;
    MenuPanels& p = step.panels;
    if (p.quit) {
        p.quit = false;
        return step;
    }
    const bool innerLayer = p.classicInfo || p.quickInfo || p.computerMode || p.localMode;
    // The winner panel does not count as a layer here. With only that panel open, one press opens
    // the quit panel and also reaches the last branch, setting both step flags.
    if (!p.selectMode && !innerLayer) {
        p.quit = true;
        step.quitPanelOpened = true;
    }
    if (p.selectMode && !innerLayer) {
        p.selectMode = false;
    } else if (p.classicInfo) {
        p.classicInfo = false;
    } else if (p.quickInfo) {
        p.quickInfo = false;
    } else if (p.computerMode) {
        p.computerMode = false;
    } else if (p.localMode) {
        p.localMode = false;
    } else if (p.winner) {
        step.runQuitGame = true;
        p.winner = false;
    }
    return step;
}

}  // namespace ludo
