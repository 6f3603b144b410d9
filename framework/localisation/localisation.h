#pragma once
// Texts looked up by identifier in XML string tables, one set per language
// code, loaded on first use and cached for the run. Tables are parsed with
// no DTD and no entity beyond the standard ones; a language code names a
// resource folder, so only safe codes are ever used.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace UniLocalisation {

class Localisation {
  public:
    static constexpr const char* defaultLanguageCode = "en-GB";

    // The text assets of a language, in the order the loader gives them.
    // The program's loader reads every text asset under resources/CODE; tests
    // set their own.
    using TableLoader = std::function<std::vector<std::string>(const std::string& languageCode)>;
    static void SetTableLoader(TableLoader loader);

    static std::string GetString(const std::string& id);
    static std::string GetString(const std::string& id, const std::string& languageCode);
    static std::string DefaultLanguageCode();
    static void SetDefaultLanguageCode(const std::string& code);
    static std::string SelectedLanguageCode();
    static void SetSelectedLanguageCode(const std::string& code);
    static std::string FlipString(const std::string& text);
    static std::string Reverse(const std::string& text);

    // A code that may name a resource folder: letters, digits, '_' and '-'.
    static bool IsSafeLanguageCode(const std::string& code);
    // Parses one table into `into`, keeping the first of duplicate ids.
    static void ReadTable(const std::string& text, const std::string& languageCode,
                          std::map<std::string, std::string>& into);
    // Forgets the cached tables and the selection (tests).
    static void Reset();

  private:
    static const std::map<std::string, std::string>& Language(const std::string& code);
};

}  // namespace UniLocalisation
