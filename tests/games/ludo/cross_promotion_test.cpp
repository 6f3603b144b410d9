// The "more games" panel filled from a JSON game list, its icon downloads on
// task carriers, the picture and score utilities, and the update button.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/net/fake_web_backend.h"
#include "engine/net/install.h"
#include "engine/platform/application.h"
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "games/ludo/cross_promotion_utility.h"
#include "games/ludo/firebase_manager.h"
#include "games/ludo/generic_install_action.h"
#include "games/ludo/graph_util.h"
#include "ludo_scene_fixture.h"
#include "services/settings/data_game.h"

namespace ludo::testing {
namespace {

// Reads a real picture from the source tree, because the icons must decode into a texture. Binary
// mode keeps the bytes unchanged on platforms that translate line ends. A missing file gives an
// empty vector and no error here, so the icon checks would be the ones to fail.
std::vector<uint8_t> PngBytes() {
    std::ifstream in(std::string(PA_SOURCE_DIR) + "/content/resources/house_ads/dino_dash.png",
                     std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    const std::string bytes = s.str();
    return {bytes.begin(), bytes.end()};
}

// Starts the Ludo scene on a fake network and gives the tests the promotion panel. Unless a
// derived fixture asks for the shipped list, the remote configuration is replaced by an empty
// object, so the panel starts without rows and each test supplies its own list.
class CrossPromotion : public LudoSceneTest {
  protected:
    void SetUp() override {
        // The fake network must be in place before the scene starts, because the panel can ask for
        // icons during start-up.
        web = &engine::InstallFakeNet(harness.world());
        // These tests hand the panel their own lists; the shipped one is tested on its own.
        if (!shippedList) harness.scenes().AddText("ludo/remote_config", "{}");
        for (const std::string& url : iconsServedAtStart) ServeIcon(url);
        // Everything the start-up reads, the configuration and the icon responses, has to be ready
        // before this call. The panel instance can be fetched only after it.
        LudoSceneTest::SetUp();
        promo = CrossPromotionUtility::instance.Get();
        ASSERT_NE(promo, nullptr);
        // The tests compare the whole list of opened addresses, so they begin from a fresh
        // application state once the scene is up.
        engine::Application::Reset();
    }
    // Scripts a successful download for one address. An address without a script fails, which the
    // broken-icon test relies on.
    void ServeIcon(const std::string& url) {
        engine::ScriptedResponse r;
        r.bytes = PngBytes();
        web->Script(url, r);
    }
    // Builds the JSON text of a game list, where one name serves as the icon's file name, the
    // label and the id in the install link. Names go in without escaping, so they must be free of
    // quotes and backslashes. An empty vector gives an empty list.
    static std::string List(const std::vector<std::string>& names) {
        std::string items;
        for (const std::string& n : names) {
            if (!items.empty()) items += ",";
            items += R"({"gameIconUrl": "https://img.example/)" + n + R"(.png", "gameName": ")" + n +
                     R"(", "gameInstallUrl": "market://details?id=)" + n + R"("})";
        }
        return R"({"gameList": [)" + items + "]}";
    }
    // Relies on the row's child order: the icon comes first and the name second. The row number is
    // not checked, so test the number of rows before calling this.
    engine::GameObject* Icon(size_t row) {
        return promo->Rows()[row]->transform()->GetChild(0)->gameObject();
    }
    std::string Name(size_t row) {
        return promo->Rows()[row]->transform()->GetChild(1)->gameObject()->GetComponent<engine::Text>()->text();
    }
    // Whether a task carrier object exists (scene or kept).
    int Carriers() { return harness.world().Find("TaskCarrier") ? 1 : 0; }

