/*
 * Drives the static platform services, which record requests such as opening links, quitting,
 * launching packages and vibrating so tests can read them back. Settings like platform,
 * reachability and installed packages are injected through setters. Since this state is global,
 * one reset call restores the defaults, and the fixture makes it both before and after each test
 * so neither earlier suites nor later ones are affected.
 */
#include "engine/platform/platform_services.h"

#include <gtest/gtest.h>

#include "engine/platform/application.h"
#include "engine/platform/clock.h"
#include "engine/platform/network.h"
#include "engine/platform/packages.h"
#include "engine/platform/vibration.h"

namespace engine {
namespace {

class PlatformTest : public ::testing::Test {
protected:
    // Resetting first covers state left by suites that do not use this fixture.
    void SetUp() override { PlatformServices::ResetForTests(); }
    void TearDown() override { PlatformServices::ResetForTests(); }
};

TEST_F(PlatformTest, ApplicationRecordsLinksAndQuit) {
    EXPECT_TRUE(Application::OpenedUrls().empty());
    // The last two escapes are the UTF-8 bytes of one character, which must be encoded byte by
    // byte as %C3%BC. A space becomes %20, not a plus sign.
    Application::SetIdentifier("com.pocket arcade&x=1/\xC3\xBC");
    const std::string link = "market://details?id=" + Application::EscapeUrl(Application::Identifier());
    EXPECT_EQ(link, "market://details?id=com.pocket%20arcade%26x%3D1%2F%C3%BC");
    Application::OpenURL(link);
    Application::OpenURL("https://example.org/b");
    // Links are kept in the order they were opened.
    EXPECT_EQ(Application::OpenedUrls(), (std::vector<std::string>{link, "https://example.org/b"}));
    // Letters, digits and the marks - _ . ~ need no escaping in a URL and pass through unchanged.
    EXPECT_EQ(Application::EscapeUrl("A-z_0.9~"), "A-z_0.9~");

    EXPECT_FALSE(Application::QuitRequested());
    Application::Quit();
    // Quit just sets a flag, so the process keeps running and the test can check it.
    EXPECT_TRUE(Application::QuitRequested());
}

TEST_F(PlatformTest, PlatformIdentifierTests) {
    struct Case { RuntimePlatform platform; bool android; bool ios; };
    for (const Case& c : {Case{RuntimePlatform::Android, true, false}, Case{RuntimePlatform::IOS, false, true},
                          Case{RuntimePlatform::Linux, false, false}, Case{RuntimePlatform::Windows, false, false},
                          Case{RuntimePlatform::MacOS, false, false}}) {
        Application::SetPlatform(c.platform);
        EXPECT_EQ(Application::IsAndroid(), c.android);
        EXPECT_EQ(Application::IsIOS(), c.ios);
        // Parsing must be the inverse of naming for each platform listed.
        EXPECT_EQ(ParsePlatform(PlatformName(c.platform)), c.platform);
    }
    // Names are matched exactly: the round trip above holds for Android, so its name cannot be
    // this lowercase form.
    EXPECT_FALSE(ParsePlatform("android").has_value());
}

TEST_F(PlatformTest, ResetRestoresEveryDefault) {
    // The values set here differ from the defaults checked below, so a setting that the reset
    // forgot would show up.
    Application::SetIdentifier("x");
    Application::SetVersion("2.3.4");
    Application::SetPlatform(RuntimePlatform::Android);
    Application::SetDebugBuild(true);
    Application::SetTargetFrameRate(60);
    Application::SetNeverSleep(true);
    Application::OpenURL("u");
    Application::Quit();
    Network::SetReachability(NetworkReachability::NotReachable);
    Packages::SetInstalled({"p"});
    // Failure mode is switched on before the query, which is still recorded and leaves an entry
    // for the reset to clear.
    Packages::SetFailing(true);
    Packages::HasLaunchIntent("p");
    Vibration::Vibrate();
    Clock::SetManual(0);

    PlatformServices::ResetForTests();
    EXPECT_EQ(Application::Identifier(), "com.pocketarcade.collection");
    EXPECT_EQ(Application::Version(), "1.0");
    EXPECT_EQ(Application::Platform(), RuntimePlatform::Linux);
    EXPECT_FALSE(Application::IsDebugBuild());
    EXPECT_EQ(Application::TargetFrameRate(), Application::kPlatformDefaultFrameRate);
    EXPECT_FALSE(Application::NeverSleep());
    EXPECT_TRUE(Application::OpenedUrls().empty());
    EXPECT_FALSE(Application::QuitRequested());
    EXPECT_EQ(Network::Reachability(), NetworkReachability::ViaLocalArea);
    // The installed list is empty again, so p is no longer found. This call also adds the single
    // entry counted next, which proves the earlier query was cleared; swapping the two checks
    // would change the count to 0.
    EXPECT_FALSE(Packages::HasLaunchIntent("p"));
    EXPECT_EQ(Packages::Queries().size(), 1u);
    EXPECT_EQ(Vibration::Count(), 0);
    EXPECT_FALSE(Clock::IsManual());
}

TEST_F(PlatformTest, NetworkReachability) {
    for (const auto& [reachability, reachable] :
         {std::pair{NetworkReachability::NotReachable, false}, std::pair{NetworkReachability::ViaCarrier, true},
          std::pair{NetworkReachability::ViaLocalArea, true}}) {
        Network::SetReachability(reachability);
        EXPECT_EQ(Network::Reachability(), reachability);
        // Reachability is derived: both the carrier and the local network count as reachable.
        EXPECT_EQ(Network::IsReachable(), reachable);
    }
}

TEST_F(PlatformTest, PackagesQueryAndLaunchAreRecorded) {
    Packages::SetInstalled({"com.a", "com.b"});
    EXPECT_TRUE(Packages::HasLaunchIntent("com.a"));
    EXPECT_FALSE(Packages::HasLaunchIntent("com.c"));
    EXPECT_TRUE(Packages::Launch("com.b"));
    EXPECT_FALSE(Packages::Launch("com.c"));

    // Failure mode overrides the installed list, so even com.a, found a moment ago, is now
    // reported as absent and cannot be launched.
    Packages::SetFailing(true);
    EXPECT_FALSE(Packages::HasLaunchIntent("com.a"));
    EXPECT_FALSE(Packages::Launch("com.a"));

    // Queries are logged whether they succeed or not, in call order and with repeats. Launch
    // attempts do not appear among them.
    EXPECT_EQ(Packages::Queries(), (std::vector<std::string>{"com.a", "com.c", "com.a"}));
    // Just the successful launch is logged; the attempts on com.c and, in failure mode, com.a
    // leave no entry.
    EXPECT_EQ(Packages::Launches(), (std::vector<std::string>{"com.b"}));
}

TEST_F(PlatformTest, VibrationIsCounted) {
    Vibration::Vibrate();
    Vibration::Vibrate();
    // The count starts from 0 because of the reset in SetUp.
    EXPECT_EQ(Vibration::Count(), 2);
}

}  // namespace
}  // namespace engine
