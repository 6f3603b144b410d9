/*
 * Picks one language code at start-up, keeps it in step with the string tables, and fills text
 * components from them. Language::Awake calls Initialize, which chooses between the stored code,
 * the device's language and the default, then hands the result to Apply. A later choice enters
 * through SetSelectedLanguageCode, which also stores it. Both ways meet in Apply, which updates
 * Localisation before raising onLanguageChange. The text components read the chosen language
 * indirectly, through LocalisedString::Value, so their text is current only as of their last
 * UpdateText.
 */
#include "framework/localisation/language.h"

#include <algorithm>
#include <cctype>

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "framework/localisation/font_localisation.h"
#include "framework/localisation/localisation.h"

namespace engine {
template <>
struct EnumNames<UniLocalisation::SystemLanguage> {
    using E = UniLocalisation::SystemLanguage;
    static const std::vector<std::pair<const char*, E>>& Table() {
        static const std::vector<std::pair<const char*, E>> t = {
            {"English", E::English}, {"French", E::French},       {"German", E::German},   {"Spanish", E::Spanish},
            {"Italian", E::Italian}, {"Portuguese", E::Portuguese}, {"Russian", E::Russian}, {"Chinese", E::Chinese},
            {"Japanese", E::Japanese}, {"Korean", E::Korean},     {"Unknown", E::Unknown}};
        return t;
    }
};
template <>
struct EnumNames<UniLocalisation::LocalisedUIText::ECaseMode> {
    using E = UniLocalisation::LocalisedUIText::ECaseMode;
    static const std::vector<std::pair<const char*, E>>& Table() {
        static const std::vector<std::pair<const char*, E>> t = {
            {"None", E::None}, {"ForceUpperCase", E::ForceUpperCase}, {"ForceLowerCase", E::ForceLowerCase}};
        return t;
    }
};
}  // namespace engine

namespace UniLocalisation {

engine::Event<> Language::onLanguageChange;
engine::Handle<Language> Language::ms_oInstance;

PA_DEFINE_TYPE(Language, "UniLocalisation.Language", "UniLocalisation.Language") {
    b.Field("overrideSystemLanguageInEditor", &Language::overrideSystemLanguageInEditor);
    b.Field("editorOverrideSystemLanguage", &Language::editorOverrideSystemLanguage);
    b.Field("defaultSystemLanguage", &Language::defaultSystemLanguage);
    b.Field("supportedLanguages", &Language::supportedLanguages);
    b.Method("SetLanguageCodeFromHTML", &Language::SetLanguageCodeFromHTML);
}
PA_DEFINE_TYPE(LocalisedUIText, "UniLocalisation.LocalisedUIText", "UniLocalisation.LocalisedUIText") {
    b.Field("prefix", &LocalisedUIText::prefix);
    b.Field("localisedText", &LocalisedUIText::localisedText);
    b.Field("suffixe", &LocalisedUIText::suffixe);
    b.Field("caseMode", &LocalisedUIText::caseMode);
}
PA_DEFINE_TYPE(TextMeshCase, "UniLocalisation.TextMeshCase", "UniLocalisation.TextMeshCase") {
    b.Field("textCase", &TextMeshCase::textCase);
}
PA_DEFINE_TYPE(LocalisedTextMesh, "UniLocalisation.LocalisedTextMesh", "UniLocalisation.LocalisedTextMesh") {
    b.Field("prefix", &LocalisedTextMesh::prefix);
    b.Field("suffixe", &LocalisedTextMesh::suffixe);
    b.Field("localisedText", &LocalisedTextMesh::localisedText);
    b.Field("forceUpper", &LocalisedTextMesh::forceUpper);
}

// The lambda takes unsigned char because std::toupper is undefined for negative values, which a
// plain char may hold for bytes above 127. Conversion goes byte by byte, so the length never
// changes.
std::string ToUpper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}
std::string ToLower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

