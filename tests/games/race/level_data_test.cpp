// The generated level lists: the generator with a fixed seed, the content
// file it wrote, and a template that loads for every stage id.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/all/install_all.h"
#include "engine/core/resources.h"
#include "engine/data/json.h"
#include "engine/math/random.h"
#include "engine/testing/harness.h"
#include "games/race/install.h"
#include "games/race/level_catalogue.h"
#include "games/race/level_data.h"
#include "games/race/stage_script.h"
#include "games/race/track_data.h"
#include "games/race/tuning.h"

namespace race {
namespace {

// The path is relative to the content folder of the source tree. A file that can't be opened gives
// an empty string, not an error.
std::string ReadContent(const std::string& path) {
    std::ifstream in(std::string(PA_SOURCE_DIR) + "/content/" + path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stage catalogue as the templates declare it.
std::vector<StageInfo> StageCatalogue() {
    std::vector<StageInfo> out;
    // Ids are visited in ascending order, so the catalogue has the same order on each run, which
    // the seeded draws rely on. Id 7 is padded to stage_07.json.
    for (int id = 1; id <= 33; ++id) {
        char name[64];
        std::snprintf(name, sizeof name, "templates/race/stages/stage_%02d.json", id);
        auto doc = engine::json::Parse(ReadContent(name));
        if (!doc) continue;
        // Only the first object of a template is searched, so a StageScript on a later object
        // would leave the stage out of the catalogue.
        for (const auto& c : (*doc)["objects"][0]["components"])
            if (c["type"] == "StageScript") {
                StageInfo info;
                info.stageId = c["fields"]["stageId"].get<int>();
                const std::string dir = c["fields"]["stageDirection"].get<std::string>();
                // Anything other than Right or Left counts as Straight, a misspelt direction
                // included.
                info.stageDirection = dir == "Right"  ? StageDirection::Right
                                      : dir == "Left" ? StageDirection::Left
                                                      : StageDirection::Straight;
                out.push_back(info);
            }
    }
    return out;
}

// The random source is shared state, so it is seeded after the harness is built and right before
// generating; no earlier draw can then change the result.
LevelData Generate(int seed) {
    engine::testing::Harness quiet;  // keeps the generator's log lines off the console
    engine::Random::InitState(seed);
    LevelData data;
    data.GenerateLevelData(StageCatalogue());
    return data;
}

// The content file must match this seed's output, so a new value here means writing that file
// again.
constexpr int kContentSeed = 2026;

TEST(RaceLevelData, AFixedSeedGivesTheSameThreeHundredLevels) {
    // Each call seeds anew, so equal text shows that the result hangs on the seed and the stage
    // catalogue, not on what ran before.
    const LevelData a = Generate(kContentSeed), b = Generate(kContentSeed);
    EXPECT_EQ(a.ToJson(), b.ToJson());
    for (const auto* list : {&a.generatedLevelsWith2Stages, &a.generatedLevelsWith3Stages, &a.generatedLevelsWith2and3Stages}) {
        ASSERT_EQ(list->size(), 100u);
        // Ids start from 0 again in each list, so an id names a level only together with its list.
        for (int i = 0; i < 100; ++i) EXPECT_EQ((*list)[static_cast<size_t>(i)].levelId, i);
    }
    for (const Level& l : a.generatedLevelsWith2Stages) EXPECT_EQ(l.obstacleIds.size(), 2u);
    for (const Level& l : a.generatedLevelsWith3Stages) EXPECT_EQ(l.obstacleIds.size(), 3u);
    for (const Level& l : a.generatedLevelsWith2and3Stages) EXPECT_TRUE(l.obstacleIds.size() == 2 || l.obstacleIds.size() == 3);
    // Without this check a generator that ignored the seed would pass the comparison above.
    EXPECT_NE(Generate(kContentSeed + 1).ToJson(), a.ToJson());
}

TEST(RaceLevelData, NoTwoTurnsOfOneDirectionFollowEachOtherBeforeTheSwap) {
    const auto stages = StageCatalogue();
    engine::Random::InitState(7);
    StageDirection last = StageDirection::Straight;
    StageDirection previousTurn = StageDirection::Straight;
    for (int i = 0; i < 500; ++i) {
        // The test never assigns last itself; it tracks the turns separately in previousTurn, so
        // the check does not lean on the value handed to the generator.
        const int id = GetNewStageIdForLevel(stages, last);
        StageDirection dir = StageDirection::Straight;
        for (const auto& s : stages)
            if (s.stageId == id) dir = s.stageDirection;
        // A straight stage leaves previousTurn alone, so Left, Straight, Left fails just as Left,
        // Left does. The first turn may go either way, because previousTurn starts as Straight.
        if (dir != StageDirection::Straight) {
            EXPECT_NE(dir, previousTurn) << "draw " << i;
            previousTurn = dir;
        }
    }
}

TEST(RaceLevelData, TheContentFileIsTheGeneratorsOutput) {
    const std::string generated = Generate(kContentSeed).ToJson();
    // Only the first character of the variable is looked at. The stream is a temporary that closes
    // at the end of its statement, so the new text is on disk before the comparison below reads it
    // back.
    if (const char* update = std::getenv("PA_UPDATE_RACE_LEVELS"); update && *update == '1') {
        std::ofstream(std::string(PA_SOURCE_DIR) + "/content/data/race/LevelData.json") << generated;
    }
    EXPECT_EQ(ReadContent("data/race/LevelData.json"), generated)
        << "run the race tests with PA_UPDATE_RACE_LEVELS=1 after changing the stage catalogue";
    // The race reads it as a data asset by path.
    engine::testing::Harness h;
    h.scenes().LoadProject();
    // The asset path leaves out the content/data folder and the .json ending.
    auto asset = engine::Resources::Load<LevelData>("race/LevelData");
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->ToJson(), generated);
    // Two loads of one path share a single object, so a change made through one pointer would show
    // through the other.
    EXPECT_EQ(asset.get(), engine::Resources::Load<LevelData>("race/LevelData").get());
}

TEST(RaceLevelData, ADamagedFileGivesNoAssetAndDamagedRowsAreSkipped) {
    engine::testing::Harness h;
    h.scenes().AddData("race/Broken", "not json");
    // Text that isn't JSON gives a null asset rather than an empty LevelData, so callers can tell
    // the two apart.
    EXPECT_FALSE(engine::Resources::Load<LevelData>("race/Broken"));
    // Of the four rows only the first is kept: the second has a text id, the third is a bare
    // number and the fourth has no obstacles, which makes the 3 in the log line. The list given as
    // 5 stays empty and adds nothing to that count.
    h.scenes().AddData("race/Rows", R"({"generatedLevelsWith2Stages": [{"levelId": 0, "obstacleIds": [1, 2]},
        {"levelId": "x"}, 7, {"levelId": 3, "obstacleIds": []}], "generatedLevelsWith3Stages": 5})");
    auto data = engine::Resources::Load<LevelData>("race/Rows");
    ASSERT_TRUE(data);
    ASSERT_EQ(data->generatedLevelsWith2Stages.size(), 1u);
    EXPECT_EQ(data->generatedLevelsWith2Stages[0].obstacleIds, (std::vector<int>{1, 2}));
    EXPECT_TRUE(data->generatedLevelsWith3Stages.empty());
    EXPECT_TRUE(h.Logged("LevelData: skipped 3 damaged levels in race/Rows"));
}

TEST(RaceLevelData, TheRampStageNamesItsBakedPathAsADataAsset) {
    engine::testing::Harness h;
    engine::InstallEngineModules(h.world());
    Install();
    h.scenes().LoadProject();
    engine::GameObject* templ = h.scenes().Template(h.world(), "race/stages/stage_10");
    ASSERT_NE(templ, nullptr);
    StageScript* stage = templ->GetComponent<StageScript>();
    ASSERT_TRUE(stage && stage->simulationData);
    auto ramp = stage->simulationData->GetRampData();
    ASSERT_TRUE(ramp);
    EXPECT_EQ(ramp->path(), "race/ramps/stage_10");
    // The bounds are loose, so a path baked again with a few more or fewer points still passes.
    // The lower one also stops the test before front and back would be called on an empty list.
    ASSERT_GE(ramp->movePoints.size(), 10u);
    EXPECT_LE(ramp->movePoints.size(), 120u);
    EXPECT_EQ(ramp->movePoints.front().state, PointState::onRamp);
    EXPECT_EQ(ramp->movePoints.back().state, PointState::finished);
}

TEST(RaceLevelData, EveryStageIdOfTheTableHasATemplateThatLoads) {
    engine::testing::Harness h;
    engine::InstallEngineModules(h.world());
    Install();
    h.scenes().LoadProject();
    // The set folds stages used by several levels into one entry, so each template is loaded once.
    std::set<int> ids;
    for (const Level& l : ParseLevelInfo(FirebaseController::kBuiltInLevelInfo).levels)
        for (int id : l.obstacleIds) ids.insert(id);
    EXPECT_EQ(ids.size(), 33u);
    for (int id : ids) {
        char path[64];
        std::snprintf(path, sizeof path, "race/stages/stage_%02d", id);
        engine::GameObject* templ = h.scenes().Template(h.world(), path);
        // The assertions that stop the test guard the pointers used right after them, and the
        // streamed path tells which stage failed.
        ASSERT_NE(templ, nullptr) << path;
        StageScript* stage = templ->GetComponent<StageScript>();
        ASSERT_NE(stage, nullptr) << path;
        EXPECT_EQ(stage->stageId, id);
        ASSERT_TRUE(stage->splineComputer) << path;
        EXPECT_GE(stage->splineComputer->pointCount(), 2) << path;
    }
    // These three have no number and so can't come from the level table; they are checked by name.
    for (const char* path : {"race/stages/stage_start", "race/stages/stage_finish", "race/stages/stage_fun"})
        EXPECT_NE(h.scenes().Template(h.world(), path), nullptr) << path;
    // A template can load and still complain, so a single log line above Info level fails the test
    // too.
    for (const auto& r : h.logs())
        EXPECT_EQ(r.level, engine::LogLevel::Info) << r.message;
}

}  // namespace
}  // namespace race