    // Not owned by the fixture; it points to what InstallFakeNet returned for this world.
    engine::FakeWebBackend* web = nullptr;
    CrossPromotionUtility* promo = nullptr;
    // SetUp reads this and the icon list below, so a derived fixture must fill them in its
    // constructor; a test body would be too late.
    bool shippedList = false;
    std::vector<std::string> iconsServedAtStart;
};

TEST_F(CrossPromotion, AListOfThreeGivesThreeRowsInOrderWithIconsNamesAndLinks) {
    // The responses are scripted before the list is handed over, since that call starts the
    // downloads.
    for (const char* n : {"alpha", "beta", "gamma"}) ServeIcon(std::string("https://img.example/") + n + ".png");
    promo->SetGamesJsonData(List({"alpha", "beta", "gamma"}));
    EXPECT_TRUE(promo->isJsonDataSet);
    ASSERT_EQ(promo->Rows().size(), 3u);
    const char* names[] = {"alpha", "beta", "gamma"};
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(Name(k), names[k]);
        // Rows, names and links are there at once, but the icons arrive later from the network.
        EXPECT_FALSE(Icon(k)->activeSelf()) << "hidden until its picture arrives";
    }
    harness.StepSeconds(0.5f);
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_TRUE(Icon(k)->activeSelf()) << k;
        EXPECT_NE(Icon(k)->GetComponent<engine::RawImage>()->texture, nullptr) << k;
    }
    // Each finished download must take its carrier object with it, so none is left once the
    // pictures are shown.
    EXPECT_EQ(Carriers(), 0);
    // Rows sit in list order under the parent.
    EXPECT_LT(promo->Rows()[0]->transform()->GetSiblingIndex(), promo->Rows()[2]->transform()->GetSiblingIndex());
    // Clicks the middle row, so a link taken from the first or last entry would be noticed.
    promo->Rows()[1]->GetComponent<GenericInstallAction>()->OnClickThisButton();
    EXPECT_EQ(engine::Application::OpenedUrls(), (std::vector<std::string>{"market://details?id=beta"}));
}

TEST_F(CrossPromotion, AFailedIconLeavesItsRowsIconHiddenAndTheRestWorking) {
    ServeIcon("https://img.example/alpha.png");
    // The second address has no scripted response, so its download fails while the first one
    // succeeds.
    promo->SetGamesJsonData(List({"alpha", "broken"}));
    harness.StepSeconds(0.5f);
    ASSERT_EQ(promo->Rows().size(), 2u);
    EXPECT_TRUE(Icon(0)->activeSelf());
    EXPECT_FALSE(Icon(1)->activeSelf());
    EXPECT_EQ(Name(1), "broken");
    EXPECT_TRUE(harness.Logged("Dp does not loaded succesfully"));
    // The install link comes from the list and not from the download, so it works without a
    // picture.
    promo->Rows()[1]->GetComponent<GenericInstallAction>()->OnClickThisButton();
    EXPECT_EQ(engine::Application::OpenedUrls(), (std::vector<std::string>{"market://details?id=broken"}));
}

TEST_F(CrossPromotion, AnEmptyOrMissingListAddsNoRowAndTheMoreGamesButtonStillShowsAfterTwoSeconds) {
    // The texts cover an empty list, a missing key, text that is not JSON, and a list whose
    // entries are not objects.
    for (const char* text : {R"({"gameList": []})", R"({"other": 1})", "not json", R"({"gameList": [1, "x"]})"}) {
        SCOPED_TRACE(text);
        engine::GameObject* button = menu->moreGamesButton.Get();
        ASSERT_NE(button, nullptr);
        // The scene is shared by all rounds of the loop, so the button is hidden and the flag
        // cleared each time. Otherwise a later round would pass on what an earlier one left
        // behind.
        button->SetActive(false);
        promo->isJsonDataSet = false;
        promo->SetGamesJsonData(text);
        EXPECT_TRUE(promo->Rows().empty());
        EXPECT_FALSE(promo->isJsonDataSet);
        // The checks at 1.9 and 2.1 seconds enclose the two-second delay without depending on the
        // exact frame.
        harness.StepSeconds(1.9f);
        EXPECT_FALSE(button->activeSelf());
        harness.StepSeconds(0.2f);
        EXPECT_TRUE(button->activeSelf());
    }
}