void Language::Awake() {
    // The first Language keeps the role; a later one, for example from a newly loaded scene,
    // destroys its whole object and leaves the selection as it is.
    if (ms_oInstance && ms_oInstance.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    ms_oInstance = engine::Handle<Language>(this);
    Initialize();
}

void Language::OnDestroy() {
    // A duplicate destroyed by Awake also ends up here; without the comparison it would clear the
    // handle to the Language still in use.
    if (ms_oInstance.Get() == this) ms_oInstance = nullptr;
}

// An empty result means that no supported language has this system language; InitialLanguageCode
// relies on that to fall back.
std::string Language::CodeOf(SystemLanguage language) const {
    auto it = bySystemLanguage_.find(language);
    return it == bySystemLanguage_.end() ? std::string() : it->second.languageCode;
}

bool Language::IsSupported(const std::string& code) const {
    if (!Localisation::IsSafeLanguageCode(code)) return false;
    return std::any_of(supportedLanguages.begin(), supportedLanguages.end(),
                       [&](const LanguageDefinition& d) { return d.languageCode == code; });
}

std::string Language::DefaultLanguageCode() const { return CodeOf(defaultSystemLanguage); }

// With a device set to Italian, only English ("en") supported and English as default,
// CodeOf(Italian) is empty and the result is "en".
std::string Language::InitialLanguageCode() const {
    std::string code = CodeOf(deviceSystemLanguage);
    return code.empty() ? DefaultLanguageCode() : code;
}

void Language::Initialize() {
    bySystemLanguage_.clear();
    // The map must be filled before DefaultLanguageCode or InitialLanguageCode runs, as both
    // search it through CodeOf. When two entries share a system language, emplace keeps the first.
    for (const LanguageDefinition& d : supportedLanguages) bySystemLanguage_.emplace(d.systemLanguage, d);
    Localisation::SetDefaultLanguageCode(DefaultLanguageCode());
    std::string code = engine::Prefs::GetString(kSelectedLanguageCodeKey, kUndefined);
    if (code == kUndefined) {
        code = InitialLanguageCode();
    } else if (!IsSupported(code)) {
        // A damaged or foreign stored code never names a resource folder.
        engine::Log::Warning("Ignored the stored language code '" + code + "'");
        code = InitialLanguageCode();
    }
    // A code derived from the device is applied but not stored, so the next start follows the
    // device again until the player makes a choice.
    Apply(code);
}

void Language::SetSelectedLanguageCode(const std::string& code) {
    if (!IsSupported(code)) {
        engine::Log::Warning("Ignored the language code '" + code + "': not a supported language");
        return;
    }
    // Stored even when it equals the current code: Apply would then do nothing, but the choice
    // must still outlast a change of the device's language.
    engine::Prefs::SetString(kSelectedLanguageCodeKey, code);
    Apply(code);
}

void Language::Apply(const std::string& code) {
    if (code == selectedLanguageCode_) return;
    selectedLanguageCode_ = code;
    // Localisation must hold the new code before the event is raised, or listeners that refresh
    // their text would look it up in the previous language.
    Localisation::SetSelectedLanguageCode(code);
    onLanguageChange.Raise();
}

std::string LocalisedString::Value() const { return Localisation::GetString(localisationID); }

void LocalisedUIText::UpdateText() {
    engine::Text* text = GetComponent<engine::Text>();
    if (!text) return;
    // The case is forced on the joined string, so prefix and suffix change too: "Best: " + "score"
    // + "!" becomes "BEST: SCORE!".
    std::string s = prefix + localisedText.Value() + suffixe;
    if (caseMode == ECaseMode::ForceUpperCase) s = ToUpper(s);
    else if (caseMode == ECaseMode::ForceLowerCase) s = ToLower(s);
    text->set_text(s);
}

void TextMeshCase::ApplyConstraint() {
    engine::TextMeshLabel* label = GetComponent<engine::TextMeshLabel>();
    if (!label) return;
    if (textCase == ETextCase::UpperCase) label->text = ToUpper(label->text);
    else if (textCase == ETextCase::LowerCase) label->text = ToLower(label->text);
}

void LocalisedTextMesh::Awake() {
    if (engine::TextMeshLabel* label = GetComponent<engine::TextMeshLabel>()) {
        // Font and size are captured before UpdateText, which may replace both on the label.
        initialFont_ = label->font;
        initialCharacterSize_ = label->fontSize;
    }
    UpdateText();
}

void LocalisedTextMesh::UpdateText() {
    engine::TextMeshLabel* label = GetComponent<engine::TextMeshLabel>();
    if (!label) return;
    std::string s = prefix + localisedText.Value() + suffixe;
    label->text = forceUpper ? ToUpper(s) : s;
    // Passes the captured values, not the label's current ones: the font map is keyed by reference
    // font, and a size factor applied to an already scaled size would build up with each update.
    FontLocalisation::ApplyFontLocalisation(label, {initialFont_, initialCharacterSize_});
}

}  // namespace UniLocalisation
