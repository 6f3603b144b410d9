/*
 * Resolves identifiers to texts through tables that are loaded per language on first request.
 * GetString asks Language for a table; Language returns the cached one or gets the XML texts from
 * the loader and feeds them to ReadTable. All calls share one State, which holds the codes, the
 * cache and the loader. A loader set after a language was cached has no effect on that language
 * until Reset.
 */
#include "framework/localisation/localisation.h"

#include <algorithm>

#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/data/xml.h"
#include "engine/log/log.h"

namespace UniLocalisation {

namespace {
struct State {
    // Tells "never set" apart from a code set to an empty string; the selected flag does the same
    // for the selection.
    bool defaultOverridden = false;
    std::string overriddenDefault;
    bool selected = false;
    std::string selectedCode;
    std::map<std::string, std::map<std::string, std::string>> languages;
    Localisation::TableLoader loader;
};
State& S() {
    // A local static is built on first use, so calls made during static initialisation elsewhere
    // find it ready.
    static State s;
    return s;
}

// Every text asset under the language's resource folder, in path order.
std::vector<std::string> ContentTables(const std::string& code) {
    std::vector<std::string> out;
    if (!engine::World::CurrentOrNull()) return out;
    for (const engine::TextAssetPtr& t : engine::Resources::LoadAllText(code))
        if (t) out.push_back(t->text());
    return out;
}
}  // namespace

void Localisation::SetTableLoader(TableLoader loader) { S().loader = std::move(loader); }

void Localisation::Reset() {
    // Assigning a fresh State would drop the loader too, so it is saved first and put back.
    TableLoader keep = S().loader;
    S() = State{};
    S().loader = keep;
}

bool Localisation::IsSafeLanguageCode(const std::string& code) {
    // Accepts 1 to 32 characters. Dots and slashes fail, so a code stays a single folder name; the
    // explicit ranges do not depend on the locale.
    return !code.empty() && code.size() <= 32 && std::all_of(code.begin(), code.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

void Localisation::ReadTable(const std::string& text, const std::string& code, std::map<std::string, std::string>& into) {
    std::string error;
    auto doc = engine::xml::Document::Parse(text, &error);
    if (!doc) {
        engine::Log::Error("A string table of " + code + " cannot be read: " + error);
        return;
    }
    for (const engine::xml::Element& e : doc->ElementsByTagName("String")) {
        auto id = e.Attribute("id");
        if (!id) {
            // One bad entry must not cost the rest of the table.
            engine::Log::Error("A String without an id in a table of " + code + " is skipped");
            continue;
        }
        std::string value = e.InnerText();
        // emplace leaves an existing entry alone. As all texts of a language fill the same map,
        // the first one wins across tables too, in loader order.
        auto [it, added] = into.emplace(*id, value);
        if (!added)
            engine::Log::Error("The translation for " + *id + " in " + code + " Already exist : " + it->second +
                               "\nThe new translation : " + value + " will be ignored.");
    }
}

const std::map<std::string, std::string>& Localisation::Language(const std::string& code) {
    auto it = S().languages.find(code);
    if (it != S().languages.end()) return it->second;
    // The entry is created before the check and the load, so a refused code or a language without
    // texts is cached as an empty table; the warning then appears once per code until Reset.
    // References to map entries stay valid when other languages are added, which GetString needs
    // while it loads the fallback.
    std::map<std::string, std::string>& table = S().languages[code];
    if (!IsSafeLanguageCode(code)) {
        engine::Log::Warning("Refused the language code '" + code + "'");
        return table;
    }
    std::vector<std::string> texts = S().loader ? S().loader(code) : ContentTables(code);
    for (const std::string& t : texts) ReadTable(t, code, table);
    return table;
}

std::string Localisation::GetString(const std::string& id) { return GetString(id, SelectedLanguageCode()); }

// Tries the given language, then the default, then gives up and returns the identifier. With "fr"
// asked and "en" as default, an id found only in the "en" table gives the English text.
std::string Localisation::GetString(const std::string& id, const std::string& code) {
    const auto& table = Language(code);
    if (auto it = table.find(id); it != table.end()) return it->second;
    std::string fallback = DefaultLanguageCode();
    if (code != fallback) {
        const auto& def = Language(fallback);
        if (auto it = def.find(id); it != def.end()) return it->second;
    }
    return id;
}

std::string Localisation::DefaultLanguageCode() {
    return S().defaultOverridden ? S().overriddenDefault : std::string(defaultLanguageCode);
}

void Localisation::SetDefaultLanguageCode(const std::string& code) {
    S().defaultOverridden = true;
    S().overriddenDefault = code;
}

std::string Localisation::SelectedLanguageCode() {
    return S().selected ? S().selectedCode : std::string(defaultLanguageCode);
}

void Localisation::SetSelectedLanguageCode(const std::string& code) {
    S().selected = true;
    S().selectedCode = code;
}

std::string Localisation::Reverse(const std::string& text) { return std::string(text.rbegin(), text.rend()); }

// Reverses each line on its own and keeps the line order: "ab\ncd" becomes "ba\ndc". The last line
// has no newline to trigger it, so it is added after the loop.
std::string Localisation::FlipString(const std::string& text) {
    std::string out, line;
    for (char c : text) {
        if (c == '\n') {
            out += Reverse(line) + '\n';
            line.clear();
        } else {
            line += c;
        }
    }
    return out + Reverse(line);
}

}  // namespace UniLocalisation
