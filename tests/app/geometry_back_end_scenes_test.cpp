// The shipped game scenes, reached as a player reaches them, drawn through
// both back ends at the window's 540x960: the accelerated one matches the
// software rasteriser's picture through OpenGL (on SDL's offscreen driver,
// where the machine has it), and the 3D scenes it cannot draw are refused as
// a whole (the window then presents the software picture).
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/runner/scenario_runner.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "tests/app/temp_data_dir.h"
#include "tests/engine/render/sdl_backend_fixture.h"

namespace app {
namespace {

using engine::render_test::Compare;
using engine::render_test::PictureDifference;
using engine::render_test::SdlOffscreenGlTarget;
using engine::render_test::SdlSurfaceTarget;

struct SceneCase {
    const char* name;
    const char* scene;
    const char* script;   // leads from the logo to the scene in play
    const char* refusal;  // why the accelerated back end refuses it, or none
};

const SceneCase kScenes[] = {
    {"Hub", "MainMenu", "until 12 scene MainMenu\nwait 1\n", nullptr},
    {"LudoFourSeats", "LudoMENU",
     "until 12 scene MainMenu\nwait 0.5\npref set isLockAllGame int 0\ncall * MainAll PlayLudo\n"
     "until 2 scene LudoMENU\ntap MainMenuPanel/Content/Button_PlayComputer\n"
     "until 1 active SelectModePanel\nwait 0.5\ntap SelectModePanel/Content/Button_Next\n"
     "until 1 active ComputerModePanel\nwait 0.5\ntap ComputerModePanel/Content/Button_4P\n"
     "tap ComputerModePanel/Content/Button_Play\nuntil 2 active OfflineGamePlay\nwait 2\n",
     nullptr},
    {"LinesGame", "linegameplay",
     "until 12 scene MainMenu\npref set isLockAllGame int 0\ntap PlayQuintor\nuntil 1 scene menu\n"
     "frames 1\ntap NewGame\nuntil 1 scene linegameplay\nwait 2\n",
     nullptr},
    {"KlondikeGame", "OneSceneOnly",
     "until 12 scene MainMenu\npref set isLockAllGame int 0\ntap PlaySolite\n"
     "until 1 scene OneSceneOnly\nwait 1.5\ntap Home/Classic\nwait 3\n",
     nullptr},
    {"BlockLighting", "PreloaderScene",
     "until 12 scene MainMenu\npref set isLockAllGame int 0\ntap PlaySTPelodring\n"
     "until 2 scene PreloaderScene\nuntil 2 active Canvas/Menu\ntap Menu/Play\n"
     "until 1 active Canvas/Game\nwait 1\n",
     nullptr},
    {"Snake", "scene_Corrilo",
     "until 12 scene MainMenu\npref set isLockAllGame int 0\ntap PlaySnake\n"
     "until 2 scene scene_Corrilo\nframes 2\ntap-at 0.5 0.3\nwait 1\n",
     nullptr},
    {"Race", "GamePlayScene",
     "until 12 scene MainMenu\npref set isLockAllGame int 0\ntap PlayMordavi\n"
     "until 1 scene GamePlayScene\nwait 4\n",
     "3D items drawn with the depth buffer"},
    {"Maze", "_GameScene",
     "until 12 scene MainMenu\npref set isLockAllGame int 0\nframes 1\ntap PlayTavrilBallp\n"
     "until 2 scene _GameScene\nframes 3\n",
     "3D items drawn with the depth buffer"},
};

class GeometryBackEndScenes : public ::testing::TestWithParam<SceneCase> {};

TEST_P(GeometryBackEndScenes, MatchTheSoftwarePicture) {
    const SceneCase& c = GetParam();
    testing::TempDataDir data;
    RunConfig config;
    config.session.contentDir = PA_SOURCE_DIR "/content";
    config.session.dataDir = data.path();
    config.session.consoleLog = false;
    config.session.offline = true;
    bool reached = false, noOpenGl = false;
    config.atEnd = [&](Session& session) {
        ASSERT_EQ(session.world().activeScene().name, c.scene);
        reached = true;
        engine::RenderSystem* rs = engine::RenderSystem::Of(session.world());
        ASSERT_NE(rs, nullptr);
        const engine::FrameDrawList& frame = rs->CollectFrame(540, 960);
        if (c.refusal) {
            SdlSurfaceTarget target(540, 960);
            ASSERT_TRUE(target.ok()) << SDL_GetError();
            EXPECT_FALSE(target.Draw(frame));
            EXPECT_EQ(target.backEnd().fallbackReason(), c.refusal);
            return;
        }
        SdlOffscreenGlTarget target(540, 960);
        if (!target.ok()) {
            noOpenGl = true;
            return;
        }
        ASSERT_TRUE(target.Draw(frame)) << target.backEnd().fallbackReason();
        // OpenGL covers pixels and samples as the rasteriser does: every
        // pixel within 24 of 255 a channel of one at most a pixel away.
        const PictureDifference d = Compare(rs->DrawCollected(), target.Picture(), 24);
        EXPECT_EQ(d.pixels, 0) << d;
    };
    std::ostringstream out, err;
    EXPECT_EQ(RunScenarioText(c.script, c.name, config, out, err), kPassed) << err.str();
    EXPECT_TRUE(reached);
    if (noOpenGl) GTEST_SKIP() << "no OpenGL on SDL's offscreen driver here";
}

INSTANTIATE_TEST_SUITE_P(Shipped, GeometryBackEndScenes, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<SceneCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace app
