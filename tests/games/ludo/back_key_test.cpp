/*
 * Checks what one press of the back key does to the menu's open panels. Escape() takes the panel
 * flags and returns the new flags, with two more that tell the caller whether the quit panel
 * opened and whether to quit the game. Nothing is shown or closed here, so the rules run without a
 * scene.
 */
#include <gtest/gtest.h>

#include "games/ludo/back_key.h"

namespace ludo {
namespace {

// Sets the named flags through member pointers and leaves the others closed.
MenuPanels Open(std::initializer_list<bool MenuPanels::*> panels) {
    MenuPanels p;
    for (auto member : panels) p.*member = true;
    return p;
}

TEST(BackKeyTest, EachPanelStateTakesItsOneStep) {
    using P = MenuPanels;
    struct Case {
        const char* name;
        MenuPanels before;
        MenuPanels after;
        bool quitOpened;
        bool quitGame;
    };
    // The cases with several open panels fix the order: quit goes before winner, and an info panel
    // before a seat panel.
    const Case cases[] = {
        {"main menu or play: the quit panel opens", {}, Open({&P::quit}), true, false},
        {"an open quit panel only closes", Open({&P::quit, &P::winner}), Open({&P::winner}), false,
         false},
        {"the mode panel closes", Open({&P::selectMode}), {}, false, false},
        {"the local panel closes, the mode panel stays", Open({&P::selectMode, &P::localMode}),
         Open({&P::selectMode}), false, false},
        {"the computer panel closes, the mode panel stays",
         Open({&P::selectMode, &P::computerMode}), Open({&P::selectMode}), false, false},
        {"the classic info closes first", Open({&P::selectMode, &P::classicInfo}),
         Open({&P::selectMode}), false, false},
        {"the quick info closes before a seat panel",
         Open({&P::selectMode, &P::quickInfo, &P::localMode}),
         Open({&P::selectMode, &P::localMode}), false, false},
        {"the winner panel quits the game", Open({&P::winner}), Open({&P::quit}), true, true},
    };
    for (const Case& c : cases) {
        // Names the failing case in the output.
        SCOPED_TRACE(c.name);
        const BackKeyStep step = Escape(c.before);
        EXPECT_EQ(step.panels, c.after);
        EXPECT_EQ(step.quitPanelOpened, c.quitOpened);
        EXPECT_EQ(step.runQuitGame, c.quitGame);
    }
}

TEST(BackKeyTest, TwoPressesOnTheLocalPanelLeaveTheMenuLayers) {
    MenuPanels p;
    p.selectMode = p.localMode = true;
    p = Escape(p).panels;
    EXPECT_TRUE(p.selectMode);
    p = Escape(p).panels;
    // The second press closes the mode panel and must not open the quit panel as well.
    EXPECT_EQ(p, MenuPanels{});
}

}  // namespace
}  // namespace ludo
