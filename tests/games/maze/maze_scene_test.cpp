// The game scene as a player meets it: the level built from its map, the
// ball on its start tile, slides that paint, the win and the next level,
// every shipped level played to the win by swipes, and the fallbacks of
// missing content.
#include <nlohmann/json.hpp>

#include "engine/core/transform.h"
#include "games/maze/data_manager.h"
#include "games/maze/game_config.h"
#include "games/maze/grid_builder.h"
#include "games/maze/grid_manager.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/sprite_mask.h"
#include "games/maze/ball_views.h"
#include "games/maze/screens.h"
#include "games/maze/theme_materials.h"
#include "tests/games/maze/maze_scene_fixture.h"
#include "tests/games/maze/slide_solver.h"

namespace maze {
namespace {

using toolkit::EDirection;

// The scene with the data manager's fields replaced.
std::string SceneWithData(const nlohmann::json& fields) {
    // The scene is parsed anew at each call, so a test differs from the game just in the fields it
    // names. The loops take references because the writes must land in this copy. A field goes
    // into every component of the object, whatever its type, and one the scene lacks is added.
    nlohmann::json scene = nlohmann::json::parse(ReadContent("scenes/_GameScene.json"));
    for (auto& o : scene["objects"])
        if (o["name"] == "_DataManager")
            for (auto& c : o["components"])
                for (auto it = fields.begin(); it != fields.end(); ++it) c["fields"][it.key()] = it.value();
    return scene.dump();
}

// Plays a loaded level through touches and reads the result off the live grid. PlayToTheWin turns
// the grid into a FieldModel, lets the solver pick the swipes and sends them one by one through
// Swipe, so the model and the game must agree on where a slide stops. The helpers use the
// singletons without checking them: a level has to be open first.
class MazePlay : public MazeScene {
  protected:
    // Looked up at each call, so no test keeps a controller across a scene load that replaces the
    // player.
    TavrelPlayerController& Controller() { return *Player::GetInstance()->controller; }

    // A real swipe: press mid-screen, drag 300 px, release.
    void Swipe(EDirection d) {
        // Up is a growing y: the drag from (270, 480) ends at (270, 780). Left is the default case
        // and ends at x = 270 - 300 = -30.
        float x = 270, y = 480, dx = 0, dy = 0;
        switch (d) {
            case EDirection::Up: dy = 300; break;
            case EDirection::Down: dy = -300; break;
            case EDirection::Right: dx = 300; break;
            default: dx = -300; break;
        }
        // Press, drag and release fall on frames of their own, so the input code meets them as
        // separate phases. Two more frames pass after the release before the ball is asked whether
        // it moves.
        h.TouchDown(0, x, y);
        h.Step();
        h.TouchMove(0, x + dx, y + dy);
        h.Step();
        h.TouchUp(0, x + dx, y + dy);
        h.Step(2);
        // The next swipe must start from a resting ball. The cap of 120 frames lets the test go on
        // to its checks, instead of hanging, when the ball does not stop.
        for (int i = 0; i < 120 && Controller().IsMoving(); ++i) h.Step();
    }

    // Reads the tiles in the scene, not the map file, so it serves mapped and generated levels
    // alike. Positions without a tile are left out of the layout.
    FieldModel ModelOfGrid() {
        TavrilGrid* grid = TavrilGrid::GetInstance();
        FieldLayout layout;
        layout.fieldSizeX = grid->fieldSizeX;
        layout.fieldSizeY = grid->fieldSizeY;
        for (int x = 0; x < grid->fieldSizeX; ++x)
            for (int y = 0; y < grid->fieldSizeY; ++y)
                if (Tile* t = grid->TileAt(x, y)) layout.tiles.push_back({x, y, t->IsFree(), t->SpawnWithGem()});
        return FieldModel(layout);
    }

    // Each painted tile adds 1 to the count; empty entries in allTiles add nothing.
    int Painted() {
        int n = 0;
        for (auto& t : TavrilGrid::GetInstance()->allTiles) n += t && t->IsPainted;
        return n;
    }

