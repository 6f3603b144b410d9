/*
 * Checks what the engine reports about the device, how locale strings and language names turn into
 * SystemLanguage values, and how attribution results reach their listeners. SystemInfo and
 * Attribution are used through static calls, so what a test sets would outlive it; the fixture
 * resets the platform services after a test to keep the next one independent.
 */
#include <gtest/gtest.h>

#include "engine/platform/attribution.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/system_info.h"

using namespace engine;

namespace {

class DeviceInfo : public ::testing::Test {
protected:
    void TearDown() override { PlatformServices::ResetForTests(); }
};

TEST_F(DeviceInfo, LanguageAndModelAreWhatTheDeviceSays) {
    EXPECT_EQ(SystemInfo::systemLanguage(), SystemLanguage::English);
    EXPECT_EQ(SystemInfo::deviceModel(), "PC");
    SystemInfo::SetSystemLanguage(SystemLanguage::French);
    SystemInfo::SetDeviceModel("iPad8,1");
    EXPECT_EQ(SystemInfo::systemLanguage(), SystemLanguage::French);
    EXPECT_EQ(SystemInfo::deviceModel(), "iPad8,1");
    // TearDown relies on this reset, so the test checks here that it undoes both overrides.
    PlatformServices::ResetForTests();
    EXPECT_EQ(SystemInfo::systemLanguage(), SystemLanguage::English);
    EXPECT_EQ(SystemInfo::deviceModel(), "PC");
}

TEST_F(DeviceInfo, LocalesMapToLanguages) {
    struct Case { const char* locale; SystemLanguage want; };
    // Chinese is told apart by region, TW giving traditional and CN simplified, while C and POSIX
    // count as English.
    for (const Case& c : {Case{"fr_FR.UTF-8", SystemLanguage::French}, Case{"de", SystemLanguage::German},
                          Case{"pt-BR", SystemLanguage::Portuguese}, Case{"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
                          Case{"zh_CN", SystemLanguage::ChineseSimplified}, Case{"C.UTF-8", SystemLanguage::English},
                          Case{"POSIX", SystemLanguage::English}, Case{"xx_YY", SystemLanguage::Unknown},
                          Case{"", SystemLanguage::Unknown}})
        EXPECT_EQ(LanguageFromLocale(c.locale), c.want) << c.locale;
    EXPECT_EQ(LanguageName(SystemLanguage::ChineseSimplified), "ChineseSimplified");
    EXPECT_EQ(ParseLanguage("German"), SystemLanguage::German);
    EXPECT_FALSE(ParseLanguage("Klingon"));
}

TEST_F(DeviceInfo, AttributionReachesListenersBeforeAndAfterItsDelivery) {
    std::vector<std::string> heard;
    auto listener = [&](const Attribution::ConversionData* data, const std::string& error) {
        // Null data marks a failure; the error text is used only then.
        heard.push_back(data ? data->at("theme") : "failed: " + error);
    };
    int early = Attribution::AddListener(listener);
    EXPECT_FALSE(Attribution::delivered());
    Attribution::DeliverConversionData({{"theme", "night"}});
    EXPECT_EQ(heard, (std::vector<std::string>{"night"}));
    Attribution::AddListener(listener);  // late: hears it at once
    EXPECT_EQ(heard.size(), 2u);
    // Leaves only the late listener, so the failure adds one entry and heard grows from 2 to 3.
    Attribution::RemoveListener(early);
    Attribution::DeliverFailure("offline");
    EXPECT_EQ(heard.back(), "failed: offline");
    EXPECT_EQ(heard.size(), 3u);
    // A failure leaves no conversion data, even after an earlier successful delivery.
    EXPECT_FALSE(Attribution::conversionData());
}

}  // namespace
