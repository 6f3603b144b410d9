#pragma once
// Fonts per language: each language lists its fonts in one scheme, in the
// same order for every language; a text mesh drawn in the reference
// language's i-th font takes the selected language's i-th font, with its size
// factor, style and letter case. The map is built once, when the kept
// FontLocalisation object is created.
#include <map>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/render/text_enums.h"
#include "engine/render/text_mesh_label.h"
#include "framework/localisation/language.h"

namespace UniLocalisation {

struct LanguageFont {
    using IsRecord = void;
    std::string font;  // a font family name
    float characterScaleOffset = 0;  // the size factor is 1 + offset
    ETextCase textCase = ETextCase::Free;
    engine::FontStyle fontStyle = engine::FontStyle::Normal;
    template <typename V>
    void Visit(V&& v) {
        v("font", font);
        v("characterScaleOffset", characterScaleOffset);
        v("textCase", textCase);
        v("fontStyle", fontStyle);
    }
};

// One language's fonts.
class FontLocalisationScheme : public engine::Component {
    PA_TYPE(FontLocalisationScheme, engine::Component)
  public:
    std::vector<LanguageFont> fonts;
};

struct LanguageFonts {
    using IsRecord = void;
    std::string languageCode;
    engine::Handle<FontLocalisationScheme> fontLocalisationScheme;
    // The scheme's fonts; none when the scheme is missing.
    const std::vector<LanguageFont>* Fonts() const;
    template <typename V>
    void Visit(V&& v) {
        v("languageCode", languageCode);
        v("fontLocalisationScheme", fontLocalisationScheme);
    }
};

// What a text mesh was drawn with before any localisation.
struct TextMeshFontParameters {
    std::string font;
    float characterSize = 0;
    void CopyFrom(const engine::TextMeshLabel& textMesh);
};

class FontLocalisation : public engine::Component {
    PA_TYPE(FontLocalisation, engine::Component)
  public:
    static constexpr const char* kFallbackCode = "fallback";

    std::string referenceLanguageCode = "en";
    std::vector<LanguageFonts> languageFonts;

    static FontLocalisation* Instance() { return instance_.Get(); }
    // Only with both a FontLocalisation and a Language, and for a font the
    // map knows: the mapped font, size, style and case.
    static void ApplyFontLocalisation(engine::TextMeshLabel* textMesh,
                                      const TextMeshFontParameters& initial);
    // Fills the schemes by code and builds the font map for the selected
    // language ("fallback" when it has none, else the reference fonts).
    void Initialize();
    // The font a reference font maps to; none when the map lacks it.
    const LanguageFont* MappedFont(const std::string& referenceFont) const;

    void Awake() override;
    void OnDestroy() override;

  private:
    std::map<std::string, const FontLocalisationScheme*> fontSchemeByLanguageCode_;
    std::map<std::string, LanguageFont> referenceFontToCurrentLanguageFont_;
    static engine::Handle<FontLocalisation> instance_;
};

// Applies the font localisation to the text mesh on its object when created,
// and again on UpdateFont.
class LocalisedTextMeshFont : public engine::Component {
    PA_TYPE(LocalisedTextMeshFont, engine::Component)
  public:
    void UpdateFont();
    void Awake() override;

  private:
    TextMeshFontParameters initial_;
    bool captured_ = false;
};

}  // namespace UniLocalisation
