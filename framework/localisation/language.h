/*
 * Declares the language selection and the components that turn identifiers into visible text.
 * Language holds the supported definitions and the current code, and announces a change through a
 * static event. LocalisedString carries just an identifier and looks its text up on demand;
 * LocalisedUIText and LocalisedTextMesh wrap that text in a prefix and suffix. Both fill their
 * text in Awake, and after a language change they show the new text once UpdateText runs again.
 */
#pragma once
// The scene's language: the stored choice, else the device's language among
// the supported ones; and the text components that show a string of it.
#include <map>
#include <string>
#include <vector>

#include "engine/core/events.h"
#include "engine/core/field_traits.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/render/text_mesh_label.h"
#include "engine/ui/text.h"

namespace UniLocalisation {

enum class SystemLanguage { English = 0, French, German, Spanish, Italian, Portuguese, Russian, Chinese, Japanese, Korean, Unknown };
enum class ETextCase { Free = 0, UpperCase = 1, LowerCase = 2 };
}  // namespace UniLocalisation

namespace engine {
// Kept in the header so that other users of ETextCase, such as the LanguageFont record, see this
// specialisation before they need it. A new enumerator needs a row in the table.
template <>
struct EnumNames<UniLocalisation::ETextCase> {
    using E = UniLocalisation::ETextCase;
    static const std::vector<std::pair<const char*, E>>& Table() {
        static const std::vector<std::pair<const char*, E>> t = {
            {"Free", E::Free}, {"UpperCase", E::UpperCase}, {"LowerCase", E::LowerCase}};
        return t;
    }
};
}  // namespace engine

namespace UniLocalisation {

struct LanguageDefinition {
    using IsRecord = void;
    SystemLanguage systemLanguage = SystemLanguage::English;
    std::string languageCode = "en";
    template <typename V>
    void Visit(V&& v) {
        v("systemLanguage", systemLanguage);
        v("languageCode", languageCode);
    }
};

class Language : public engine::Component {
    PA_TYPE(Language, engine::Component)
  public:
    static constexpr const char* kSelectedLanguageCodeKey = "SelectedLanguageCode";
    // Marks "nothing stored" when the preference is read. Its spaces fail IsSafeLanguageCode, so
    // it can never match a supported code.
    static constexpr const char* kUndefined = "Undefined Language Code";
    // The device's language; the platform layer sets it where it knows it.
    static inline SystemLanguage deviceSystemLanguage = SystemLanguage::English;
    // Static, so listeners can register before a Language exists and their registration outlives
    // it; they should remove themselves when destroyed.
    static engine::Event<> onLanguageChange;

    bool overrideSystemLanguageInEditor = false;
    SystemLanguage editorOverrideSystemLanguage = SystemLanguage::English;
    SystemLanguage defaultSystemLanguage = SystemLanguage::English;
    // Holds one entry by default, English with "en", so a Language with no scene data still has a
    // default code.
    std::vector<LanguageDefinition> supportedLanguages{LanguageDefinition{}};

    // Null until a Language has run Awake, and again after that one is destroyed.
    static Language* Instance() { return ms_oInstance.Get(); }
    const std::string& SelectedLanguageCode() const { return selectedLanguageCode_; }
    // Stores and applies a supported code; any other code is refused with a
    // warning and the current one kept.
    void SetSelectedLanguageCode(const std::string& code);
    void SetLanguageCodeFromHTML(const std::string& code) { SetSelectedLanguageCode(code); }
    std::string DefaultLanguageCode() const;
    std::string InitialLanguageCode() const;
    bool IsSupported(const std::string& code) const;
    void Initialize();

    void Awake() override;
    void OnDestroy() override;

  private:
    void Apply(const std::string& code);
    std::string CodeOf(SystemLanguage language) const;
    // Empty until the first Apply, so the first non-empty code always counts as a change and
    // raises the event.
    std::string selectedLanguageCode_;
    // Built from supportedLanguages by Initialize. After editing that list, call Initialize again:
    // IsSupported reads the list itself, but CodeOf reads this copy.
    std::map<SystemLanguage, LanguageDefinition> bySystemLanguage_;
    static engine::Handle<Language> ms_oInstance;
};

// A scene-set identifier and its text in the selected language.
struct LocalisedString {
    using IsRecord = void;
    std::string localisationID;
    template <typename V>
    void Visit(V&& v) { v("localisationID", localisationID); }
    // Looks the text up at each call and keeps no copy. An identifier without a translation comes
    // back as the text itself.
    std::string Value() const;
};

class LocalisedUIText : public engine::Component {
    PA_TYPE(LocalisedUIText, engine::Component)
  public:
    enum class ECaseMode { None = 0, ForceUpperCase = 1, ForceLowerCase = 2 };
    std::string prefix;
    LocalisedString localisedText;
    std::string suffixe;
    ECaseMode caseMode = ECaseMode::None;
    void UpdateText();
    void Awake() override { UpdateText(); }
};

// Reapplies the case in every LateUpdate, so text that another component sets during Update is
// converted in the same frame.
class TextMeshCase : public engine::Component {
    PA_TYPE(TextMeshCase, engine::Component)
  public:
    ETextCase textCase = ETextCase::Free;
    void ApplyConstraint();
    void Start() override { ApplyConstraint(); }
    void LateUpdate() override { ApplyConstraint(); }
};

class LocalisedTextMesh : public engine::Component {
    PA_TYPE(LocalisedTextMesh, engine::Component)
  public:
    std::string prefix;
    std::string suffixe;
    LocalisedString localisedText;
    bool forceUpper = false;
    // Sets the text, then the language's font (FontLocalisation).
    void UpdateText();
    void Awake() override;

  private:
    std::string initialFont_;
    float initialCharacterSize_ = 0;
};

std::string ToUpper(std::string s);
std::string ToLower(std::string s);

}  // namespace UniLocalisation
