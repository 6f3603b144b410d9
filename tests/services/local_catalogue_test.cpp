/*
 * Checks that the catalogue folder in the content can answer the house-ad requests in place of a
 * network.
 */
#include "services/house_ads/local_catalogue.h"

#include <gtest/gtest.h>

#include "ads_test_world.h"
#include "services/house_ads/my_ads.h"
#include "services/settings/data_game.h"

namespace services {
namespace {

using testing::AdsWorld;

TEST(LocalCatalogue, TheContentCatalogueLoadsWithItsIconsWithoutANetwork) {
    AdsWorld w;
    ASSERT_EQ(DataGame::localCatalogue, "house_ads");
    // Serving is set up before the boot, so the answers are ready when the catalogue and icons are
    // requested.
    ASSERT_TRUE(ServeLocalCatalogue(w.web(), w.harness().scenes()));
    w.Boot();
    w.LoadCatalogue();
    MyAds& ads = *MyAds::instance;
    ASSERT_EQ(ads._numberAds, 3);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(ads.HasIcon(i)) << i;
    EXPECT_EQ(ads.MyAdsClass[0]._Name, "Dino Dash");
    EXPECT_EQ(ads.MyAdsClass[2]._PackName, "org.pocketarcade.stack");
    // Requests keep their https form; the web backend answers them from local files.
    for (const auto& r : w.web().requests()) EXPECT_EQ(r.url.rfind("https://", 0), 0u) << r.url;
}

TEST(LocalCatalogue, AMissingFolderIsLoggedAndServesNothing) {
    AdsWorld w;
    // The setting is static, so it is put back before the last check.
    std::string kept = DataGame::localCatalogue;
    DataGame::localCatalogue = "no_such_folder";
    EXPECT_FALSE(ServeLocalCatalogue(w.web(), w.harness().scenes()));
    DataGame::localCatalogue = kept;
    EXPECT_TRUE(w.harness().Logged("no local catalogue"));
}

}  // namespace
}  // namespace services
