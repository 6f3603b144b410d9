/*
 * Exercises the native ad panel and the house card that stands in for it. OpenPanel first lets the
 * house ads load and place themselves, then loads a scene with the panel, which requests an SDK
 * ad. Until SettleAds delivers that ad, the panel sits off screen and the card shows a MyAds
 * record; afterwards the panel moves in and the card is hidden. The rating-to-star mapping is
 * tested separately as a pure function.
 */
#include "services/house_ads/native_ads_method.h"

#include <gtest/gtest.h>

#include "ads_test_world.h"
#include "engine/core/transform.h"
#include "engine/platform/application.h"
#include "engine/platform/network.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "services/house_ads/my_ads.h"
#include "services/toast/my_tip_view.h"

namespace services {
namespace {

using testing::AdsWorld;
using testing::Fixture;

// Fields are wired by object id, and a ref without a component means the object itself. Fallback
// is a root of its own, not a child of NativePanel, so moving the panel off screen does not take
// the card along. The order of the children under Stars matters, because the rating picks one by
// index.
const char* kPanelScene = R"({"objects": [
  {"id": 1, "name": "NativePanel", "components": [{"type": "RectTransform"}], "children": [
    {"id": 2, "name": "AdChoices", "components": [{"type": "RawImage"}]},
    {"id": 3, "name": "AppIcon", "components": [{"type": "RawImage"}]},
    {"id": 4, "name": "Headline", "components": [{"type": "Text"}]},
    {"id": 5, "name": "Stars", "children": [{"id": 20, "name": "Star1"}, {"id": 21, "name": "Star2"},
      {"id": 22, "name": "Star3"}, {"id": 23, "name": "Star4"}, {"id": 24, "name": "Star5"}]},
    {"id": 6, "name": "Store", "components": [{"type": "Text"}]},
    {"id": 7, "name": "Body", "components": [{"type": "Text"}]},
    {"id": 8, "name": "BigImage", "components": [{"type": "RawImage"}]},
    {"id": 9, "name": "CallToAction", "children": [{"id": 10, "name": "ButtonText", "components": [{"type": "Text"}]}]}]},
  {"id": 30, "name": "Fallback", "children": [
    {"id": 31, "name": "FallbackIcon", "components": [{"type": "Image"}]},
    {"id": 32, "name": "FallbackName", "components": [{"type": "Text"}]}]},
  {"id": 40, "name": "NativeAds", "components": [{"type": "NativeAdsMethod", "fields": {
    "adChoiceTexture": {"ref": 2, "component": "RawImage"}, "appIcon": {"ref": 3, "component": "RawImage"},
    "headlines": {"ref": 4, "component": "Text"}, "starRating": {"ref": 5}, "store": {"ref": 6, "component": "Text"},
    "bodyText": {"ref": 7, "component": "Text"}, "bigImage": {"ref": 8, "component": "RawImage"},
    "callToAction": {"ref": 9}, "buttonText": {"ref": 10, "component": "Text"},
    "ownRectTransform": {"ref": 1, "component": "RectTransform"},
    "_MyNativeAds": {"ref": 30}, "_MyIconNativeAds": {"ref": 31, "component": "Image"},
    "_MyNameNativeAds": {"ref": 32, "component": "Text"}}}]}
]})";

NativeAdsMethod& Panel(AdsWorld& w) {
    return *w.Find("NativeAds")->GetComponent<NativeAdsMethod>();
}
float PanelX(AdsWorld& w) { return w.Find("NativePanel")->transform()->localPosition().x; }
std::string TextOf(AdsWorld& w, const char* name) {
    return w.Find(name)->GetComponent<engine::Text>()->text();
}

// The house ads placed, then a scene with a native panel opens.
void OpenPanel(AdsWorld& w, int nativeFixture) {
    // Chooses the ad the fake SDK will deliver, so it has to be set before the scene opens and the
    // panel makes its request.
    w.ads().SetNativeFixture(nativeFixture);
    w.Boot();
    w.LoadCatalogue();
    // Runs just past the 20 s check, so the house ads have chosen a record and hold its icon
    // before the card needs them.
    w.Advance(20.2f - w.world().time().time);
    w.harness().AddScene("Results", kPanelScene);
    // MyAds has to outlive this scene change, since the card takes its name, icon and link from it
    // afterwards.
    w.world().LoadScene("Results");
    w.Step();
}

