// The shipped scenes, built with the load shortcuts and the long way
// (g_loadFastPaths), give the same objects, components and fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/runner/session.h"
#include "engine/core/scene_library.h"
#include "engine/core/world.h"
#include "engine/data/load_fast_paths.h"
#include "engine/testing/object_dump.h"
#include "temp_data_dir.h"

namespace app {
namespace {

// The scene built raw (no callbacks) into a fresh program's world, as text.
std::string BuiltScene(const std::string& scene, bool fastPaths) {
    engine::g_loadFastPaths = fastPaths;
    engine::SceneLibrary::ForgetParsedDocuments();
    testing::TempDataDir data;
    SessionConfig config;
    config.contentDir = std::filesystem::path(PA_SOURCE_DIR) / "content";
    config.dataDir = data.path();
    config.consoleLog = false;
    config.offline = true;
    std::string out;
    {
        Session session(config);
        std::string error;
        EXPECT_TRUE(session.Start(error)) << error;
        engine::World& world = session.world();
        std::vector<engine::GameObject*> roots;
        EXPECT_TRUE(world.sceneLibrary()->Build(world, scene, roots));
        for (const engine::GameObject* root : roots) engine::testing::DumpObject(*root, out);
        for (const auto& record : session.logs()) out += "log: " + record.message + "\n";
    }
    engine::g_loadFastPaths = true;
    return out;
}

TEST(SceneLoadPaths, ShippedScenesBuildAsTheLongWayBuildsThem) {
    for (const char* scene : {"GamePlayScene", "linegameplay", "LudoMENU"}) {
        SCOPED_TRACE(scene);
        const std::string slow = BuiltScene(scene, false);
        const std::string fast = BuiltScene(scene, true);
        EXPECT_GT(slow.size(), 10000u);
        EXPECT_TRUE(fast == slow);  // (too long to print)
    }
}

}  // namespace
}  // namespace app