    // Plays the loaded level to its win with the solver's swipes.
    void PlayToTheWin() {
        // A failed ASSERT returns from this helper alone, so the lines after the call in the test
        // still run.
        auto run = SolveField(ModelOfGrid());
        ASSERT_TRUE(run) << "unsolvable level";
        for (EDirection d : *&run->swipes) {
            // Checked before each swipe because moves do nothing once the game has ended: a win
            // that came too early would otherwise pass unnoticed here.
            ASSERT_FALSE(WorldManager::GetInstance()->IsGameEnded());
            Swipe(d);
        }
        h.Step(2);
        EXPECT_TRUE(WorldManager::GetInstance()->IsGameWin);
    }
};

// The size and the name together show that the map was read: a generated level is 20 by 15 and its
// grid's name begins with "Grid generated".
TEST_F(MazePlay, TheFirstLevelIsBuiltFromItsMapWithTheBallOnItsStart) {
    OpenLevel();
    TavrilGrid* grid = TavrilGrid::GetInstance();
    EXPECT_EQ(grid->fieldSizeX, 7);
    EXPECT_EQ(grid->fieldSizeY, 7);
    EXPECT_EQ(grid->gameObject()->name(), "Grid first01");
    Tile* start = Player::GetInstance()->CurrentTile();
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->IsFirstTile);
    EXPECT_EQ(start->X(), 1);
    EXPECT_EQ(start->Y(), 1);
    EXPECT_TRUE(start->IsPainted);  // forced at placement
    EXPECT_EQ(Painted(), 1);
    EXPECT_EQ(Any("LevelLabel")->GetComponent<engine::Text>()->text(), "Level 1");
    EXPECT_TRUE(Any("Tutorial")->activeInHierarchy());
}

TEST_F(MazePlay, ASlidePaintsItsSpanAndAWallAheadMovesNothing) {
    OpenLevel();
    int events = 0;
    // Counts the slides that really start, which tells a refused move apart from a swipe that was
    // made.
    Controller().onPlayerMovementStartedEvent.AddListener([&](Tile*, Tile*, EDirection) { ++events; });
    Swipe(EDirection::Left);  // a wall next to the ball
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(Any("Tutorial")->activeInHierarchy());  // the first move request hides it
    Swipe(EDirection::Up);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(Player::GetInstance()->CurrentTile()->Y(), 5);
    // The slide runs from y = 1 to y = 5. The start tile, painted at placement, and the four tiles
    // after it make 5.
    EXPECT_EQ(Painted(), 5);
    engine::Vector3 ball = Player::GetInstance()->transform()->position();
    engine::Vector3 tile = Player::GetInstance()->CurrentTile()->transform()->position();
    EXPECT_NEAR((ball - tile).magnitude(), 0, 1e-4f);
}

TEST_F(MazePlay, PaintingTheLastTileWinsOnceAndTheTapLoadsTheNextLevel) {
    OpenLevel();
    PlayToTheWin();
    // The stored level counts from 0, so after the first win it is 1, while the label of that
    // level also says 1.
    EXPECT_EQ(PlayerAccount::GetInstance()->CurrentLevel->Value(), 1);
    // Cleared so that the message looked for below can come from the second WinGame alone.
    h.ClearLogs();
    WorldManager::GetInstance()->WinGame();  // a late reward
    EXPECT_TRUE(h.Logged("WTF!!!"));
    EXPECT_EQ(PlayerAccount::GetInstance()->CurrentLevel->Value(), 1);
    // After a win, moves do nothing (the victory screen takes the touches).
    Tile* at = Player::GetInstance()->CurrentTile();
    Controller().MoveDirection(EDirection::Down);
    // Thirty frames give a wrongly accepted move time to show before the tile is compared.
    h.Step(30);
    EXPECT_EQ(Player::GetInstance()->CurrentTile(), at);

    UVictory* victory = Any("Victory")->GetComponent<UVictory>();
    // The restart button comes up some time after the win, so the clock is run on before it is
    // checked.
    h.StepSeconds(3);
    EXPECT_TRUE(Any("RestartRoot")->activeInHierarchy());
    EXPECT_EQ(Any("VictoryText")->GetComponent<engine::Text>()->text(), "Level 1 completed!");
    victory->NextLevel();
    h.Step(3);
    EXPECT_EQ(h.world().activeScene().name, "_GameScene");
    // NumHuman is the stored level plus one: the win stored 1, so the reloaded scene plays level
    // 2.
    EXPECT_EQ(WorldManager::GetInstance()->LevelInfo().NumHuman, 2);
    EXPECT_EQ(Any("LevelLabel")->GetComponent<engine::Text>()->text(), "Level 2");
    // The kept objects came through the reload once each.
    int data = 0;
    // Returning true keeps the walk going through the whole world, and the last argument includes
    // inactive objects, so a hidden duplicate would be counted too.
    h.world().ForEachObject([&](engine::GameObject* o) { data += o->name() == "_DataManager"; return true; }, true);
    EXPECT_EQ(data, 1);
}

// The win is called from outside with just the start tile painted. One frame later the painted
// count must equal the free tiles of the model, as if the field had been played out.
TEST_F(MazePlay, AWinWithoutPaintingPaintsTheRestOfTheField) {
    OpenLevel();
    WorldManager::GetInstance()->WinGame();
    h.Step();
    EXPECT_EQ(Painted(), ModelOfGrid().FreeCount());
    EXPECT_EQ(PlayerAccount::GetInstance()->CurrentLevel->Value(), 1);
}

TEST_F(MazePlay, TheVictoryTapDoesNothingOnTheFrameOfTheWin) {
    OpenLevel();
    WorldManager::GetInstance()->WinGame();
    UVictory* victory = Any("Victory")->GetComponent<UVictory>();
    EXPECT_FALSE(victory->RestartEnabled());
    // Called in the same frame as the win, so it must be ignored. The account has already moved
    // on, so a reload would show level 2; NumHuman staying 1 proves that none took place.
    victory->NextLevel();
    h.Step(2);
    EXPECT_EQ(WorldManager::GetInstance()->LevelInfo().NumHuman, 1);
    EXPECT_TRUE(victory->RestartEnabled());
}

// Loads the levels one after another in one world, so it also covers what carries over from one
// level to the next. OpenLevel is not used; the clock is moved past the tile delay once, before
// the loop.
TEST_F(MazePlay, EveryShippedLevelIsPlayedToTheWinBySwipes) {
    h.StepSeconds(0.35f);
    for (int index = 0; index < 20; ++index) {
        SCOPED_TRACE(index);
        // The preference serves the first load, where the account may not exist yet. An account
        // that is already alive holds its own value and has to be told directly.
        engine::Prefs::SetInt("CurrentLevel", index);
        if (PlayerAccount::HasInstance()) PlayerAccount::GetInstance()->CurrentLevel->SetValue(index);
        ASSERT_TRUE(h.LoadScene("_GameScene"));
        h.Step(3);
        EXPECT_EQ(WorldManager::GetInstance()->LevelInfo().NumHuman, index + 1);
        // A generated level can be won as well, so the win alone would not reveal a shipped map
        // that failed to load. The grid's name does.
        EXPECT_FALSE(TavrilGrid::GetInstance()->gameObject()->name().rfind("Grid generated", 0) == 0);
        PlayToTheWin();
        EXPECT_EQ(PlayerAccount::GetInstance()->CurrentLevel->Value(), index + 1);
    }
}

// Each row holds what a theme must show: the number of its painted materials, its kind of ball,
// whether the walls change colour after the win, and whether lights and masks come on. A false is
// checked as strictly as a true, so parts of one theme may not linger into the next.
TEST_F(MazePlay, EveryThemePlaysALevelToTheWinWithItsOwnBallTilesAndEffects) {
    struct Case {
        const char* id;
        size_t paintedMaterials;
        bool discoBall, worm, wallFade, lights;
    } cases[] = {{"classic", 1, false, false, true, false},
                 {"candy", 3, false, false, false, false},
                 {"disco", 4, true, false, true, true},
                 {"worm", 1, false, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        engine::Prefs::SetString("StoredThemeId", c.id);
        engine::Prefs::SetInt("CurrentLevel", 0);
        if (PlayerAccount::HasInstance()) {
            PlayerAccount::GetInstance()->StoredThemeId->SetValue(c.id);
            PlayerAccount::GetInstance()->CurrentLevel->SetValue(0);
        }
        // The errors searched for at the end of the round must belong to this theme, not to the
        // one before.
        h.ClearLogs();
        OpenLevel();
        ASSERT_EQ(DataManager::GetInstance()->CurrentTheme()->id, c.id);
        ThemeMaterials* materials = ThemeMaterials::GetInstance();
        ASSERT_NE(materials, nullptr);
        EXPECT_EQ(materials->paintedTileMaterials.size(), c.paintedMaterials);
        engine::GameObject* ball = Player::GetInstance()->gameObject();
        EXPECT_EQ(ball->GetComponent<DiscoBallView>() != nullptr, c.discoBall);
        EXPECT_EQ(WormPlayerView::HasInstance(), c.worm);
        // Taken before the first swipe, because the colour is compared again 1.5 seconds after the
        // win.
        engine::Color wallBefore = materials->BlockTileMaterialLight->GetColor("_Color");
        PlayToTheWin();
        if (c.discoBall) {
            // The squash goes through the shared property block, not into the material.
            auto* squash = Any("Model")->GetComponent<SquashAndStretch>();
            ASSERT_NE(squash, nullptr);
            engine::MaterialPropertyBlock block;
            squash->MeshRenderer->GetPropertyBlock(block);
            EXPECT_FLOAT_EQ(block.GetFloat("_Radius"), 0.5f);
            EXPECT_TRUE(block.HasFloat("_Squash"));
            EXPECT_FALSE(squash->MeshRenderer->sharedMaterial->HasProperty("_Squash"));
        }
        h.StepSeconds(1.5f);
        engine::Color wallAfter = materials->BlockTileMaterialLight->GetColor("_Color");
        // A change in one channel is enough to count as a fade; themes without one must keep all
        // three channels exactly equal.
        EXPECT_EQ(wallAfter.r != wallBefore.r || wallAfter.g != wallBefore.g || wallAfter.b != wallBefore.b, c.wallFade);
        engine::GameObject* lights = Any("DiscoLights");
        // Lights that are absent and lights that are switched off both count as none.
        EXPECT_EQ(lights != nullptr && lights->activeInHierarchy(), c.lights);
        // The disco tiles switch their masks on at the level end.
        int masks = 0;
        h.world().ForEachObject([&](engine::GameObject* o) {
            auto* mask = o->GetComponent<engine::SpriteMask>();
            masks += mask && mask->enabled() && o->activeInHierarchy();
            return true;
        }, false);
        EXPECT_EQ(masks > 0, c.lights);
        // Warnings are let through; an error or an exception logged while the theme loads, plays
        // or ends fails the round.
        for (const auto& r : h.logs())
            EXPECT_TRUE(r.level != engine::LogLevel::Error && r.level != engine::LogLevel::Exception) << r.message;
    }
}

TEST_F(MazePlay, TheWormStretchesAlongItsMoveAndItsTileWavesShowWhereItRests) {
    engine::Prefs::SetString("StoredThemeId", "worm");
    OpenLevel();
    ASSERT_TRUE(WormPlayerView::HasInstance());
    auto* body = Any("Body")->GetComponent<engine::SkinnedMeshRenderer>();
    ASSERT_NE(body, nullptr);
    FieldModel model = ModelOfGrid();
    auto run = SolveField(model);
    ASSERT_TRUE(run);
    // The solver drops slides that leave the ball in place, so its first swipe is sure to move the
    // worm.
    Swipe(run->swipes.front());
    h.StepSeconds(1);
    // The blend weight is 100 at rest and falls as the move gets longer, so a full 100 means that
    // the stretch has been undone.
    EXPECT_FLOAT_EQ(body->GetBlendShapeWeight(0), 100);  // back to rest after the move
    Tile* at = Player::GetInstance()->CurrentTile();
    int wavesOn = 0;
    // The walk includes inactive objects and then keeps the waves that are switched on themselves.
    // Each must sit directly under the tile the ball rests on, and the count below rules out both
    // none and several.
    h.world().ForEachObject([&](engine::GameObject* o) {
        if (o->name() == "Wave" && o->activeSelf()) {
            ++wavesOn;
            EXPECT_EQ(o->transform()->parent()->GetComponent<Tile>(), at);
        }
        return true;
    }, true);
    EXPECT_EQ(wavesOn, 1);
}

TEST_F(MazePlay, WithoutLevelMapsTheGeneratorBuildsAPlayableLevel) {
    // Registered under the name the fixture has already used, so OpenLevel loads this scene in
    // place of the shipped one. Both lists are emptied, which leaves no map to choose.
    h.AddScene("_GameScene", SceneWithData({{"firstLevels", nlohmann::json::array()}, {"loopLevels", nlohmann::json::array()}}));
    OpenLevel();
    TavrilGrid* grid = TavrilGrid::GetInstance();
    EXPECT_EQ(grid->gameObject()->name().rfind("Grid generated ", 0), 0u);
    EXPECT_EQ(grid->fieldSizeX, 20);
    EXPECT_EQ(grid->fieldSizeY, 15);
    PlayToTheWin();
}

TEST_F(MazePlay, AMissingOrDamagedMapFallsBackToTheGenerator) {
    h.AddScene("_GameScene", SceneWithData({{"firstLevels", {"maze/levels/no_such_level.tmx"}}}));
    OpenLevel();
    EXPECT_EQ(TavrilGrid::GetInstance()->gameObject()->name().rfind("Grid generated ", 0), 0u);
    EXPECT_EQ(TavrilGrid::GetInstance()->fieldSizeX, 20);

    GridBuilder* builder = TavrilGrid::GetInstance()->GetComponent<GridBuilder>();
    // A fixed seed makes the fallback repeatable: the seed appears in the grid's name, and the
    // maze can be checked at a known tile.
    builder->UsePredefinedSeed = true;
    builder->PredefinedSeed = 0;
    // The header promises 3 x 1 = 3 cells but the data holds 4 numbers, so the map counts as
    // damaged. The width of 20 below is the generator's, not the 3 of the header.
    TileDataArray tiles = builder->TileDataFromMapText(std::string("<map width=\"3\" height=\"1\"><layer/><data>\n1,1,1,1\n</data></map>"), "bad.tmx");
    EXPECT_TRUE(h.Logged("is missing or damaged; the level is generated"));
    EXPECT_EQ(tiles.width(), 20);
    EXPECT_EQ(builder->gameObject()->name(), "Grid generated 0");
    EXPECT_TRUE(tiles.at(1, 1).IsFree);  // the seed-0 maze starts there
}

TEST_F(MazePlay, AnEmptyThemeListBuildsNoLevel) {
    // Both default themes are nulled along with the list, since either could still supply a theme.
    h.AddScene("_GameScene", SceneWithData({{"themes", nlohmann::json::array()}, {"originalThemeData", nullptr}, {"newDefaultThemeData", nullptr}}));
    // The checked variant would stop here, as it demands a Player and none is made without a
    // theme.
    OpenLevelWithoutChecks();
    EXPECT_TRUE(h.Logged("The maze has no theme to build a level with"));
    EXPECT_FALSE(Player::HasInstance());
    EXPECT_FALSE(WorldManager::GetInstance()->IsGameLaunched);
    // The hub's reward still ends the level cleanly.
    WorldManager::GetInstance()->WinGame();
    EXPECT_EQ(PlayerAccount::GetInstance()->CurrentLevel->Value(), 1);
}

TEST_F(MazePlay, AFreshAccountGetsTheNewDefaultThemeAndOneWithProgressTheOriginal) {
    struct Case {
        int level;
        const char* theme;
    } cases[] = {{0, "candy"}, {3, "classic"}};
    for (const Case& c : cases) {
        // Each case gets its own engine, so no account from the case before can bring its level or
        // theme along.
        engine::testing::Harness fresh;
        engine::InstallEngineModules(fresh.world());
        services::Install(fresh.world());
        Install();
        fresh.AddScene("_GameScene", SceneWithData({{"originalThemeData", "maze/themes/classic"}, {"newDefaultThemeData", "maze/themes/candy"}}));
        // The preferences are wiped before the load because the theme is chosen during it. Level 0
        // is not written at all: a fresh account has no such key.
        engine::Prefs::DeleteAll();
        if (c.level) engine::Prefs::SetInt("CurrentLevel", c.level);
        ASSERT_TRUE(fresh.LoadScene("_GameScene"));
        fresh.Step(2);
        EXPECT_EQ(engine::Prefs::GetString("StoredThemeId", ""), c.theme) << c.level;
    }
}

TEST_F(MazePlay, ThemesSelectAndReloadOrJustClose) {
    OpenLevel();
    DataManager* data = DataManager::GetInstance();
    ASSERT_EQ(data->CurrentTheme()->id, "classic");
    Any("ThemesPopup")->SetActive(true);
    h.Step();
    auto* screen = Any("ThemesPopup")->GetComponent<UThemesScreen>();
    // Choosing the theme already in use closes the popup.
    screen->OnThemeSelected(data->CurrentTheme());
    h.Step(2);
    EXPECT_FALSE(Any("ThemesPopup")->activeSelf());
    EXPECT_EQ(h.world().activeScene().name, "_GameScene");
    // Kept for its address alone: the reload replaces this grid, so the pointer must not be
    // followed afterwards.
    engine::GameObject* gridBefore = TavrilGrid::GetInstance()->gameObject();
    screen->OnThemeSelected(LoadThemeData("maze/themes/candy"));
    h.Step(3);
    EXPECT_EQ(engine::Prefs::GetString("StoredThemeId", ""), "candy");
    EXPECT_NE(TavrilGrid::GetInstance()->gameObject(), gridBefore);  // reloaded
    EXPECT_EQ(DataManager::GetInstance()->CurrentTheme()->id, "candy");
    EXPECT_EQ(Painted(), 1);  // the level restarts unpainted
}

TEST_F(MazePlay, SettingsStartAtTheStoredValuesAndWriteToggles) {
    // Both values are stored before the level opens, because the settings are read at load. The
    // reads below use -1 as default, which tells a missing key from a stored 0.
    engine::Prefs::SetInt("IsVibroOn", 0);
    engine::Prefs::SetInt("IsDarkModeOn", 1);
    OpenLevel();
    EXPECT_EQ(engine::Prefs::GetInt("IsVibroOn", -1), 0);  // not overwritten at load
    EXPECT_EQ(engine::Prefs::GetInt("IsDarkModeOn", -1), 1);
    // The argument makes the search reach inactive children too, so the settings need not be open.
    auto* dark = Any("Dark mode")->GetComponentInChildren<toolkit::UToggleButton>(true);
    ASSERT_NE(dark, nullptr);
    EXPECT_TRUE(dark->IsOn());
    engine::GameObject* border = TavrilGrid::GetInstance()->southBorderLight.Get();
    ASSERT_NE(border, nullptr);
    EXPECT_FALSE(border->activeSelf());  // dark mode hides the south border
    // No frame is stepped after the toggle: the preference and the border must both follow within
    // the call.
    dark->ToggleValue();
    EXPECT_EQ(engine::Prefs::GetInt("IsDarkModeOn", -1), 0);
    EXPECT_TRUE(border->activeSelf());
}

TEST_F(MazePlay, TheKeptObjectsSurviveLevelsAndTheAccountSurvivesTheirDestruction) {
    OpenLevel();
    GameConfig* config = GameConfig::GetInstance();
    ASSERT_TRUE(h.LoadScene("_GameScene"));
    EXPECT_EQ(GameConfig::GetInstance(), config);
    // The way back to the hub destroys the two objects by name.
    h.world().Destroy(Any("_DataManager"));
    h.world().Destroy(Any("_GameConfig"));
    // The frame lets the destruction take effect before the other scene is loaded.
    h.Step();
    ASSERT_TRUE(h.LoadScene("Other"));
    h.Step();
    ASSERT_TRUE(PlayerAccount::HasInstance());
    // The account outlives the config it refers to and must then report null, not a pointer to the
    // destroyed object.
    EXPECT_EQ(PlayerAccount::GetInstance()->gameConfig(), nullptr);
    ASSERT_TRUE(h.LoadScene("_GameScene"));
    h.Step(2);
    EXPECT_NE(PlayerAccount::GetInstance()->gameConfig(), nullptr);  // fetched again
    EXPECT_TRUE(Player::HasInstance());
}

}  // namespace
}  // namespace maze
