// The player record: stored values, the clamped selected and unlocked
// indices, highscores, completion, boosters and the save file.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/data/base64.h"
#include "engine/data/files.h"
#include "engine/testing/harness.h"
#include "games/blocklight/boosters.h"
#include "games/blocklight/file_manager.h"
#include "games/blocklight/player_data.h"

namespace blocklight {
namespace {

// Exercises the player record through its singleton and through BoosterService, with a new
// instance, a catalogue of five levels and the harness's data directory for each test. Changes
// made through d are read back from the same record, from a new instance after a reset, or from a
// record loaded out of the save file. The level count and the instance are static, so the fixture
// sets the first and resets the second around each test.
class PlayerRecord : public ::testing::Test {
protected:
    PlayerRecord() {
        engine::Files::SetDataPath(h.dataDir());
        // Being static, the count outlives a test; setting it here undoes the single-level
        // catalogue another test chooses.
        PlayerData::levelCount = 5;
    }
    static PlayerData& Fresh() {
        PlayerData::ResetInstance();
        return PlayerData::Instance();
    }
    ~PlayerRecord() override { PlayerData::ResetInstance(); }
    engine::testing::Harness h;
    // Members are built in the order they are declared, so the harness exists before the record is
    // first made. Keep h above d.
    PlayerData& d = Fresh();
};

TEST_F(PlayerRecord, FirstReadStoresItsDefault) {
    EXPECT_EQ(d.GetValue(PlayerData::PlayerDataIntValues::VibrateEnabled, 7), 7);
    // The second read passes 0 and still gets 7, so reading is also a write and the first caller's
    // default wins.
    EXPECT_EQ(d.GetValue(PlayerData::PlayerDataIntValues::VibrateEnabled, 0), 7);
    EXPECT_TRUE(d.soundEnabled());
}

TEST_F(PlayerRecord, SelectedIndexClampsAndRaisesUnlocked) {
    // With five levels the last index is 4, so 7 becomes 4, and the unlocked index is pulled up to
    // match. At the other end -3 becomes 0.
    d.set_selectedLevelIdx(7);
    EXPECT_EQ(d.selectedLevelIdx(), 4);
    EXPECT_EQ(d.unlockedLevelIdx(), 4);
    d.set_selectedLevelIdx(1);
    EXPECT_EQ(d.selectedLevelIdx(), 1);
    EXPECT_EQ(d.unlockedLevelIdx(), 4);  // below the unlocked one: unchanged
    d.set_selectedLevelIdx(-3);
    EXPECT_EQ(d.selectedLevelIdx(), 0);
}

TEST_F(PlayerRecord, AfterARestartUnlockedEqualsTheStoredSelection) {
    d.set_selectedLevelIdx(3);
    PlayerData::ResetInstance();
    // The record is asked for again because d was bound to the instance from before the reset.
    EXPECT_EQ(PlayerData::Instance().unlockedLevelIdx(), 3);
}

TEST_F(PlayerRecord, ASingleLevelCatalogueNeverChangesTheUnlockedIndex) {
    PlayerData::levelCount = 1;
    EXPECT_EQ(d.unlockedLevelIdx(), 0);
    // With one level the only valid index is 0, so asking for 3 leaves it there.
    d.set_unlockedLevelIdx(3);
    EXPECT_EQ(d.unlockedLevelIdx(), 0);
}

TEST_F(PlayerRecord, HighscoresKeepTheBestOfEach) {
    auto first = d.SetHighscore(2, 100, 1);
    EXPECT_TRUE(first.newScore && first.newStars);
    // Score and stars are judged apart: 50 does not beat 100 but 3 beats 1, so the record ends as
    // 100 with 3 stars, mixed from two runs.
    auto second = d.SetHighscore(2, 50, 3);
    EXPECT_FALSE(second.newScore);
    EXPECT_TRUE(second.newStars);
    EXPECT_EQ(d.GetLevelHighscore(2)->score, 100);
    EXPECT_EQ(d.GetLevelHighscore(2)->stars, 3);
    EXPECT_EQ(d.GetHighestHighscore(), 100);
    // A highscore on level 2 alone does not count, as levels 0 and 1 have none. Once both are
    // filled the answer is 2: the run of levels must be unbroken from the start.
    EXPECT_EQ(d.GetHighestLevelIndexWithHighscore(), -1);
    d.SetHighscore(0, 1, 0);
    d.SetHighscore(1, 1, 0);
    EXPECT_EQ(d.GetHighestLevelIndexWithHighscore(), 2);
    d.SetCompletionPercentage(40, 3);
    d.SetCompletionPercentage(20, 3);
    EXPECT_EQ(d.GetCompletionPercentage(3), 40);
}

TEST_F(PlayerRecord, SaveFileRoundTrip) {
    d.SetHighscore(0, 120, 2);
    d.SetCompletionPercentage(60, 2);
    d.set_soundEnabled(false);
    d.SetBoosterUnlock(BoosterType::SpringShoes, true);
    d.SaveData();
    auto text = engine::Files::ReadAllText(PlayerData::FilePath());
    ASSERT_TRUE(text);
    // The file is checked as text first, which pins key names and spacing, and only then loaded
    // into a second record.
    auto plain = engine::base64::Decode(*text);
    ASSERT_TRUE(plain);
    EXPECT_NE(plain->find("\"levelHighscores\": {"), std::string::npos);
    EXPECT_NE(plain->find("\"skins\": null"), std::string::npos);
    EXPECT_NE(plain->find("\"SpringShoes\""), std::string::npos);
    auto back = PlayerData::LoadFromFile(PlayerData::FilePath());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetLevelHighscore(0)->score, 120);
    EXPECT_EQ(back->GetCompletionPercentage(2), 60);
    EXPECT_FALSE(back->soundEnabled());
    EXPECT_TRUE(back->IsBoosterUnlocked(BoosterType::SpringShoes));
}

TEST_F(PlayerRecord, MapsNeverMadeAreNull) {
    std::string text = engine::json::WriteIndented(d.ToJson(), 2);
    // A map stays null until something is written to it, so this test must not call a setter
    // before writing the record out.
    EXPECT_NE(text.find("\"levelHighscores\": null"), std::string::npos);
    EXPECT_NE(text.find("\"boosterScores\": null"), std::string::npos);
}

TEST_F(PlayerRecord, DamagedSaveIsLoggedAndGivesNothing) {
    engine::Files::WriteAllText(PlayerData::FilePath(), "%%% not base64 %%%");
    EXPECT_FALSE(PlayerData::LoadFromFile(PlayerData::FilePath()));
    EXPECT_TRUE(h.Logged("Could not decrypt: "));
    // This text decrypts, but its JSON is cut short, so loading still gives nothing.
    engine::Files::WriteAllText(PlayerData::FilePath(), FileManager::EncryptString("{\"levelHighscores\": [1"));
    EXPECT_FALSE(PlayerData::LoadFromFile(PlayerData::FilePath()));
    // Well-formed JSON with unusable entries does load: the key "x" is no level number, and the
    // score "a" of level 2 reads as 0.
    engine::Files::WriteAllText(PlayerData::FilePath(),
                                FileManager::EncryptString(R"({"levelHighscores": {"x": 1, "2": {"score": "a"}}})"));
    auto odd = PlayerData::LoadFromFile(PlayerData::FilePath());
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->GetLevelHighscore(2)->score, 0);
    EXPECT_FALSE(PlayerData::LoadFromFile(h.dataDir() + "/missing.dat"));
}

