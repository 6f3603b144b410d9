#pragma once
// What the device says about itself: its system language and model. Stand-ins
// that front ends, tests and scenarios set; English and "PC" by default.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class SystemLanguage {
    Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English,
    Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian, Italian,
    Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian,
    Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified,
    ChineseTraditional, Hindi, Unknown,
};

std::string_view LanguageName(SystemLanguage language);
std::optional<SystemLanguage> ParseLanguage(std::string_view name);
// From a locale such as "fr_FR.UTF-8" or "pt-BR"; Unknown for none, English for "C" and "POSIX".
SystemLanguage LanguageFromLocale(std::string_view locale);

class SystemInfo {
public:
    static SystemLanguage systemLanguage();
    static void SetSystemLanguage(SystemLanguage language);
    static const std::string& deviceModel();
    static void SetDeviceModel(std::string model);
    static void Reset();
};

}  // namespace engine
