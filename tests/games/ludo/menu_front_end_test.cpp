// The second front-end's menu: the coin account, the daily bonus and the
// stored choices of "MENU".
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/transform.h"
#include "engine/platform/application.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "games/ludo/daily_bonus_clock.h"
#include "games/ludo/ludo_score_manager.h"
#include "games/ludo/ludo_sounds_manager.h"
#include "menu_scene_fixture.h"

namespace ludo::testing {
namespace {

using engine::Prefs;

// Looks at the object's own flag and not at its parents, so a panel inside a hidden parent can
// still count as shown. Null counts as hidden.
bool Shown(const engine::Handle<engine::GameObject>& o) { return o.Get() && o.Get()->activeSelf(); }

engine::DateTime At(int day, int hour, int minute, int second) { return {2026, 3, day, hour, minute, second, 0}; }

// ---- the coin account ----

TEST_F(MenuSceneTest, CoinAccountStartsAt500AndNeverGoesBelowZero) {
    OpenMenu();
    LudoScoreManager* score = LudoScoreManager::instance.Get();
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->GetCurrentScore(), 500);
    score->IncreaseCurrentScore(120);
    // Reading the preference directly shows that a change is stored at once: 500 + 120 = 620.
    EXPECT_EQ(Prefs::GetInt("ludomainscore"), 620);
    score->DecreaseCurrentScore(20);
    EXPECT_EQ(score->GetCurrentScore(), 600);
    score->DecreaseCurrentScore(1000);
    EXPECT_EQ(score->GetCurrentScore(), 0);
    // The balance is written past the manager, which must pick it up. 2147483600 + 1000 does not
    // fit in an int, so the sum stops at the largest value, 2147483647, instead of wrapping to a
    // negative balance.
    Prefs::SetInt("ludomainscore", 2147483600);
    score->IncreaseCurrentScore(1000);
    EXPECT_EQ(score->GetCurrentScore(), 2147483647);
}

// ---- the daily bonus's time arithmetic ----

TEST(DailyBonusClock, SecondsLeftAroundTheDay) {
    // The countdown starts at 23:59:59, which is 86399 seconds, and loses the time since the
    // claim: one hour on leaves 86399 - 3600 = 82799. It therefore reaches 0 one second before a
    // full day has passed. Results below 0 are held at 0, and a claim in the future counts as made
    // now.
    struct Case {
        engine::DateTime claim, now;
        int left;
    } cases[] = {
        {At(10, 8, 0, 0), At(10, 8, 0, 0), 86399},   // just claimed
        {At(10, 8, 0, 0), At(10, 9, 0, 0), 82799},   // one hour on: 22:59:59
        {At(10, 8, 0, 0), At(11, 7, 59, 59), 0},     // 23:59:59 on, the countdown is over
        {At(10, 8, 0, 0), At(11, 8, 0, 0), 0},       // exactly a day
        {At(10, 8, 0, 0), At(11, 8, 0, 1), 0},       // more than a day
        {At(10, 23, 30, 0), At(11, 0, 30, 0), 82799},  // across midnight
        {At(10, 8, 0, 0), At(9, 8, 0, 0), 86399},    // clock set back: as if claimed now
    };
    for (const Case& c : cases)
        EXPECT_EQ(BonusSecondsLeft(c.claim, c.now), c.left) << c.now.day << " " << c.now.hour;
    // Without a stored claim there is nothing to wait for.
    EXPECT_EQ(BonusSecondsLeft(std::nullopt, At(10, 8, 0, 0)), 0);
    // 82799 is 22 * 3600 + 59 * 60 + 59. The parts are not padded with zeros, so 61 seconds read
    // "0:1:1".
    EXPECT_EQ(FormatBonusCountdown(82799), "22:59:59");
    EXPECT_EQ(FormatBonusCountdown(61), "0:1:1");
}

TEST_F(MenuSceneTest, DamagedClaimTimeMakesTheBonusAvailable) {
    StoreBonusClaim(At(10, 8, 0, 0));
    // One bad field is enough: month 14 makes the whole stored claim count as absent, although the
    // other parts are still valid.
    Prefs::SetInt("month", 14);
    EXPECT_FALSE(StoredBonusClaim().has_value());
    OpenMenu();
    EXPECT_TRUE(bonus->IsAvailable());
    EXPECT_TRUE(harness.Logged("damaged"));
}

// ---- the daily bonus panel ----

TEST_F(MenuSceneTest, FirstBonusIsAvailableAndAClaimPays200Once) {
    OpenMenu();
    EXPECT_FALSE(Shown(bonus->bonusPanel));
    EXPECT_TRUE(bonus->IsAvailable());
    EXPECT_TRUE(Shown(bonus->claimButton));
    bonus->OpenBonusPanel();
    bonus->ClaimBonus();
    engine::Transform* chest = bonus->chestImage.Get()->transform();
    EXPECT_EQ(chest->childCount(), 13);
    // The coins start scattered around the chest, not stacked on its centre.
    int offCentre = 0;
    for (int i = 0; i < chest->childCount(); ++i) {
        // Distances are compared as squares. Each coin must lie within 60 units of the chest, with
        // a little slack for rounding. At least 10 of the 13 must be more than one unit off
        // centre, which leaves room for a few that land near the middle.
        const engine::Vector3 d = chest->GetChild(i)->position() - chest->position();
        EXPECT_LE(d.x * d.x + d.y * d.y, 60.0f * 60.0f + 1e-2f);
        if (d.x * d.x + d.y * d.y > 1.0f) ++offCentre;
    }
    EXPECT_GE(offCentre, 10);
    // The account is paid at once, 500 + 200 = 700, while the coins are still on screen.
    EXPECT_EQ(LudoScoreManager::Stored(), 700);
    EXPECT_FALSE(bonus->IsAvailable());
    EXPECT_FALSE(Shown(bonus->claimButton));
    EXPECT_EQ(bonus->SecondsLeft(), 86399);
    EXPECT_EQ(bonus->scoreText.Get()->text(), "700");
    EXPECT_TRUE(bonus->closeButton.Get()->interactable());
    EXPECT_EQ(Prefs::GetInt("hour"), 8);
    EXPECT_EQ(Prefs::GetInt("minit"), 30);
    // The bonus is already used up, so a second claim must pay nothing.
    bonus->ClaimBonus();
    EXPECT_EQ(LudoScoreManager::Stored(), 700);
    // The countdown runs on scaled time and the coins fly off and vanish.
    harness.StepSeconds(10.0f);
    // Ten seconds after the claim 86399 has fallen to 86389, which is 23:59:49.
    EXPECT_EQ(bonus->countdownText.Get()->text(), "23:59:49");
    EXPECT_EQ(bonus->chestImage.Get()->transform()->childCount(), 0);
}

TEST_F(MenuSceneTest, TheCountingClaimCountsOneCoinAtATimeThenPays100) {
    OpenMenu();
    bonus->OpenBonusPanel();
    // This claim uses up the bonus and stores its time at the start, but pays at the end. Until
    // then the text runs ahead of the account, from 501 at once, and the close button stays
    // locked.
    bonus->ClaimBonusCounting();
    EXPECT_FALSE(bonus->IsAvailable());
    EXPECT_FALSE(bonus->closeButton.Get()->interactable());
    EXPECT_EQ(Prefs::GetInt("hour"), 8);
    EXPECT_EQ(bonus->scoreText.Get()->text(), "501");
    bonus->ClaimBonusCounting();  // a second tap while it counts
    bonus->ClaimBonus();
    // At this frame length the text gains one coin per step, so 49 steps take it from 501 to 550.
    harness.dt = 0.005f;
    harness.Step(49);
    EXPECT_EQ(bonus->scoreText.Get()->text(), "550");
    EXPECT_EQ(LudoScoreManager::Stored(), 500) << "the account pays at the end";
    // Fifty steps reach 600; the other ten leave room for the payment.
    harness.Step(60);
    EXPECT_EQ(LudoScoreManager::Stored(), 600);
    EXPECT_EQ(bonus->scoreText.Get()->text(), "600");
    EXPECT_TRUE(bonus->closeButton.Get()->interactable());
    // The 109 steps cover about 0.55 seconds, less than one tick of the countdown, so it still
    // shows its full value.
    EXPECT_EQ(bonus->SecondsLeft(), 86399);
}

TEST_F(MenuSceneTest, BonusCountdownSurvivesARestartAndRunsOut) {
    OpenMenu();
    bonus->ClaimBonus();
    // 23 hours later the game starts again: one hour left.
    engine::Clock::AdvanceSeconds(23 * 3600);
    OpenMenu();
    EXPECT_FALSE(bonus->IsAvailable());
    EXPECT_EQ(bonus->SecondsLeft(), 3599);
    EXPECT_EQ(bonus->hours, 0);
    EXPECT_EQ(bonus->minutes, 59);
    harness.dt = 0.25f;
    // This stops about one second short of the end, and the next two seconds cross it, so the
    // bonus must open by itself in the running scene.
    harness.StepSeconds(3598.0f);
    EXPECT_FALSE(bonus->IsAvailable());
    harness.StepSeconds(2.0f);
    EXPECT_TRUE(bonus->IsAvailable());
    EXPECT_TRUE(Shown(bonus->claimButton));
    bonus->ClaimBonus();
    EXPECT_EQ(LudoScoreManager::Stored(), 900);
}

TEST_F(MenuSceneTest, BonusIsBackAfterMoreThanADay) {
    OpenMenu();
    bonus->ClaimBonus();
    engine::Clock::AdvanceSeconds(24 * 3600 + 1);
    OpenMenu();
    EXPECT_TRUE(bonus->IsAvailable());
}

// ---- the menu's stored choices ----

TEST_F(MenuSceneTest, StartResetsTheChoicesAndHidesThePanels) {
    // Values left by an earlier session are stored first, to show that the start overwrites them.
    Prefs::SetString("PlayerColor", "G");
    Prefs::SetInt("NoOfPlayers", 4);
    OpenMenu();
    EXPECT_EQ(Prefs::GetString("PlayerColor"), "R");
    EXPECT_EQ(Prefs::GetInt("NoOfPlayers"), 2);
    for (const auto& panel : {menu->selectionParent, menu->onlineAppPanel, menu->settingsPanel, menu->exitPanel})
        EXPECT_FALSE(Shown(panel));
    // The shipped remote values hold a game list: the more-games button shows at once.
    EXPECT_TRUE(Shown(menu->moreGamesButton));
}

TEST_F(MenuSceneTest, WithoutAGameListTheMoreGamesButtonWaitsTwoSeconds) {
    // The text has to be replaced before OpenMenu, because the menu uses the list from its start
    // on.
    harness.scenes().AddText("ludo/remote_config", R"({"more_games_list": ""})");
    OpenMenu();
    EXPECT_FALSE(Shown(menu->moreGamesButton));
    harness.StepSeconds(3);
    EXPECT_FALSE(Shown(menu->moreGamesButton));  // nothing set the list, so nothing shows it
}

TEST_F(MenuSceneTest, ComputerGameStoresSeatsColourAndNames) {
    OpenMenu();
    menu->WithComputer();
    EXPECT_EQ(Prefs::GetInt("GameType"), 1);
    EXPECT_TRUE(Shown(menu->selectionParent));
    EXPECT_TRUE(Shown(menu->twoSeatPanel));
    // Switching seats gives two toggle events, one on and one off. If the off event stored its
    // value too, the 4 would be overwritten with 2.
    menu->FourPlayer(true);
    menu->TwoPlayer(false);  // a toggle turning off stores nothing
    EXPECT_EQ(Prefs::GetInt("NoOfPlayers"), 4);
    menu->Next();
    EXPECT_FALSE(Shown(menu->twoSeatPanel));
    EXPECT_TRUE(Shown(menu->colorPanel));
    menu->SelectBluePlayer(true);
    menu->SelectRedPlayer(false);
    EXPECT_EQ(Prefs::GetString("PlayerColor"), "B");
    menu->PlayGame();
    const char* names[] = {"You", "Computer1", "Computer2", "Computer3"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Prefs::GetString(MenuHandler::NameKey(i)), names[i]);
}

TEST_F(MenuSceneTest, LocalGameShowsOneNamePanelAndStoresItsNames) {
    OpenMenu();
    menu->LocalMultiplayer();
    EXPECT_EQ(Prefs::GetInt("GameType"), 2);
    EXPECT_TRUE(Shown(menu->localPanel));
    menu->ThreeP();
    EXPECT_EQ(Prefs::GetInt("NoOfPlayers"), 3);
    for (size_t i = 0; i < 3; ++i) {
        // Panels and buttons are indexed by seat count minus two, so three seats means index 1.
        // The button's first child is the mark of the current choice.
        EXPECT_EQ(Shown(menu->namePanels[i]), i == 1);
        EXPECT_EQ(menu->seatCountButtons[i].Get()->transform()->GetChild(0)->gameObject()->activeSelf(), i == 1);
    }
    menu->threeSeatNames[0].Get()->set_text("Ann");
    menu->threeSeatNames[2].Get()->set_text("Cy");
    // Another colour is stored first, so the "R" below can only come from LocalMPlayerNext.
    Prefs::SetString("PlayerColor", "Y");
    menu->LocalMPlayerNext();
    EXPECT_EQ(Prefs::GetString("PlayerColor"), "R");
    EXPECT_EQ(Prefs::GetString("player1name"), "Ann");
    EXPECT_EQ(Prefs::GetString("player2name"), "Player 2");  // left empty
    EXPECT_EQ(Prefs::GetString("player3name"), "Cy");
    EXPECT_FALSE(Prefs::HasKey("player4name"));
}

TEST_F(MenuSceneTest, MusicAndSoundSwitchesMuteTheirSources) {
    OpenMenu();
    engine::AudioSource* music = harness.world().FindWithTag("bk")->GetComponent<engine::AudioSource>();
    LudoSoundsManager* sounds = LudoSoundsManager::instance.Get();
    ASSERT_NE(sounds, nullptr);
    EXPECT_FALSE(music->mute);
    menu->Music();
    EXPECT_EQ(Prefs::GetInt("music"), 0);
    EXPECT_TRUE(music->mute);
    EXPECT_FALSE(sounds->interfaceSource.Get()->mute);
    menu->Sound();
    EXPECT_EQ(Prefs::GetInt("sound"), 0);
    EXPECT_TRUE(sounds->interfaceSource.Get()->mute);
    EXPECT_TRUE(sounds->gamePlaySource.Get()->mute);
    // The switches come back with the next start.
    OpenMenu();
    EXPECT_TRUE(harness.world().FindWithTag("bk")->GetComponent<engine::AudioSource>()->mute);
    menu->Music();
    EXPECT_EQ(Prefs::GetInt("music"), 1);
}

TEST_F(MenuSceneTest, SettingsPanelHidesAfterItsButtonsSlideBack) {
    OpenMenu();
    menu->OpenSettingPanel();
    EXPECT_TRUE(Shown(menu->settingsPanel));
    harness.StepSeconds(0.5f);
    EXPECT_NEAR(menu->musicButton.Get()->position().y, menu->musicOpenSpot.Get()->position().y, 0.5f);
    menu->CloseSettingPanel();
    // After 0.2 seconds the buttons are still sliding and the panel must stay visible; after 0.4
    // seconds it is gone.
    harness.StepSeconds(0.2f);
    EXPECT_TRUE(Shown(menu->settingsPanel));
    harness.StepSeconds(0.2f);
    EXPECT_FALSE(Shown(menu->settingsPanel));
}

TEST_F(MenuSceneTest, OnlinePanelShowsTheChildOfTheFlag) {
    for (int flag : {0, 1}) {
        // The flag is set before the menu loads. A 1 shows the first child, any other value the
        // second.
        Prefs::SetInt("tessarineflag", flag);
        OpenMenu();
        menu->OnlineMultiplayer();
        engine::Transform* panel = menu->onlineAppPanel.Get()->transform();
        EXPECT_EQ(panel->GetChild(0)->gameObject()->activeSelf(), flag == 1);
        EXPECT_EQ(panel->GetChild(1)->gameObject()->activeSelf(), flag != 1);
        menu->HideOnlineTessarinePanel();
        EXPECT_FALSE(Shown(menu->onlineAppPanel));
    }
    Prefs::DeleteKey("tessarineflag");
}

TEST_F(MenuSceneTest, BackKeyClosesPanelsThenAsksToQuit) {
    // The platform setting is global to the process, so the last line of the test sets it to Linux
    // again.
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    OpenMenu();
    menu->WithComputer();
    menu->OpenSettingPanel();
    harness.Key(engine::KeyCode::Escape);
    harness.Step();
    EXPECT_FALSE(Shown(menu->selectionParent));
    EXPECT_FALSE(Shown(menu->twoSeatPanel));
    // The same key press also closed the settings, but that panel stays visible until its buttons
    // have slid back, so it is checked later than the others.
    harness.StepSeconds(0.4f);
    EXPECT_FALSE(Shown(menu->settingsPanel));
    EXPECT_FALSE(Shown(menu->exitPanel));
    harness.Key(engine::KeyCode::Escape);
    harness.Step();
    EXPECT_TRUE(Shown(menu->exitPanel));
    // With the exit question open the key closes nothing.
    menu->OnlineMultiplayer();
    harness.Key(engine::KeyCode::Escape);
    harness.Step();
    EXPECT_TRUE(Shown(menu->onlineAppPanel));
    menu->No();
    EXPECT_FALSE(Shown(menu->exitPanel));
    menu->Yes();
    EXPECT_TRUE(engine::Application::QuitRequested());
    engine::Application::SetPlatform(engine::RuntimePlatform::Linux);
}

}  // namespace
}  // namespace ludo::testing