TEST_F(PlayerRecord, GameDataIsAlwaysTheEmptyObject) {
    PlayerData::SaveGameData();
    EXPECT_EQ(*engine::Files::ReadAllText(PlayerData::GameDataPath()), "e30=");
}

TEST_F(PlayerRecord, BoosterChargesMandatoryFirst) {
    // Spending fails and adding charges is ignored while the booster has no entry; unlocking it
    // below makes one.
    EXPECT_FALSE(d.ConsumeBooster(BoosterType::MagicHat, 1));  // no entry
    d.AddRegularBoosterCharges(BoosterType::MagicHat, 2);       // no entry: nothing
    EXPECT_EQ(d.GetTotalBoosterAmmount(BoosterType::MagicHat), 0);
    BoosterService service(d);
    service.UnlockWithCharges(BoosterType::MagicHat);
    EXPECT_TRUE(d.IsBoosterUnlocked(BoosterType::MagicHat));
    EXPECT_EQ(d.GetMandatoryBoosterAmmount(BoosterType::MagicHat), 1);
    EXPECT_EQ(d.GetRegularBoosterAmmount(BoosterType::MagicHat), 2);
    // A purchase takes the mandatory charge first, going from 1 and 2 to 0 and 2. The two regular
    // ones then cover two calls, and the third is refused.
    EXPECT_TRUE(service.PurchaseBooster(BoosterType::MagicHat));
    EXPECT_EQ(d.GetMandatoryBoosterAmmount(BoosterType::MagicHat), 0);
    EXPECT_TRUE(d.ConsumeBooster(BoosterType::MagicHat, 1));
    EXPECT_TRUE(d.ConsumeBooster(BoosterType::MagicHat, 1));
    EXPECT_FALSE(d.ConsumeBooster(BoosterType::MagicHat, 1));
    // Three charges were spent but one booster is active; clearing that list is a separate call.
    EXPECT_EQ(service.GetCurrentActiveBoosters().size(), 1u);
    service.ConsumeCurrentActiveBoostres();
    EXPECT_TRUE(service.GetCurrentActiveBoosters().empty());
    d.SetBoosterUnlock(BoosterType::MetalBoots, false);
    d.AddMandatoryBoosterCharges(BoosterType::MetalBoots, 1);
    EXPECT_FALSE(d.ConsumeBooster(BoosterType::MetalBoots, 1));  // locked
}

TEST_F(PlayerRecord, BoosterUnlockLevels) {
    BoosterService service(d);
    EXPECT_FALSE(BoosterService::AreBoostersActive());
    EXPECT_FALSE(service.ShouldShowBoosterUnlockedPopup(3));
    // The answer is true at index 4 although boosters are switched off, so callers have to check
    // the switch themselves.
    EXPECT_TRUE(service.ShouldShowBoosterUnlockedPopup(4));
    // At index 8 both boosters are due, and the earlier one is offered until it is unlocked; then
    // the next takes its place.
    EXPECT_EQ(service.GetCurrentUnlockedBooster(8), BoosterType::MagicHat);
    service.UnlockWithCharges(BoosterType::MagicHat);
    EXPECT_EQ(service.GetCurrentUnlockedBooster(8), BoosterType::SpringShoes);
    // A value outside the known boosters gives -1 instead of a level.
    EXPECT_EQ(service.GetBoosterUnlockLevel(static_cast<BoosterType>(9)), -1);
}

}  // namespace
}  // namespace blocklight
