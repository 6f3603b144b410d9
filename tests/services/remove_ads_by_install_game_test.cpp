/*
 * Tests the offer to drop full-screen ads in return for installing the app of the first catalogue
 * record. Each test boots an AdsWorld, loads the catalogue and then calls the panel's methods
 * directly. Results are read from the last toast, the AdsAll flag, the opened addresses and the
 * panel's visibility.
 */
#include "services/house_ads/remove_ads_by_install_game.h"

#include <gtest/gtest.h>

#include "ads_test_world.h"
#include "engine/platform/application.h"
#include "engine/platform/network.h"
#include "engine/platform/packages.h"
#include "engine/ui/image.h"
#include "services/ads/ads_all.h"
#include "services/house_ads/my_ads.h"
#include "services/toast/my_tip_view.h"

namespace services {
namespace {

using testing::AdsWorld;
using testing::Fixture;

RemoveAdsByInstallGame& Removal() { return *RemoveAdsByInstallGame::_current; }
// Needs at least one toast to have been shown, since back() on an empty list is undefined.
const std::string& LastToast() { return MyTipView::ShownTexts().back(); }

TEST(RemoveAdsByInstallGame, InstallingTheFirstAppEndsInterstitialsForTheRun) {
    struct Case {
        const char* name;
        bool catalogue;
        std::set<std::string> installed;
        bool failing;
        const char* toast;
        bool removed;
    };
    // In "not installed" the second record's app is present, which shows that only the first
    // record counts. A failing query is treated as not installed, even though the package is in
    // the set.
    const Case cases[] = {
        {"no catalogue", false, {}, false, "Please connect network!", false},
        {"not installed", true, {"com.example.two"}, false, "You must installed this game!", false},
        {"query fails", true, {"com.example.one"}, true, "You must installed this game!", false},
        {"installed", true, {"com.example.one"}, false, "Full screen Ads Removed!", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld w(c.catalogue ? Fixture("catalogue_example.txt") : "");
        w.Boot();
        w.LoadCatalogue();
        // Set after the catalogue has loaded, so the install results gathered during loading are
        // out of date. The removal check passes only if it queries the packages again.
        engine::Packages::SetInstalled(c.installed);
        engine::Packages::SetFailing(c.failing);
        Removal().Show();
        Removal().CheckAppInstall();
        EXPECT_EQ(LastToast(), c.toast);
        EXPECT_EQ(AdsAll::Instance->_removeFullScreenIn1Section, c.removed);
        // The panel closes only on success; after a refusal it stays open so the player can try
        // again.
        EXPECT_EQ(w.Find("RemovePanel")->activeSelf(), !c.removed);
    }
}

TEST(RemoveAdsByInstallGame, ThePanelShowsTheFirstRecordsIconAndRefreshesItWhileOpen) {
    // Records load but their icons do not, so the panel opens with a record that has no sprite
    // yet.
    AdsWorld w(Fixture("catalogue_example.txt"), /*serveIcons=*/false);
    w.Boot();
    EXPECT_FALSE(w.Find("RemovePanel")->activeSelf());
    Removal().Show();
    w.LoadCatalogue();
    auto* icon = w.Find("RemoveIcon")->GetComponent<engine::Image>();
    EXPECT_FALSE(icon->sprite);
    // The icon arrives later (the reload pass) and the open panel picks it up.
    w.ServeIcons(Fixture("catalogue_example.txt"));
    w.Advance(25);
    ASSERT_TRUE(MyAds::instance->HasIcon(0));
    // MyAds already holds the icon here; the extra 3.1 s gives the open panel time for its own
    // periodic refresh to copy it.
    w.Advance(3.1f);
    EXPECT_EQ(icon->sprite, MyAds::instance->Icon(0));
}

TEST(RemoveAdsByInstallGame, TheLinkOpensTheFirstRecordOnlyOnline) {
    AdsWorld w(Fixture("catalogue_example.txt"));
    w.Boot();
    w.LoadCatalogue();
    Removal().EnterLink();
    EXPECT_EQ(engine::Application::OpenedUrls(),
              std::vector<std::string>{"https://store.example/details?id=com.example.one"});
    engine::Network::SetReachability(engine::NetworkReachability::NotReachable);
    Removal().EnterLink();
    // The total stays at one, so the offline call opened nothing and only showed the toast.
    EXPECT_EQ(engine::Application::OpenedUrls().size(), 1u);
    EXPECT_EQ(LastToast(), "Please connect network!");
    Removal().Close();
    EXPECT_FALSE(w.Find("RemovePanel")->activeSelf());
}

}  // namespace
}  // namespace services