TEST_F(CrossPromotion, ASceneChangeDuringADownloadLeavesNoCarrierAndWritesIntoNoDeadRow) {
    engine::ScriptedResponse slow;
    slow.bytes = PngBytes();
    // The delay keeps the download running across the scene change below.
    slow.delayFrames = 30;
    web->Script("https://img.example/alpha.png", slow);
    promo->SetGamesJsonData(List({"alpha"}));
    // One frame is enough to start the download but far too short to finish it.
    harness.Step();
    EXPECT_EQ(Carriers(), 1);
    // The new scene has no panel, so the row waiting for the picture is gone when the response
    // arrives.
    harness.AddScene("Elsewhere", R"({"objects": [{"id": 1, "name": "Nothing"}]})");
    ASSERT_TRUE(harness.LoadScene("Elsewhere"));
    EXPECT_EQ(Carriers(), 1) << "the download goes on";
    // Forty frames outlast the delay of thirty, so the carrier has finished its work and removed
    // itself even though its row no longer exists.
    harness.Step(40);
    EXPECT_EQ(Carriers(), 0);
}

// The game list the collection ships as its remote value, on the icons the
// program's offline web serves.
class ShippedPromotion : public CrossPromotion {
  protected:
    // Done in the constructor because gtest runs SetUp after it, and SetUp decides there which
    // configuration to load and which icons to serve.
    ShippedPromotion() {
        shippedList = true;
        for (const char* icon : {"dino_dash", "paint_flow", "stack_tower"})
            iconsServedAtStart.push_back(std::string("https://ads.pocket-arcade.invalid/icons/") + icon + ".png");
    }
};

TEST_F(ShippedPromotion, TheShippedRemoteValueFillsThePanelAtStart) {
    FirebaseManager* firebase = FirebaseManager::instance.Get();
    ASSERT_NE(firebase, nullptr);
    EXPECT_FALSE(firebase->MORE_GAMES_VALUE.empty());
    // No test code hands over a list here: the manager has passed the shipped value to the panel
    // during start-up.
    EXPECT_TRUE(promo->isJsonDataSet);
    ASSERT_EQ(promo->Rows().size(), 3u);
    const char* names[] = {"Dino Dash", "Paint Flow", "Stack Tower"};
    harness.StepSeconds(0.5f);
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(Name(k), names[k]);
        EXPECT_TRUE(Icon(k)->activeSelf()) << k;
    }
    // The other remote values stay empty: the online-app link is not taken from the file.
    EXPECT_TRUE(FirebaseManager::tessarineOnlineUrl.empty());
    promo->Rows()[2]->GetComponent<GenericInstallAction>()->OnClickThisButton();
    EXPECT_EQ(engine::Application::OpenedUrls(),
              (std::vector<std::string>{"https://store.pocket-arcade.invalid/details?id=org.pocketarcade.stack"}));
}

TEST_F(CrossPromotion, DamagedRemoteValuesAddNoRowAndAreLogged) {
    FirebaseManager* firebase = FirebaseManager::instance.Get();
    ASSERT_NE(firebase, nullptr);
    struct Case {
        const char* file;
        bool logged;
    } cases[] = {
        {"not json", true},
        {"[1, 2]", true},
        {R"({"more_games_list": 5})", false},
        {R"({"more_games_list": "{\"gameList\": 3}"})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Messages from the previous case would otherwise satisfy the check for this one.
        harness.ClearLogs();
        // Swaps the built-in defaults and applies them again, which repeats the start-up step
        // without reloading the scene.
        firebase->remoteDefaults = std::make_shared<engine::TextAsset>("ludo/remote_config", c.file);
        firebase->ApplyRemoteValues();
        EXPECT_TRUE(promo->Rows().empty());
        EXPECT_EQ(harness.Logged("not a JSON object"), c.logged);
    }
}

