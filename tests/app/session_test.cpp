/*
 * Checks that the engine's global data path follows the session that was started last. It stays on
 * the same folder over a restart and moves when a second session starts with another one.
 */
#include "app/runner/session.h"

#include <gtest/gtest.h>

#include "app/demo/demo_types.h"
#include "engine/data/files.h"
#include "temp_data_dir.h"

namespace app {
namespace {

TEST(Session, SaveFilesGoToTheDataFolderOfEveryStart) {
    demo::RegisterDemoTypes();
    testing::TempDataDir first, second;
    SessionConfig config;
    config.contentDir = std::filesystem::path(PA_SOURCE_DIR) / "content";
    config.startScene = "Demo";
    config.consoleLog = false;
    config.dataDir = first.path();
    {
        // The scope ends the first session before the second one starts, so the two never share
        // the global path.
        Session session(config);
        std::string error;
        ASSERT_TRUE(session.Start(error)) << error;
        EXPECT_EQ(engine::Files::DataPath(), first.path().string());
        ASSERT_TRUE(session.Restart(error)) << error;
        EXPECT_EQ(engine::Files::DataPath(), first.path().string());
    }
    config.dataDir = second.path();
    Session session(config);
    std::string error;
    ASSERT_TRUE(session.Start(error)) << error;
    EXPECT_EQ(engine::Files::DataPath(), second.path().string());
}

}  // namespace
}  // namespace app
