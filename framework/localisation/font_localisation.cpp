/*
 * Swaps a label's font for the one the current language uses in its place. FontLocalisation builds
 * a table from reference font to language font when it awakes, and each LocalisedTextMeshFont
 * remembers its label's starting font and size and looks them up there. After a language change
 * Initialize has to run again before UpdateFont, since the table reflects the language selected
 * when it was built.
 */
#include "framework/localisation/font_localisation.h"

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace UniLocalisation {

engine::Handle<FontLocalisation> FontLocalisation::instance_;

PA_DEFINE_TYPE(FontLocalisationScheme, "UniLocalisation.FontLocalisationScheme",
               "UniLocalisation.FontLocalisationScheme") {
    b.Field("fonts", &FontLocalisationScheme::fonts);
}
PA_DEFINE_TYPE(FontLocalisation, "UniLocalisation.FontLocalisation",
               "UniLocalisation.FontLocalisation") {
    b.Field("referenceLanguageCode", &FontLocalisation::referenceLanguageCode);
    b.Field("languageFonts", &FontLocalisation::languageFonts);
}
PA_DEFINE_TYPE(LocalisedTextMeshFont, "UniLocalisation.LocalisedTextMeshFont",
               "UniLocalisation.LocalisedTextMeshFont") {
    b.Method("UpdateFont", &LocalisedTextMeshFont::UpdateFont);
}

// Null means no scheme is assigned, which differs from a scheme with an empty list.
const std::vector<LanguageFont>* LanguageFonts::Fonts() const {
    const FontLocalisationScheme* scheme = fontLocalisationScheme.Get();
    return scheme ? &scheme->fonts : nullptr;
}

void TextMeshFontParameters::CopyFrom(const engine::TextMeshLabel& textMesh) {
    font = textMesh.font;
    characterSize = textMesh.fontSize;
}

void FontLocalisation::Awake() {
    // A second instance destroys its whole object and returns before touching the published one or
    // building a table.
    if (instance_ && instance_.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = engine::Handle<FontLocalisation>(this);
    engine::World::Current().KeepAcrossScenes(gameObject());
    Initialize();
}

void FontLocalisation::OnDestroy() {
    if (instance_.Get() == this) instance_ = nullptr;
}

void FontLocalisation::Initialize() {
    // Clearing first lets this run again, as emplace would otherwise keep the old entries.
    fontSchemeByLanguageCode_.clear();
    referenceFontToCurrentLanguageFont_.clear();
    // Unassigned schemes are skipped, and the first entry for a repeated language code is kept.
    for (const LanguageFonts& l : languageFonts)
        if (const FontLocalisationScheme* scheme = l.fontLocalisationScheme.Get())
            fontSchemeByLanguageCode_.emplace(l.languageCode, scheme);
    auto scheme = [this](const std::string& code) -> const FontLocalisationScheme* {
        auto it = fontSchemeByLanguageCode_.find(code);
        return it == fontSchemeByLanguageCode_.end() ? nullptr : it->second;
    };
    const FontLocalisationScheme* reference = scheme(referenceLanguageCode);
    if (!reference) {
        engine::Log::Warning("Font localisation: no scheme for the reference language '" +
                             referenceLanguageCode + "'; fonts stay as they are");
        return;
    }
    const FontLocalisationScheme* target = nullptr;
    // Tries the selected language, then the fallback code, then the reference scheme, so a target
    // always exists from here on.
    if (Language* language = Language::Instance()) target = scheme(language->SelectedLanguageCode());
    if (!target) target = scheme(kFallbackCode);
    if (!target) target = reference;
    // Fonts are paired by position, so schemes must list them in the same order. With three
    // reference fonts and two target fonts, the third maps to itself.
    for (size_t i = 0; i < reference->fonts.size(); ++i) {
        const LanguageFont& own = reference->fonts[i];
        referenceFontToCurrentLanguageFont_.emplace(
            own.font, i < target->fonts.size() ? target->fonts[i] : own);
    }
}

// The pointer leads into the table and is invalid once Initialize clears it.
const LanguageFont* FontLocalisation::MappedFont(const std::string& referenceFont) const {
    auto it = referenceFontToCurrentLanguageFont_.find(referenceFont);
    return it == referenceFontToCurrentLanguageFont_.end() ? nullptr : &it->second;
}

void FontLocalisation::ApplyFontLocalisation(engine::TextMeshLabel* textMesh,
                                             const TextMeshFontParameters& initial) {
    FontLocalisation* self = Instance();
    if (!textMesh || !self || !Language::Instance()) return;
    const LanguageFont* mapped = self->MappedFont(initial.font);
    if (!mapped) return;
    textMesh->font = mapped->font;
    // Scales from the captured size, not the current one, so repeated calls do not add up: 20 with
    // an offset of 0.1 gives 22 each time.
    textMesh->fontSize = initial.characterSize * (1 + mapped->characterScaleOffset);
    textMesh->fontStyle = mapped->fontStyle;
    engine::GameObject* host = textMesh->gameObject();
    TextMeshCase* textCase = host->GetComponent<TextMeshCase>();
    // Reuses an existing component, so repeated updates do not pile up copies.
    if (!textCase) textCase = host->AddComponent<TextMeshCase>();
    textCase->textCase = mapped->textCase;
}

void LocalisedTextMeshFont::Awake() {
    if (engine::TextMeshLabel* label = GetComponent<engine::TextMeshLabel>()) {
        // Captured before UpdateFont overwrites the label, because the table is keyed by the
        // original font.
        initial_.CopyFrom(*label);
        captured_ = true;
    }
    UpdateFont();
}

void LocalisedTextMeshFont::UpdateFont() {
    // Without a label at Awake there is no reference font to look up, so later calls do nothing.
    if (!captured_) return;
    FontLocalisation::ApplyFontLocalisation(GetComponent<engine::TextMeshLabel>(), initial_);
}

}  // namespace UniLocalisation
