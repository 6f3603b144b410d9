// Fonts per language: the reference language's i-th font becomes the selected
// language's i-th (size factor, style, case), a language without a scheme
// takes "fallback", then the reference fonts; nothing changes without a
// Language or for a font the reference scheme does not list.
#include <gtest/gtest.h>

#include <memory>

#include "engine/prefs/prefs.h"
#include "engine/render/text_mesh_label.h"
#include "engine/testing/harness.h"
#include "framework/install.h"
#include "framework/localisation/font_localisation.h"
#include "framework/localisation/language.h"
#include "framework/localisation/localisation.h"

namespace UniLocalisation {
namespace {

using engine::FontStyle;

// Checks how a label's font, size, style and letter case follow the selected language. Each test
// builds a Language, a FontLocalisation with one scheme object per language code, and labels that
// use fonts of the reference language "en". The font map depends on the language selected when it
// is built and is then kept, so the language normally has to exist first and each table case needs
// a new world. The localisation state and its table loader are static, so the fixture resets them
// before and after each test.
class FontLocalisationTest : public ::testing::Test {
  protected:
    FontLocalisationTest() {
        UniFramework::Install();
        Localisation::Reset();
        // The tables are empty, so a text has no translation and shows its own ID, which the label
        // test relies on.
        Localisation::SetTableLoader([](const std::string&) { return std::vector<std::string>{}; });
    }
    ~FontLocalisationTest() override {
        Localisation::SetTableLoader(nullptr);
        Localisation::Reset();
    }
    FontLocalisationScheme* Scheme(const char* name, std::vector<LanguageFont> fonts) {
        auto* s = hp->world().CreateObject(name)->AddComponent<FontLocalisationScheme>();
        s->fonts = std::move(fonts);
        return s;
    }
    void MakeLanguage(const std::string& selected) {
        // The selected code is stored before the Language becomes active, so that it starts with
        // this choice.
        engine::Prefs::SetString(Language::kSelectedLanguageCodeKey, selected);
        auto* o = hp->world().CreateObject("Language");
        // The object stays inactive while its list is filled, so the component does not start with
        // an empty set of languages.
        o->SetActive(false);
        o->AddComponent<Language>()->supportedLanguages = {
            {SystemLanguage::English, "en"}, {SystemLanguage::French, "fr"}, {SystemLanguage::German, "de"}};
        o->SetActive(true);
    }
    // Schemes for "en" (Sans, Serif), "fr" (Mono, larger, upper case, bold)
    // and, when asked, "fallback" (Serif for Sans).
    FontLocalisation* MakeFonts(bool withFallback) {
        // The number after a font name is a relative change of size: 0.5 turns 10 into 15 and -0.5
        // turns 10 into 5. Entries with only a name keep the size, style and case. Position in the
        // list matters, since fonts are paired by index with those of "en".
        std::vector<LanguageFonts> list = {
            {"en", Scheme("En", {{"DejaVuSans"}, {"DejaVuSerif"}})},
            {"fr", Scheme("Fr", {{"DejaVuSansMono", 0.5f, ETextCase::UpperCase, FontStyle::Bold}})}};
        if (withFallback) list.push_back({"fallback", Scheme("Fallback", {{"DejaVuSerif", -0.5f}})});
        auto* o = hp->world().CreateObject("FontLocalisation");
        // Activation waits until the schemes are assigned, because the map is built once and would
        // otherwise miss them.
        o->SetActive(false);
        auto* f = o->AddComponent<FontLocalisation>();
        f->languageFonts = list;
        o->SetActive(true);
        return f;
    }
    engine::TextMeshLabel* Label(const std::string& font) {
        auto* label = hp->world().CreateObject("Label")->AddComponent<engine::TextMeshLabel>();
        label->font = font;
        label->fontSize = 10;
        return label;
    }
    // A new world, as each case of a table needs.
    void Fresh() {
        // The old world is destroyed before the new one is constructed; assigning straight away
        // would have both alive for a moment.
        hp.reset();
        hp = std::make_unique<engine::testing::Harness>();
    }
    std::unique_ptr<engine::testing::Harness> hp = std::make_unique<engine::testing::Harness>();
};

struct Case {
    const char* language;
    bool fallback;
    const char* font;  // a reference font
    const char* expectFont;
    float expectSize;
    FontStyle expectStyle;
    ETextCase expectCase;
};

TEST_F(FontLocalisationTest, EachReferenceFontMapsToTheSelectedLanguagesFontOfTheSamePlace) {
    const Case cases[] = {
        {"fr", true, "DejaVuSans", "DejaVuSansMono", 15, FontStyle::Bold, ETextCase::UpperCase},
        // The French list is shorter: its second reference font stays.
        {"fr", true, "DejaVuSerif", "DejaVuSerif", 10, FontStyle::Normal, ETextCase::Free},
        // German has no scheme: "fallback", else the reference fonts.
        {"de", true, "DejaVuSans", "DejaVuSerif", 5, FontStyle::Normal, ETextCase::Free},
        {"de", false, "DejaVuSans", "DejaVuSans", 10, FontStyle::Normal, ETextCase::Free},
        {"en", true, "DejaVuSerif", "DejaVuSerif", 10, FontStyle::Normal, ETextCase::Free},
    };
    for (const Case& c : cases) {
        // Without a new world the FontLocalisation of the previous case would remain the instance,
        // with its map for another language.
        Fresh();
        MakeLanguage(c.language);
        MakeFonts(c.fallback);
        engine::TextMeshLabel* label = Label(c.font);
        TextMeshFontParameters initial;
        // The starting values are copied before the call, because the result is computed from them
        // and not from what the label holds at the time.
        initial.CopyFrom(*label);
        FontLocalisation::ApplyFontLocalisation(label, initial);
        const std::string what = std::string(c.language) + " " + c.font;
        EXPECT_EQ(label->font, c.expectFont) << what;
        EXPECT_FLOAT_EQ(label->fontSize, c.expectSize) << what;
        EXPECT_EQ(label->fontStyle, c.expectStyle) << what;
        TextMeshCase* textCase = label->gameObject()->GetComponent<TextMeshCase>();
        // The case component is present even when the expected case is Free, so it is required in
        // every row.
        ASSERT_NE(textCase, nullptr) << what;
        EXPECT_EQ(textCase->textCase, c.expectCase) << what;
    }
}

TEST_F(FontLocalisationTest, NothingChangesWithoutALanguageOrForAnUnlistedFont) {
    MakeFonts(true);
    engine::TextMeshLabel* label = Label("DejaVuSans");
    FontLocalisation::ApplyFontLocalisation(label, {"DejaVuSans", 10});
    EXPECT_EQ(label->font, "DejaVuSans");  // no Language in the scene
    // Without a Language the call stops before it adds the case component, unlike a mapping to
    // Free.
    EXPECT_EQ(label->gameObject()->GetComponent<TextMeshCase>(), nullptr);

    MakeLanguage("fr");
    // The name begins with a listed font but is not itself in the "en" scheme, so it has no index
    // to map from.
    engine::TextMeshLabel* other = Label("DejaVuSans-Bold");
    FontLocalisation::ApplyFontLocalisation(other, {"DejaVuSans-Bold", 10});
    EXPECT_EQ(other->font, "DejaVuSans-Bold");
    EXPECT_FLOAT_EQ(other->fontSize, 10);
}

TEST_F(FontLocalisationTest, TextComponentsApplyTheirFontFromTheSizeTheyStartedWith) {
    MakeLanguage("fr");
    MakeFonts(true);
    auto* o = hp->world().CreateObject("Title");
    o->SetActive(false);
    auto* label = o->AddComponent<engine::TextMeshLabel>();
    label->font = "DejaVuSans";
    label->fontSize = 10;
    o->AddComponent<LocalisedTextMesh>()->localisedText.localisationID = "title";
    o->SetActive(true);
    // Activation alone sets the text and font; no frame has run yet.
    EXPECT_EQ(label->text, "title");
    EXPECT_EQ(label->font, "DejaVuSansMono");
    EXPECT_FLOAT_EQ(label->fontSize, 15);
    // Updating again starts from the captured size, not the scaled one.
    o->GetComponent<LocalisedTextMesh>()->UpdateText();
    // Scaling the current 15 again would give 22.5.
    EXPECT_FLOAT_EQ(label->fontSize, 15);
    // The upper case is applied during the frame, so until this step the label still reads
    // "title".
    hp->Step();
    EXPECT_EQ(label->text, "TITLE");  // the mapped case, after the frame

    auto* p = hp->world().CreateObject("Sub");
    p->SetActive(false);
    auto* sub = p->AddComponent<engine::TextMeshLabel>();
    sub->font = "DejaVuSans";
    sub->fontSize = 4;
    auto* fontOnly = p->AddComponent<LocalisedTextMeshFont>();
    p->SetActive(true);
    EXPECT_FLOAT_EQ(sub->fontSize, 6);
    fontOnly->UpdateFont();
    // 4 times 1.5 is 6, and a second update that started from 6 would give 9.
    EXPECT_FLOAT_EQ(sub->fontSize, 6);
}

TEST_F(FontLocalisationTest, TheMapIsBuiltOnceAndTheObjectIsKeptAlone) {
    MakeLanguage("fr");
    FontLocalisation* first = MakeFonts(true);
    EXPECT_EQ(FontLocalisation::Instance(), first);
    // A map rebuilt for German would take the fallback scheme and give DejaVuSerif, so the Mono
    // font below proves that the first map is still in use.
    Language::Instance()->SetSelectedLanguageCode("de");
    ASSERT_NE(first->MappedFont("DejaVuSans"), nullptr);
    EXPECT_EQ(first->MappedFont("DejaVuSans")->font, "DejaVuSansMono");  // not rebuilt
    auto* again = hp->world().CreateObject("Again");
    // A second FontLocalisation gives way to the existing instance and takes its whole object with
    // it, which is gone after the next step.
    again->AddComponent<FontLocalisation>();
    hp->Step();
    EXPECT_EQ(FontLocalisation::Instance(), first);
    EXPECT_EQ(hp->world().Find("Again"), nullptr);
}

}  // namespace
}  // namespace UniLocalisation
