/*
 * Saves and loads whole files of text or JSON, with an optional Base64 step between the text and
 * the disk. JSON is first turned into text and then takes the same route as any other text, and
 * LoadFile runs those steps backwards. The saved file carries no mark of the choice, so `decrypt`
 * on loading has to match the `encrypt` used when saving.
 */
#include "games/blocklight/file_manager.h"

#include "engine/data/base64.h"
#include "engine/data/files.h"
#include "engine/log/log.h"

namespace blocklight {

std::string FileManager::DataFile(const std::string& name) { return engine::Files::DataPath() + name; }

bool FileManager::SaveFile(const std::string& path, const std::string& text, bool encrypt) {
    return engine::Files::WriteAllText(path, encrypt ? EncryptString(text) : text);
}

bool FileManager::SaveFile(const std::string& path, const engine::json::Value& data, bool encrypt) {
    return SaveFile(path, engine::json::WriteIndented(data, 2), encrypt);
}

std::string FileManager::EncryptString(std::string_view text) {
    return engine::base64::Encode(engine::base64::AsciiBytes(text));
}

std::string FileManager::DecryptString(std::string_view text) {
    auto decoded = engine::base64::Decode(text);
    if (!decoded) {
        engine::Log::Error("Could not decrypt: the text is not Base64");
        return "";
    }
    return *decoded;
}

// A missing or unreadable file gives none without a log line here; text that does not parse is
// logged with its path.
std::optional<engine::json::Value> FileManager::LoadFile(const std::string& path, bool decrypt) {
    if (!engine::Files::Exists(path)) return std::nullopt;
    auto text = engine::Files::ReadAllText(path);
    if (!text) return std::nullopt;
    std::string plain = decrypt ? DecryptString(*text) : *text;
    std::string error;
    auto doc = engine::json::Parse(plain, &error);
    if (!doc) engine::Log::Error(engine::Concat("Could not read ", path, ": ", error));
    return doc;
}

}  // namespace blocklight
