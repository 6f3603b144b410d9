// The game's scenes on the headless engine: the menu, the game scene, moves
// through the cells, the ball objects following the board, the undo, the
// hub's undo refill and the controller's lifetime.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/anim/install.h"
#include "engine/audio/install.h"
#include "engine/physics2d/install.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/install.h"
#include "engine/testing/harness.h"
#include "engine/tween/install.h"
#include "engine/ui/event_system.h"
#include "engine/ui/install.h"
#include "engine/ui/toggle.h"
#include "games/lines/board_snapshot.h"
#include "games/lines/install.h"
#include "games/lines/lines_ball_component.h"
#include "games/lines/lines_game.h"
#include "games/lines/lines_grid.h"
#include "games/lines/lines_grid_point.h"
#include "games/lines/menu_game_play_logic.h"
#include "games/lines/menu_logic.h"
#include "games/lines/power_buttons.h"
#include "games/lines/scene_helpers.h"
#include "games/lines/settings_controller.h"
#include "services/hooks/game_hooks.h"
#include "services/house_ads/owned_keys.h"

namespace lines {
namespace {

// Reads a content file from the source tree named by the build's PA_SOURCE_DIR. A path that cannot
// be opened gives an empty string and no error here, so a wrong name shows up later, where the
// scene is used.
std::string ReadContent(const std::string& path) {
    std::ifstream in(std::string(PA_SOURCE_DIR) + "/content/" + path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The harness is a member, so each test gets its own world, and the modules are installed into it
// before any scene text is registered. The helpers reach the game through the static instance
// handles, which are filled only while the matching scene or a kept object lives.
class LinesScene : public ::testing::Test {
  protected:
    LinesScene() {
        engine::World& w = h.world();
        engine::InstallUi(w);
        engine::InstallRender(w);
        engine::InstallPhysics2D(w);
        engine::InstallTween(w);
        engine::InstallAnim(w);
        engine::InstallAudio(w);
        Install();
        for (const char* name : {"menu", "linegameplay"})
            h.AddScene(name, ReadContent(std::string("scenes/") + name + ".json"));
        // A scene with one plain object, for leaving the game without entering the menu.
        h.AddScene("Other", R"({"objects": [{"id": 1, "name": "Empty"}]})");
    }

    // Every key the run wrote is one the house-ad catalogue may not name.
    void TearDown() override {
        // EXPECT rather than ASSERT, so one run lists every unregistered key instead of stopping
        // at the first.
        for (const auto& [key, value] : engine::Prefs::Store().Entries())
            EXPECT_TRUE(services::IsSystemOwnedKey(key)) << "unregistered preference key " << key;
    }

    // The caller passes the menu method to run, such as &MenuLogic::NewGame, so the game is
    // entered the way a player enters it. The menu gets one step before the choice, and the scene
    // change gets three before the checks. A failed ASSERT here returns from this helper only; the
    // calling test goes on.
    void OpenGameFromMenu(void (MenuLogic::*choice)()) {
        ASSERT_TRUE(h.LoadScene("menu"));
        h.Step();
        ASSERT_NE(MenuLogic::instance.Get(), nullptr);
        (MenuLogic::instance.Get()->*choice)();
        h.Step(3);
        ASSERT_EQ(h.world().activeScene().name, "linegameplay");
        ASSERT_NE(LinesGame::instance.Get(), nullptr);
        ASSERT_NE(LinesGame::instance->Model(), nullptr);
    }

    // Dereferences the handle unchecked, so it may be called only while the game scene is loaded.
    LinesGrid& Grid() { return *LinesGrid::instance.Get(); }

    // Every ball of the rules has one object of its colour in its cell, and
    // no object stands in two cells or in an empty one.
    void ExpectObjectsFollowTheBoard() {
        // Compares two records of the same board: the model's cells and the scene's ball objects.
        // It needs a settled board, so tests step past the animations before calling it.
        const LinesCells& cells = Grid().Model()->Points();
        std::set<const LinesBall*> seen;
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 9; ++y) {
                LinesGridPoint* point = Grid().Point(x, y);
                ASSERT_NE(point, nullptr);
                const LinesBall* ball = point->Ball();
                const auto& data = cells.At(x, y);
                // Must be an ASSERT: past this line a ball object implies that the optional holds
                // a value, and data->type below relies on that.
                ASSERT_EQ(ball != nullptr, data.has_value()) << x << "," << y;
                if (!ball) continue;
                // insert() reports false for a pointer already in the set, which is how an object
                // standing in a second cell is caught.
                EXPECT_TRUE(seen.insert(ball).second) << "one ball in two cells";
                EXPECT_EQ(ball->BallType(), data->type);
                EXPECT_EQ(ball->State(), data->state);
                EXPECT_EQ(ball->Parent(), point);
            }
    }

    // A resting ball and an empty cell it can reach.
    bool FindMove(GridPos& from, GridPos& to) {
        // Tries each grown ball against each empty cell and takes the first pair for which
        // CalcTrace finds a path. Previews are passed over as sources. The target has to be empty,
        // so it can't equal the source. When nothing fits, from and to stay as they were.
        const auto& model = *Grid().Model();
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 9; ++y) {
                const auto& b = model.Points().At(x, y);
                if (!b || b->IsPreview()) continue;
                for (int tx = 0; tx < 9; ++tx)
                    for (int ty = 0; ty < 9; ++ty)
                        if (!model.Points().At(tx, ty) && model.CalcTrace({x, y}, {tx, ty})) {
                            from = {x, y};
                            to = {tx, ty};
                            return true;
                        }
            }
        return false;
    }

    // Plays one whole move by calling the grid directly, with no camera or touch involved: the
    // first click selects the ball, the second names the target. On return the move clip is over,
    // but destroy and grow animations may still run, hence the h.Step(30) in the callers.
    void MakeMove() {
        GridPos from{}, to{};
        ASSERT_TRUE(FindMove(from, to));
        Grid().OnClickPoint(Grid().Point(from[0], from[1]));
        Grid().OnClickPoint(Grid().Point(to[0], to[1]));
        ASSERT_TRUE(Grid().Model()->MoveInFlight());
        // The cap of 120 steps turns a clip that never ends into a failed ASSERT below instead of
        // an endless loop.
        for (int i = 0; i < 120 && Grid().Model()->MoveInFlight(); ++i) h.Step();
        ASSERT_FALSE(Grid().Model()->MoveInFlight()) << "the move clip never ended";
    }

    // Projects the cell's world position through the main camera, so a tap there takes the same
    // route as a finger. Without a camera it returns a negative point.
    engine::Vector2 CellOnScreen(GridPos cell) {
        engine::Camera* cam = engine::Camera::main();
        if (!cam) return {-1, -1};
        const engine::Vector3 s =
            cam->WorldToScreenPoint(Grid().Point(cell[0], cell[1])->transform()->position());
        return {s.x, s.y};
    }

    // Press and release get a step each, so the engine sees them in separate frames. Two frames
    // have therefore passed by the time a test looks at the result.
    void TapAt(engine::Vector2 s) {
        h.TouchDown(0, s.x, s.y);
        h.Step();
        h.TouchUp(0, s.x, s.y);
        h.Step();
    }

    void TapCell(GridPos cell) { TapAt(CellOnScreen(cell)); }

    engine::testing::Harness h;
};

TEST_F(LinesScene, MenuHidesContinueWithoutASavedGame) {
    ASSERT_TRUE(h.LoadScene("menu"));
    ASSERT_NE(MenuLogic::instance.Get(), nullptr);
    engine::GameObject* button = MenuLogic::instance->buttonContinue->gameObject();
    // Hidden from the load on, not only once the menu has started.
    EXPECT_FALSE(button->activeInHierarchy());
    h.Step();
    EXPECT_FALSE(button->activeInHierarchy());
}

TEST_F(LinesScene, NewGameBuildsTheBoardAndSavesIt) {
    OpenGameFromMenu(&MenuLogic::NewGame);
    EXPECT_EQ(Grid().Model()->SizeX(), 9);
    EXPECT_EQ(Grid().Model()->BallColorsNumber(), 7);
    // 9 x 9 gives 81 cells, so 78 free ones mean that the new game has put three balls on the
    // board.
    EXPECT_EQ(Grid().Model()->FreeCellCount(), 78);
    ExpectObjectsFollowTheBoard();
    EXPECT_TRUE(engine::Prefs::HasKey("lastSave"));
    // Only the opening position has been saved. The undo slot is filled when a later save pushes
    // the previous one out, so it must not exist before the first move.
    EXPECT_FALSE(engine::Prefs::HasKey("undoSave"));
    EXPECT_TRUE(h.Logged("BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB"));
    // The settings object came along from the menu.
    ASSERT_NE(SettingsController::instance.Get(), nullptr);
    EXPECT_TRUE(SettingsController::instance->gameObject()->kept());
}

TEST_F(LinesScene, MovesPlayTheClipAndTheObjectsFollow) {
    OpenGameFromMenu(&MenuLogic::NewGame);
    for (int turn = 0; turn < 6; ++turn) {
        MakeMove();
        h.Step(30);  // destroy animations and grown previews settle
        ExpectObjectsFollowTheBoard();
        // On a full board FindMove has no empty target and MakeMove would fail its ASSERT, so the
        // loop ends early.
        if (Grid().Model()->FreeCellCount() == 0) break;
    }
    // Each move saves the board, which shifts the save before it into the undo slot.
    EXPECT_TRUE(engine::Prefs::HasKey("undoSave"));
}

TEST_F(LinesScene, TapsThroughTheCameraReachTheCells) {
    OpenGameFromMenu(&MenuLogic::NewGame);
    GridPos from{}, to{};
    ASSERT_TRUE(FindMove(from, to));
    TapCell(from);
    ASSERT_TRUE(Grid().Model()->SelectedPoint().has_value());
    EXPECT_EQ(*Grid().Model()->SelectedPoint(), from);
    TapCell(to);
    // TapCell has already run two frames, so either the clip is still playing or it has ended and
    // left the source cell empty. Both prove that the tap was taken.
    EXPECT_TRUE(Grid().Model()->MoveInFlight() || !Grid().Model()->Points().At(from));
}

TEST_F(LinesScene, APressOnAnOpenPopupReachesNoCellBeneath) {
    OpenGameFromMenu(&MenuLogic::NewGame);
    HelpPopup* help = nullptr;
    // Keeps the first HelpPopup met, whatever objects the walk visits after it.
    h.world().ForEachObject(
        [&](engine::GameObject* o) {
            if (!help) help = o->GetComponent<HelpPopup>();
            return true;
        },
        true);
    ASSERT_NE(help, nullptr);
    help->Show();
    // Gives the panel time to open, because the search below raycasts against it where it stands
    // now.
    h.Step(60);
    engine::EventSystem* events = engine::EventSystem::current();
    ASSERT_NE(events, nullptr);
    // A move whose target cell lies under the open help panel.
    const auto& model = *Grid().Model();
    GridPos from{}, to{};
    bool found = false;
    // Both ends are chosen by what the event system hits at their screen points: the source must
    // have no UI above it, so the first tap can select it, and the target must have some. Every
    // loop tests found, which leaves all four at once.
    for (int x = 0; x < 9 && !found; ++x)
        for (int y = 0; y < 9 && !found; ++y) {
            const auto& b = model.Points().At(x, y);
            if (!b || b->IsPreview() || !events->RaycastAll(CellOnScreen({x, y})).empty()) continue;
            for (int tx = 0; tx < 9 && !found; ++tx)
                for (int ty = 0; ty < 9 && !found; ++ty)
                    if (!model.Points().At(tx, ty) && model.CalcTrace({x, y}, {tx, ty}) &&
                        !events->RaycastAll(CellOnScreen({tx, ty})).empty()) {
                        from = {x, y};
                        to = {tx, ty};
                        found = true;
                    }
        }
    ASSERT_TRUE(found);
    TapCell(from);
    ASSERT_TRUE(Grid().Model()->SelectedPoint().has_value());
    TapCell(to);  // lands on the panel
    // The panel took the press, so the selected ball has neither started to move nor left its
    // cell.
    EXPECT_FALSE(Grid().Model()->MoveInFlight());
    EXPECT_TRUE(Grid().Model()->Points().At(from).has_value());
    help->Hide();
    h.Step(60);
    // One tap is enough here: the ball selected before the blocked press is still selected.
    TapCell(to);  // the panel is gone: the cell takes it
    EXPECT_TRUE(Grid().Model()->MoveInFlight() || !Grid().Model()->Points().At(from));
}

TEST_F(LinesScene, UndoRestoresTheBoardAndCountsDown) {
    OpenGameFromMenu(&MenuLogic::NewGame);
    const auto before = Grid().Model()->SaveGridState();
    MakeMove();
    h.Step(30);
    UndoButton* undo = LinesGame::instance->undoButton.Get();
    ASSERT_NE(undo, nullptr);
    undo->OnClick();
    // UndoActive() turns true when the undo clip has ended, not when it starts, so this loop waits
    // for the end of the undo. The next test relies on the same meaning.
    for (int i = 0; i < 120 && !LinesGame::instance->Model()->UndoActive(); ++i) h.Step();
    EXPECT_TRUE(LinesGame::instance->Model()->UndoActive());
    EXPECT_EQ(Grid().Model()->SaveGridState(), before);
    EXPECT_EQ(undo->Counter(), 4);
    ASSERT_NE(undo->counerMesh.Get(), nullptr);
    // The label is checked apart from the counter, since it is a separate text object that has to
    // be kept in step.
    EXPECT_EQ(undo->counerMesh->text(), "4");
    ExpectObjectsFollowTheBoard();
    EXPECT_TRUE(Grid().AllowNewAction());
}

TEST_F(LinesScene, NoMoveIsTakenUntilTheUndoClipHasEnded) {
    OpenGameFromMenu(&MenuLogic::NewGame);
    const auto before = Grid().Model()->SaveGridState();
    MakeMove();
    h.Step(30);
    LinesGame::instance->undoButton->OnClick();
    // Half-way through the clip the board is restored, but the undo runs on.
    for (int i = 0; i < 120 && !(Grid().Model()->SaveGridState() == before); ++i) h.Step();
    ASSERT_EQ(Grid().Model()->SaveGridState(), before);
    ASSERT_FALSE(LinesGame::instance->Model()->UndoActive());
    EXPECT_FALSE(Grid().AllowNewAction());
    GridPos from{}, to{};
    ASSERT_TRUE(FindMove(from, to));
    // These clicks would start a move on a resting board, as in MakeMove. FindMove has just shown
    // that the move exists, so a refusal can only come from the running undo.
    Grid().OnClickPoint(Grid().Point(from[0], from[1]));
    Grid().OnClickPoint(Grid().Point(to[0], to[1]));
    EXPECT_FALSE(Grid().Model()->MoveInFlight());
    for (int i = 0; i < 120 && !LinesGame::instance->Model()->UndoActive(); ++i) h.Step();
    ASSERT_TRUE(LinesGame::instance->Model()->UndoActive());
    EXPECT_TRUE(Grid().AllowNewAction());
    // The save written at the undo's end holds the restored board, every ball.
    EXPECT_EQ(Grid().Model()->SaveGridState(), before);
    const auto saved = ParseBoardSnapshot(*SettingsController::instance->Store().GetLastSave());
    ASSERT_TRUE(saved);
    // Only the cells are compared. The stored text carries the score and the undo counter as well.
    EXPECT_EQ(saved->pointsState, before.pointsState);
    EXPECT_EQ(saved->pointsType, before.pointsType);
    ExpectObjectsFollowTheBoard();
}

TEST_F(LinesScene, EachSettingsChoiceKeepsExactlyOneOptionOn) {
    OpenGameFromMenu(&MenuLogic::NewGame);
    MenuGamePlayLogic* menu = LinesGame::instance->menu.Get();
    ASSERT_NE(menu, nullptr);
    menu->Show();
    h.Step(3);
    // The table and ball groups follow the same rule, so one body checks both. on() writes a digit
    // per toggle in list order: "010" means that only the second is on.
    for (auto* toggles : {&menu->tableToggles, &menu->ballToggles}) {
        ASSERT_EQ(toggles->size(), 3u);
        auto on = [&] {
            std::string bits;
            for (auto& t : *toggles) bits += t->isOn() ? '1' : '0';
            return bits;
        };
        EXPECT_EQ(on(), "100");
        // A tap on the second option, as a click does.
        engine::Toggle* second = (*toggles)[1].Get();
        // The first flip turns the second option on, and the first option must go off by itself:
        // "100" becomes "010". The second flip asks for off and must be refused, otherwise the
        // group would read "000".
        second->set_isOn(!second->isOn());
        EXPECT_EQ(on(), "010");
        // A tap on the checked option leaves it checked.
        second->set_isOn(!second->isOn());
        EXPECT_EQ(on(), "010");
    }
    // The taps also changed the settings store: the second table is "checker" and the second ball
    // set is "slick".
    EXPECT_EQ(SettingsController::instance->Store().Table(), "checker");
    EXPECT_EQ(SettingsController::instance->Store().Balls(), "slick");
}

TEST_F(LinesScene, HubRefillSetsTheUndoCounterToFive) {
    OpenGameFromMenu(&MenuLogic::NewGame);
    UndoButton* undo = LinesGame::instance->undoButton.Get();
    // Spend an undo first, so that the refill shows.
    MakeMove();
    h.Step(30);
    undo->OnClick();
    for (int i = 0; i < 120 && !LinesGame::instance->Model()->UndoActive(); ++i) h.Step();
    ASSERT_EQ(LinesGame::instance->Model()->UndoCounter(), 4);
    services::LinesUndoHook* hook = services::GameHooks::lines().Registered();
    // The cast makes both sides pointers to the hook base, so the comparison asks whether the live
    // controller itself is the registered hook.
    ASSERT_EQ(hook, static_cast<services::LinesUndoHook*>(LinesGame::instance.Get()));
    hook->AddUndoForVideo();
    // The label is read only after a frame has passed since the refill.
    h.Step();
    EXPECT_EQ(LinesGame::instance->Model()->UndoCounter(), 5);
    EXPECT_EQ(undo->counerMesh->text(), "5");
}

TEST_F(LinesScene, ContinueFindsTheSavedGameAfterLeaving) {
    OpenGameFromMenu(&MenuLogic::NewGame);
    MakeMove();
    h.Step(30);
    // Taken before leaving, while the game objects still exist. The continued game has to match
    // both values although its scene is built anew.
    const auto board = Grid().Model()->SaveGridState();
    const int64_t score = LinesGame::instance->Score();
    LinesGame::instance->BackToMenu();
    h.Step(3);
    ASSERT_EQ(h.world().activeScene().name, "menu");
    // The kept settings object met the menu's second copy, which went.
    EXPECT_FALSE(SettingsController::instance->IsFirstOpen());
    h.Step();
    ASSERT_NE(MenuLogic::instance->buttonContinue.Get(), nullptr);
    EXPECT_TRUE(MenuLogic::instance->buttonContinue->gameObject()->activeSelf());
    MenuLogic::instance->Continue();
    h.Step(3);
    ASSERT_EQ(h.world().activeScene().name, "linegameplay");
    EXPECT_EQ(Grid().Model()->SaveGridState(), board);
    EXPECT_EQ(LinesGame::instance->Score(), score);
    ExpectObjectsFollowTheBoard();
}

TEST_F(LinesScene, GameSceneWithoutTheMenuSetsUpNothing) {
    ASSERT_TRUE(h.LoadScene("linegameplay"));
    h.Step(3);
    // The settings object comes from the menu scene. Without it the controller object exists but
    // has no model, and the grid has made no points.
    EXPECT_EQ(SettingsController::instance.Get(), nullptr);
    EXPECT_EQ(LinesGame::instance->Model(), nullptr);
    EXPECT_EQ(Grid().Point(0, 0), nullptr);
    EXPECT_FALSE(h.Logged("BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB"));
}

TEST_F(LinesScene, LeavingTheGameClearsTheControllerAndTheHubHook) {
    OpenGameFromMenu(&MenuLogic::NewGame);
    h.world().LoadScene("Other");
    h.Step(2);
    EXPECT_EQ(LinesGame::instance.Get(), nullptr);
    EXPECT_EQ(LinesGrid::instance.Get(), nullptr);
    // The hook has to go with the controller, or the hub would keep a pointer to a destroyed
    // object.
    EXPECT_EQ(services::GameHooks::lines().Registered(), nullptr);
}

TEST_F(LinesScene, SecondMenuKeepsTheFirstSettings) {
    ASSERT_TRUE(h.LoadScene("menu"));
    h.Step();
    SettingsController* first = SettingsController::instance.Get();
    ASSERT_TRUE(h.LoadScene("menu"));
    h.Step(2);
    EXPECT_EQ(SettingsController::instance.Get(), first);
    EXPECT_TRUE(h.Logged("One SettingsController Destroyed"));
    // The pointer check above shows that the first controller survived. This count shows that the
    // second menu's object is gone too, and not merely ignored.
    int copies = 0;
    h.world().ForEachObject(
        [&](engine::GameObject* o) {
            copies += o->name() == "SettingsController" ? 1 : 0;
            return true;
        },
        true);
    EXPECT_EQ(copies, 1);
}

}  // namespace
}  // namespace lines