TEST(GraphUtil, PictureQueryAppendsTheGivenOptionsInOrder) {
    struct Case {
        std::optional<int> width, height;
        std::optional<std::string> type;
        bool onlyURL;
        const char* expected;
    };
    // Options without a value are left out, and the question mark appears only if at least one is
    // present. The order is fixed as width, height, type, redirect. Asking for the address only
    // adds redirect=false.
    const Case cases[] = {
        {{}, {}, {}, false, "/42/picture"},
        {100, {}, {}, false, "/42/picture?g&width=100"},
        {{}, 50, {}, false, "/42/picture?g&height=50"},
        {100, 50, "square", true, "/42/picture?g&width=100&height=50&type=square&redirect=false"},
        {{}, {}, "large", false, "/42/picture?g&type=large"},
        {{}, {}, {}, true, "/42/picture?g&redirect=false"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GraphUtil::GetPictureQuery("42", c.width, c.height, c.type, c.onlyURL), c.expected);
}

TEST(GraphUtil, PictureURLAndScoreAreReadFromTheirEntries) {
    const auto result = engine::json::Parse(R"({"picture": {"data": {"url": "https://p.example/a.jpg"}}})");
    ASSERT_TRUE(result);
    EXPECT_EQ(GraphUtil::DeserializePictureURL(*result), "https://p.example/a.jpg");
    // The path can break at the first, second or last level, and each time the result is nullopt
    // and not an empty address.
    for (const char* missing : {R"({})", R"({"picture": 3})", R"({"picture": {"data": {}}})"})
        EXPECT_EQ(GraphUtil::DeserializePictureURL(*engine::json::Parse(missing)), std::nullopt) << missing;
    EXPECT_EQ(GraphUtil::GetScoreFromEntry(*engine::json::Parse(R"({"score": 1234})")), 1234);
    // A score may come as a number or as digits in a string, and an entry without one counts as 0.
    EXPECT_EQ(GraphUtil::GetScoreFromEntry(*engine::json::Parse(R"({"score": "77"})")), 77);
    EXPECT_EQ(GraphUtil::GetScoreFromEntry(*engine::json::Parse(R"({"name": "x"})")), 0);
}

TEST_F(CrossPromotion, TheRemoteKeysAreNamedWithEmptyValuesAndTheUpdateButtonOpensTheStore) {
    FirebaseManager* firebase = FirebaseManager::instance.Get();
    ASSERT_NE(firebase, nullptr);
    EXPECT_EQ(firebase->AD_PRIORITY_KEY, "ads_priority");
    // The priority is the one ad value with a default; the ad unit values below stay empty.
    EXPECT_EQ(firebase->AD_PRIORITY_VALUE, "0");
    for (const std::string* key : {&firebase->BANNER_AD_UNIT_KEY, &firebase->INTERSTITIAL_AD_UNIT_KEY,
                                   &firebase->REWARDED_AD_UNIT_KEY, &firebase->SECOND_INTERSTITIAL_AD_UNIT_KEY,
                                   &firebase->NATIVE_AD_UNIT_KEY})
        EXPECT_FALSE(key->empty());
    for (const std::string* value : {&firebase->BANNER_AD_UNIT_VALUE, &firebase->INTERSTITIAL_AD_UNIT_VALUE,
                                     &firebase->REWARDED_AD_UNIT_VALUE, &firebase->SECOND_INTERSTITIAL_AD_UNIT_VALUE,
                                     &firebase->NATIVE_AD_UNIT_VALUE, &firebase->MORE_GAMES_VALUE})
        EXPECT_TRUE(value->empty());
    // The update dialog is hidden, and its button opens the store page.
    ASSERT_NE(firebase->panelUpdateDialog.Get(), nullptr);
    // Looks at the whole parent chain, so a dialog under an inactive parent also counts as hidden.
    EXPECT_FALSE(firebase->panelUpdateDialog.Get()->activeInHierarchy());
    ASSERT_NE(firebase->updateButton.Get(), nullptr);
    // Runs the listeners directly, which works although the dialog around the button is hidden.
    firebase->updateButton.Get()->onClick.Invoke();
    // Stops the test here if nothing was opened, since the next line reads the first entry.
    ASSERT_EQ(engine::Application::OpenedUrls().size(), 1u);
    EXPECT_EQ(engine::Application::OpenedUrls()[0], services::DataGame::StorePage());
}

}  // namespace
}  // namespace ludo::testing
