/*
 * Checks that the settings text fills DataGame's static fields and that bad input leaves them
 * alone. LoadFromText writes straight into those statics, so values stay in place for whatever
 * runs next in the same process, and each test sets or loads what it relies on.
 */
#include "services/settings/data_game.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace services {
namespace {

TEST(DataGame, TheShippedSettingsFillEveryFieldTheServicesRead) {
    std::ifstream in(std::string(PA_SOURCE_DIR) + "/content/resources/" + kServicesSettingsPath);
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_TRUE(DataGame::LoadFromText(text.str()));
    for (const std::string* s : {&DataGame::AdmobBannerAndorid, &DataGame::AdmobInerstitialAndorid,
                                 &DataGame::AdmobInerstitialAndoridSPLAT,
                                 &DataGame::AdmobInerstitialAndoridSPLATMAXECPM,
                                 &DataGame::AdmobInerstitialAndoridLogo, &DataGame::AdmobReWardD,
                                 &DataGame::url, &DataGame::storeAppDetails, &DataGame::applicationId,
                                 &DataGame::socialPage, &DataGame::privacyPolicy})
        EXPECT_FALSE(s->empty());
    // rfind with start position 0 can match only at the beginning, so this is a prefix test.
    EXPECT_EQ(DataGame::url.rfind("https://", 0), 0u);
    EXPECT_EQ(DataGame::targeting.testDevices, std::vector<std::string>{"SIMULATOR"});
    EXPECT_EQ(DataGame::targeting.birthday, "1985-01-01");
    EXPECT_EQ(DataGame::targeting.extras.at("color_bg"), "9B30FF");
    EXPECT_FALSE(DataGame::targeting.childDirected);
}

TEST(DataGame, DamagedTextOrFieldsKeepWhatWasThere) {
    DataGame::url = "https://kept.invalid/c.txt";
    EXPECT_FALSE(DataGame::LoadFromText("{not json"));
    EXPECT_FALSE(DataGame::LoadFromText("[1, 2]"));
    // A field of the wrong type is skipped without failing the load: the number 7 leaves url as it
    // was, while the banner in the same text is still stored.
    EXPECT_TRUE(DataGame::LoadFromText(R"({"catalogueUrl": 7, "ads": {"banner": "b"}})"));
    EXPECT_EQ(DataGame::url, "https://kept.invalid/c.txt");
    EXPECT_EQ(DataGame::AdmobBannerAndorid, "b");
}

}  // namespace
}  // namespace services
