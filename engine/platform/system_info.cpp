/*
 * Holds the device's language and model in one static State, and translates languages between
 * enum, name and locale text. The translations are linear searches over two constant tables and do
 * not touch the State. A caller that wants the language to follow a locale passes the result of
 * LanguageFromLocale to SetSystemLanguage itself; nothing here reads the environment.
 */
#include "engine/platform/system_info.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace engine {

namespace {
// The member initialisers are the defaults: Reset assigns a new State, so changing them here
// changes both the start and the reset values.
struct State {
    SystemLanguage language = SystemLanguage::English;
    std::string model = "PC";
};
State& S() {
    static State state;
    return state;
}

// One row per enumerator, used in both directions. The size is written out, so a new language
// needs a new row and a larger count. A count above the number of rows would leave
// value-initialised pairs, Afrikaans with an empty name, which ParseLanguage would match for empty
// text.
constexpr std::array<std::pair<SystemLanguage, std::string_view>, 44> kNames{{
    {SystemLanguage::Afrikaans, "Afrikaans"}, {SystemLanguage::Arabic, "Arabic"},
    {SystemLanguage::Basque, "Basque"}, {SystemLanguage::Belarusian, "Belarusian"},
    {SystemLanguage::Bulgarian, "Bulgarian"}, {SystemLanguage::Catalan, "Catalan"},
    {SystemLanguage::Chinese, "Chinese"}, {SystemLanguage::Czech, "Czech"},
    {SystemLanguage::Danish, "Danish"}, {SystemLanguage::Dutch, "Dutch"},
    {SystemLanguage::English, "English"}, {SystemLanguage::Estonian, "Estonian"},
    {SystemLanguage::Faroese, "Faroese"}, {SystemLanguage::Finnish, "Finnish"},
    {SystemLanguage::French, "French"}, {SystemLanguage::German, "German"},
    {SystemLanguage::Greek, "Greek"}, {SystemLanguage::Hebrew, "Hebrew"},
    {SystemLanguage::Hungarian, "Hungarian"}, {SystemLanguage::Icelandic, "Icelandic"},
    {SystemLanguage::Indonesian, "Indonesian"}, {SystemLanguage::Italian, "Italian"},
    {SystemLanguage::Japanese, "Japanese"}, {SystemLanguage::Korean, "Korean"},
    {SystemLanguage::Latvian, "Latvian"}, {SystemLanguage::Lithuanian, "Lithuanian"},
    {SystemLanguage::Norwegian, "Norwegian"}, {SystemLanguage::Polish, "Polish"},
    {SystemLanguage::Portuguese, "Portuguese"}, {SystemLanguage::Romanian, "Romanian"},
    {SystemLanguage::Russian, "Russian"}, {SystemLanguage::SerboCroatian, "SerboCroatian"},
    {SystemLanguage::Slovak, "Slovak"}, {SystemLanguage::Slovenian, "Slovenian"},
    {SystemLanguage::Spanish, "Spanish"}, {SystemLanguage::Swedish, "Swedish"},
    {SystemLanguage::Thai, "Thai"}, {SystemLanguage::Turkish, "Turkish"},
    {SystemLanguage::Ukrainian, "Ukrainian"}, {SystemLanguage::Vietnamese, "Vietnamese"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified"},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional"}, {SystemLanguage::Hindi, "Hindi"},
    {SystemLanguage::Unknown, "Unknown"},
}};

// ISO 639-1 codes of the languages above.
constexpr std::array<std::pair<std::string_view, SystemLanguage>, 41> kCodes{{
    {"af", SystemLanguage::Afrikaans}, {"ar", SystemLanguage::Arabic}, {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian}, {"ca", SystemLanguage::Catalan},
    {"zh", SystemLanguage::Chinese}, {"cs", SystemLanguage::Czech}, {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch}, {"en", SystemLanguage::English}, {"et", SystemLanguage::Estonian},
    {"fo", SystemLanguage::Faroese}, {"fi", SystemLanguage::Finnish}, {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German}, {"el", SystemLanguage::Greek}, {"he", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian}, {"is", SystemLanguage::Icelandic}, {"id", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian}, {"ja", SystemLanguage::Japanese}, {"ko", SystemLanguage::Korean},
    {"lv", SystemLanguage::Latvian}, {"lt", SystemLanguage::Lithuanian}, {"nb", SystemLanguage::Norwegian},
    {"no", SystemLanguage::Norwegian}, {"pl", SystemLanguage::Polish}, {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian}, {"ru", SystemLanguage::Russian}, {"sh", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak}, {"sl", SystemLanguage::Slovenian}, {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish}, {"th", SystemLanguage::Thai}, {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian}, {"vi", SystemLanguage::Vietnamese},
}};
}  // namespace

// An enumerator without a row in kNames comes back as "Unknown" as well, so the result is never
// empty.
std::string_view LanguageName(SystemLanguage language) {
    for (auto& [l, n] : kNames)
        if (l == language) return n;
    return "Unknown";
}

// The match is exact and case-sensitive: "French" parses, "french" gives none. The text "Unknown"
// has its own row and so gives the Unknown enumerator, not none.
std::optional<SystemLanguage> ParseLanguage(std::string_view name) {
    for (auto& [l, n] : kNames)
        if (n == name) return l;
    return std::nullopt;
}

// Splits the locale into its leading letters, lowercased as the language code, and the uppercased
// remainder, which matters only for Chinese. "pt-BR" gives the code "pt" and the remainder "-BR",
// hence Portuguese; "fr_FR.UTF-8" gives "fr", hence French.
SystemLanguage LanguageFromLocale(std::string_view locale) {
    if (locale.empty()) return SystemLanguage::Unknown;
    // Tested before the split, which would turn "C" into the code "c" and end in Unknown. The
    // prefix test covers forms such as "C.UTF-8".
    if (locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) return SystemLanguage::English;
    std::string code;
    for (char c : locale) {
        // Any non-letter ends the code, so both "_" and "-" work as separators. The cast to
        // unsigned char is needed because isalpha is undefined for negative char values.
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    std::string rest(locale.substr(std::min(code.size(), locale.size())));
    for (char& c : rest) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (code == "zh") {
        // Region or script decides the variant: "zh_TW" and "zh-Hant" are traditional, while
        // "zh_CN" and a bare "zh" fall to simplified.
        bool traditional = rest.find("TW") != std::string::npos || rest.find("HK") != std::string::npos ||
                           rest.find("HANT") != std::string::npos;
        return traditional ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
    }
    // Hindi has no row in kCodes, so it is matched here.
    if (code == "hi") return SystemLanguage::Hindi;
    // The whole code must match: "fil_PH" yields "fil", which is not cut down to "fi" and ends in
    // Unknown.
    for (auto& [c, l] : kCodes)
        if (c == code) return l;
    return SystemLanguage::Unknown;
}

SystemLanguage SystemInfo::systemLanguage() { return S().language; }
void SystemInfo::SetSystemLanguage(SystemLanguage language) { S().language = language; }
const std::string& SystemInfo::deviceModel() { return S().model; }
void SystemInfo::SetDeviceModel(std::string model) { S().model = std::move(model); }
void SystemInfo::Reset() { S() = State{}; }

}  // namespace engine