TEST(NativeAdsMethod, EachRatingShowsOneStarChild) {
    // Within 0 to just under 6 the child is the whole part of the rating minus one, but not below
    // 0: 3.5 gives 2, 5.99 gives 4, and both 0 and 1.9 give 0. Ratings outside that range give -1,
    // meaning no child.
    const std::pair<double, int> cases[] = {{-1, -1}, {0, 0}, {1.9, 0},  {2, 1}, {3.5, 2},
                                            {4.5, 3}, {5, 4}, {5.99, 4}, {6, -1}};
    for (auto [rating, child] : cases)
        EXPECT_EQ(NativeAdsMethod::StarChildFor(rating), child) << rating;
}

TEST(NativeAdsMethod, TheHouseCardShowsOffScreenUntilTheSdkAdArrives) {
    AdsWorld w(Fixture("catalogue_example.txt"));
    OpenPanel(w, 0);
    // SettleAds has not been called, so the requested ad is still pending and the panel must stay
    // out of view.
    EXPECT_EQ(PanelX(w), NativeAdsMethod::kOffScreenX);
    EXPECT_TRUE(w.Find("Fallback")->activeSelf());
    EXPECT_EQ(TextOf(w, "FallbackName"), "App One");
    EXPECT_EQ(w.Find("FallbackIcon")->GetComponent<engine::Image>()->sprite,
              MyAds::instance->Icon(0));
    EXPECT_EQ(w.ads().CountCalls("Load", engine::AdKind::Native), 1);
}

TEST(NativeAdsMethod, ARatedAdFillsTheViewWithItsStarChild) {
    AdsWorld w(Fixture("catalogue_example.txt"));
    OpenPanel(w, 0);  // rated 4.5, with an image
    w.SettleAds();
    NativeAdsMethod& panel = Panel(w);
    EXPECT_EQ(PanelX(w), 0);
    EXPECT_FALSE(w.Find("Fallback")->activeSelf());
    EXPECT_EQ(TextOf(w, "Headline"), "Test native ad");
    EXPECT_EQ(TextOf(w, "ButtonText"), "Install");
    EXPECT_FALSE(w.Find("Body")->activeSelf());
    EXPECT_TRUE(w.Find("Store")->activeSelf());
    std::vector<bool> stars;
    for (const char* s : {"Star1", "Star2", "Star3", "Star4", "Star5"})
        stars.push_back(w.Find(s)->activeSelf());
    // A rating of 4.5 selects child 3, which is Star4. Exactly one child is active, not the first
    // four.
    EXPECT_EQ(stars, (std::vector<bool>{false, false, false, true, false}));
    EXPECT_TRUE(w.Find("BigImage")->GetComponent<engine::RawImage>()->texture);
    ASSERT_TRUE(panel.nativeAd);
    // The tap area for the call to action is the text object inside the button, not the
    // CallToAction parent.
    EXPECT_EQ(panel.nativeAd->ClickArea(engine::NativeAdPart::CallToAction), w.Find("ButtonText"));
    EXPECT_EQ(panel.nativeAd->ClickArea(engine::NativeAdPart::Headline), w.Find("Headline"));
}

TEST(NativeAdsMethod, AnUnratedAdShowsTheBodyInsteadOfRatingAndStore) {
    AdsWorld w(Fixture("catalogue_example.txt"));
    OpenPanel(w, 1);
    w.SettleAds();
    // An ad without a rating swaps the rating row and store name for the body text, the reverse of
    // the rated case above.
    EXPECT_FALSE(w.Find("Stars")->activeSelf());
    EXPECT_FALSE(w.Find("Store")->activeSelf());
    EXPECT_TRUE(w.Find("Body")->activeSelf());
    EXPECT_EQ(TextOf(w, "Body"), "Another game you may like.");
}

TEST(NativeAdsMethod, ATapOnTheHouseCardOpensItsRecordOnline) {
    AdsWorld w(Fixture("catalogue_example.txt"));
    OpenPanel(w, 0);
    Panel(w).ClickMyNativeAds();
    EXPECT_EQ(w.Count("Myads", "CLickMyNati", "appOne"), 1);
    EXPECT_EQ(engine::Application::OpenedUrls().size(), 1u);
    engine::Network::SetReachability(engine::NetworkReachability::NotReachable);
    Panel(w).ClickMyNativeAds();
    // The count stays at one because the second tap came offline; it produced only the toast.
    EXPECT_EQ(engine::Application::OpenedUrls().size(), 1u);
    EXPECT_EQ(MyTipView::ShownTexts().back(), "Please connect network!");
}

}  // namespace
}  // namespace services
