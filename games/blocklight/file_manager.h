#pragma once
// Whole-file saves in the data folder, optionally as Base64 of the text's
// ASCII bytes. The Base64 only keeps the file from being read at a glance;
// it protects nothing, and the record holds no secret.
#include <optional>
#include <string>
#include <string_view>

#include "engine/data/json.h"

namespace blocklight {

class FileManager {
public:
    // The data folder followed by `name` ("/userData.dat").
    static std::string DataFile(const std::string& name);

    static bool SaveFile(const std::string& path, const std::string& text, bool encrypt);
    static bool SaveFile(const std::string& path, const engine::json::Value& data, bool encrypt);
    static std::string EncryptString(std::string_view text);
    // The decoded text; "" (and "Could not decrypt: " logged) for text that
    // is not Base64.
    static std::string DecryptString(std::string_view text);
    // None when the file is missing, undecodable or not JSON.
    static std::optional<engine::json::Value> LoadFile(const std::string& path, bool decrypt);
};

}  // namespace blocklight
