#pragma once
// The maze's game scene on the headless engine, as the hub opens it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/all/install_all.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/harness.h"
#include "games/maze/install.h"
#include "games/maze/player.h"
#include "games/maze/player_account.h"
#include "games/maze/tavril_grid.h"
#include "games/maze/world_manager.h"
#include "services/install.h"

namespace maze {

inline std::string ReadContent(const std::string& path) {
    std::ifstream in(std::string(PA_SOURCE_DIR) + "/content/" + path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class MazeScene : public ::testing::Test {
  protected:
    MazeScene() {
        engine::InstallEngineModules(h.world());
        services::Install(h.world());
        Install();
        h.AddScene("_GameScene", ReadContent("scenes/_GameScene.json"));
        h.AddScene("Other", R"({"objects": [{"id": 1, "name": "Empty"}]})");
    }

    void OpenLevel() {
        // A tile ignores covers within 0.3 s of real time of its last one,
        // counted from 0 at creation: the clock starts past that, as a run
        // that came through the hub does.
        h.StepSeconds(0.35f);
        ASSERT_TRUE(h.LoadScene("_GameScene"));
        h.Step(3);
        ASSERT_TRUE(WorldManager::HasInstance());
        ASSERT_TRUE(TavrilGrid::HasInstance());
        ASSERT_TRUE(Player::HasInstance());
    }

    void OpenLevelWithoutChecks() {
        h.StepSeconds(0.35f);
        ASSERT_TRUE(h.LoadScene("_GameScene"));
        h.Step(3);
    }

    // By name, inactive objects too.
    engine::GameObject* Any(const std::string& name) {
        engine::GameObject* found = nullptr;
        h.world().ForEachObject([&](engine::GameObject* o) {
            if (o->name() != name) return true;
            found = o;
            return false;
        }, true);
        return found;
    }

    void DumpLogs() {
        for (const auto& r : h.logs()) std::cerr << r.message << "\n";
    }

    engine::testing::Harness h;
};

}  // namespace maze
