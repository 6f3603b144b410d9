#pragma once
// Development aid of the settings object: on the S key the scene writes the
// settings to a text file. Only in a development build (the CMake option
// PA_DEV_TOOLS, read through Application::IsDebugBuild()); players never get it.
#include <filesystem>
#include <string>

#include "engine/data/json.h"

namespace lines {

// The file's text: "settings\n", the indented document, "\n\n", "resource ball\n", "\n\n".
std::string SettingsDumpText(const engine::json::Value& settings);

// Replaces `file` with the dump text; false (logged) when it cannot be written.
bool WriteSettingsDump(const std::filesystem::path& file, const engine::json::Value& settings);

}  // namespace lines
