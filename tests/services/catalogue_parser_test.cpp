/*
 * Checks how house-ad catalogue text becomes records, and how the first two records also carry
 * settings. SplitCatalogueRecords cuts the text at each '*' and drops the part before the first
 * one, ParseCatalogueRecord turns one comma-separated part into a ClassMyAds, and
 * ApplyRemoteSettings uses that record's Bonus according to its position. The bonusValid flag
 * links the last two steps: without it a record's number changes no setting.
 */
#include "services/house_ads/catalogue_parser.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"

namespace services {
namespace {

// Fields run in the order leading 0, key, name, link, package, bonus, image, description. The
// first record has spaces around its last two fields to exercise trimming.
const char* kTwoRecords =
    "header*"
    "0,appOne,App One,https://store.example/one,com.example.one,62, https://img.example/one=s144 , first app *"
    "0,appTwo,App Two,https://store.example/two,com.example.two,42,https://img.example/two=s144,second";

TEST(CatalogueParser, SplitsRecordsAfterTheHeader) {
    EXPECT_EQ(SplitCatalogueRecords(kTwoRecords).size(), 2u);
    EXPECT_TRUE(SplitCatalogueRecords("").empty());
    EXPECT_TRUE(SplitCatalogueRecords("no separator at all").empty());
    // A trailing '*' makes an empty last record: the count is parts minus 1.
    EXPECT_EQ(SplitCatalogueRecords("h*a,b*").size(), 2u);
}

TEST(CatalogueParser, ReadsEveryFieldOfAWellFormedRecord) {
    auto parts = SplitCatalogueRecords(kTwoRecords);
    ClassMyAds r = ParseCatalogueRecord(parts[0], 0);
    EXPECT_EQ(r._dbName, "appOne");
    EXPECT_EQ(r._Name, "App One");
    EXPECT_EQ(r._link, "https://store.example/one");
    EXPECT_EQ(r._PackName, "com.example.one");
    EXPECT_TRUE(r.bonusValid);
    EXPECT_EQ(r.Bonus, 62);
    EXPECT_EQ(r._LinkImage, "https://img.example/one=s256");  // trimmed, then resized
    EXPECT_EQ(r._des, "first app");
}

TEST(CatalogueParser, DamagedRecordsKeepTheirPositionAndAreLogged) {
    std::vector<engine::LogRecord> logs;
    // The sink writes into the local vector by reference, so it is removed before the assertions,
    // one of which can leave the test early.
    auto sink = engine::Log::AddCaptureSink([&](const engine::LogRecord& r) { logs.push_back(r); });
    ClassMyAds shortRecord = ParseCatalogueRecord("0,key,Name", 3);
    ClassMyAds badBonus = ParseCatalogueRecord("0,k,N,l,p,12x,i,d", 4);
    engine::Log::RemoveCaptureSink(sink);

    EXPECT_EQ(shortRecord._dbName, "key");
    EXPECT_EQ(shortRecord._link, "");
    EXPECT_FALSE(shortRecord.bonusValid);
    EXPECT_FALSE(badBonus.bonusValid);
    EXPECT_EQ(badBonus._LinkImage, "i");
    ASSERT_EQ(logs.size(), 2u);
}

struct RemoteCase {
    int first, second;
    float firstDelay, delay;
    bool native, lockAll;
};

TEST(CatalogueParser, BonusFieldsOfTheFirstTwoRecordsCarryTheRemoteSettings) {
    // In these rows the native flag follows a first number ending in 1 and lockAll a second number
    // ending in 2: 61 and 71 turn native on, 42 and 12 turn the lock on. The negative row guards
    // the sign: -9 % 10 is -9 in C++, while a remainder forced positive would be 1 and would
    // switch native on.
    const RemoteCase cases[] = {
        {62, 42, 62, 42, false, true},
        {61, 40, 61, 40, true, false},
        {-9, -8, -9, -8, false, false},  // remainders keep the dividend's sign
        {71, 12, 71, 12, true, true},
    };
    for (const RemoteCase& c : cases) {
        RemoteAdSettings s;
        ClassMyAds a, b;
        a.Bonus = c.first, a.bonusValid = true;
        b.Bonus = c.second, b.bonusValid = true;
        ApplyRemoteSettings(a, 0, s);
        ApplyRemoteSettings(b, 1, s);
        ClassMyAds third;
        third.Bonus = 1, third.bonusValid = true;
        ApplyRemoteSettings(third, 2, s);  // later records set nothing
        EXPECT_FLOAT_EQ(s.firstDelayBetweenInterstitial, c.firstDelay) << c.first;
        EXPECT_FLOAT_EQ(s.delayBetweenInterstitial, c.delay) << c.second;
        EXPECT_EQ(s.activateNative, c.native) << c.first;
        EXPECT_EQ(s.lockAllGame, c.lockAll) << c.second;
        EXPECT_TRUE(s.hasLockAll);
    }
}

// The same unparsed record goes to both positions that carry settings. The has flags stay false,
// so a reader can tell "not delivered" from a delivered zero.
TEST(CatalogueParser, AnInvalidBonusAppliesNoRemoteSetting) {
    RemoteAdSettings s;
    ClassMyAds bad;
    ApplyRemoteSettings(bad, 0, s);
    ApplyRemoteSettings(bad, 1, s);
    EXPECT_FALSE(s.hasFirstDelay);
    EXPECT_FALSE(s.hasDelay);
    EXPECT_FALSE(s.hasLockAll);
}

}  // namespace
}  // namespace services
