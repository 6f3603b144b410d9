// The string tables and the language choice: first translation wins, bad
// entries are skipped, no entity is expanded, lookups fall back, and only
// supported language codes are ever used.
#include <gtest/gtest.h>

#include <map>

#include "engine/prefs/prefs.h"
#include "engine/testing/harness.h"
#include "framework/install.h"
#include "framework/localisation/language.h"
#include "framework/localisation/localisation.h"

namespace UniLocalisation {
namespace {

// The fixture replaces the table loader with one that serves XML from a map and counts the
// requests for each code, so a test writes its tables first and then looks strings up. Tests of
// the stored choice also build a Language component and read the preferences. The loaded tables
// and the loader are static, which is why both are reset around each test.
class LocalisationTest : public ::testing::Test {
  protected:
    LocalisationTest() {
        UniFramework::Install();
        Localisation::Reset();
        Localisation::SetTableLoader([this](const std::string& code) {
            ++loads[code];
            // Indexing the map gives an empty list for a code the test did not fill, so such a
            // language simply has no documents.
            return tables[code];
        });
    }
    ~LocalisationTest() override {
        // The loader captures this fixture, so it has to be removed before the fixture's maps are
        // destroyed.
        Localisation::SetTableLoader(nullptr);
        Localisation::Reset();
    }
    Language* MakeLanguage() {
        auto* o = h.world().CreateObject("Language");
        // The component is added to an inactive object so that its supported languages are set
        // before it starts up and picks one.
        o->SetActive(false);
        auto* l = o->AddComponent<Language>();
        l->supportedLanguages = {{SystemLanguage::English, "en-GB"}, {SystemLanguage::French, "fr"}};
        o->SetActive(true);
        return l;
    }
    engine::testing::Harness h;
    std::map<std::string, std::vector<std::string>> tables;
    std::map<std::string, int> loads;
};

TEST_F(LocalisationTest, TheFirstTranslationOfAnIdWinsAndTheErrorNamesBoth) {
    tables["en-GB"] = {R"(<Strings><String id="a">first</String></Strings>)",
                       R"(<Strings><String id="a">second</String><String id="b">bee</String></Strings>)"};
    // The second document repeats a but also brings b, so only the repeated id is dropped and the
    // rest of that document still counts.
    EXPECT_EQ(Localisation::GetString("a", "en-GB"), "first");
    EXPECT_EQ(Localisation::GetString("b", "en-GB"), "bee");
    EXPECT_TRUE(h.Logged("The translation for a in en-GB Already exist : first\nThe new translation : second will be ignored."));
    EXPECT_EQ(loads["en-GB"], 1);  // cached for the run
}

TEST_F(LocalisationTest, AStringWithoutAnIdIsSkippedAndTheRestLoads) {
    tables["en-GB"] = {R"(<Strings><String>lost</String><String id="ok">kept</String></Strings>)"};
    EXPECT_EQ(Localisation::GetString("ok", "en-GB"), "kept");
    EXPECT_TRUE(h.Logged("A String without an id"));
}

TEST_F(LocalisationTest, NoDeclaredEntityIsExpanded) {
    tables["en-GB"] = {R"(<?xml version="1.0"?><!DOCTYPE Strings [<!ENTITY boom "BOOM">]>
<Strings><String id="e">a &boom; b</String><String id="amp">x &amp; y</String></Strings>)"};
    // The check only demands that the declared text does not appear; it leaves open what stands in
    // place of the entity. The built-in amp entity below must still be decoded.
    EXPECT_EQ(Localisation::GetString("e", "en-GB").find("BOOM"), std::string::npos);
    EXPECT_EQ(Localisation::GetString("amp", "en-GB"), "x & y");
}

TEST_F(LocalisationTest, AMissingIdFallsBackToTheDefaultThenToItself) {
    tables["en-GB"] = {R"(<Strings><String id="hello">Hello</String></Strings>)"};
    tables["fr"] = {R"(<Strings><String id="bye">Au revoir</String></Strings>)"};
    EXPECT_EQ(Localisation::GetString("bye", "fr"), "Au revoir");
    // The fr table lacks hello, so the text comes from en-GB. An id found in neither table is
    // returned as it is.
    EXPECT_EQ(Localisation::GetString("hello", "fr"), "Hello");
    EXPECT_EQ(Localisation::GetString("nothing", "fr"), "nothing");
}

TEST_F(LocalisationTest, AnUnsafeCodeLoadsNothing) {
    EXPECT_EQ(Localisation::GetString("x", "../settings"), "x");
    // The loader was not even asked, so the refusal happens before any table is requested. Using
    // count avoids creating the entry being checked.
    EXPECT_EQ(loads.count("../settings"), 0u);
    EXPECT_TRUE(h.Logged("Refused the language code '../settings'"));
}

TEST_F(LocalisationTest, OnlySupportedCodesAreSelectedStoredAndRestored) {
    tables["fr"] = {R"(<Strings><String id="t">oui</String></Strings>)"};
    Language* l = MakeLanguage();
    EXPECT_EQ(l->SelectedLanguageCode(), "en-GB");
    l->SetLanguageCodeFromHTML("../x");
    EXPECT_EQ(l->SelectedLanguageCode(), "en-GB");
    // A rejected code must leave the preferences untouched as well as the current selection.
    EXPECT_FALSE(engine::Prefs::HasKey(Language::kSelectedLanguageCodeKey));
    l->SetSelectedLanguageCode("fr");
    // Without a code the lookup uses the selected language.
    EXPECT_EQ(Localisation::GetString("t"), "oui");
    EXPECT_EQ(engine::Prefs::GetString(Language::kSelectedLanguageCodeKey), "fr");
    engine::Destroy(l->gameObject());
    h.Step();
    // With the old component gone and the static state reset, fr can only come back from the
    // preferences.
    Localisation::Reset();
    EXPECT_EQ(MakeLanguage()->SelectedLanguageCode(), "fr");  // the next start restores it
}

TEST_F(LocalisationTest, ADamagedStoredCodeIsIgnored) {
    engine::Prefs::SetString(Language::kSelectedLanguageCodeKey, "../../x");
    EXPECT_EQ(MakeLanguage()->SelectedLanguageCode(), "en-GB");
    EXPECT_TRUE(h.Logged("Ignored the stored language code"));
}

TEST(FlipString, ReversesEveryLineAndKeepsTheirOrder) {
    // FlipString turns each line around in place, while Reverse turns the whole text around and so
    // swaps the lines too.
    EXPECT_EQ(Localisation::FlipString("abc\nde"), "cba\ned");
    EXPECT_EQ(Localisation::Reverse("abc\nde"), "ed\ncba");
}

// This test does not use the fixture and installs no loader, so the lookups read the real tables.
TEST(ShippedTables, BothLanguagesReadWithoutErrors) {
    engine::testing::Harness h;
    Localisation::Reset();
    EXPECT_EQ(Localisation::GetString("snake.game_over", "en-GB"), "Game over");
    EXPECT_EQ(Localisation::GetString("snake.game_over", "fr"), "Partie terminée");
    EXPECT_EQ(Localisation::GetString("snake.back", "fr"), "Back");  // from the default
    for (const auto& log : h.logs()) EXPECT_NE(log.level, engine::LogLevel::Error) << log.message;
    Localisation::Reset();
}

}  // namespace
}  // namespace UniLocalisation
