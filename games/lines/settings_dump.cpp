/*
 * Turns the settings into a small text report and replaces a file with it.
 */
#include "games/lines/settings_dump.h"

#include <fstream>
#include <system_error>

#include "engine/log/log.h"
#include "games/lines/lines_settings.h"

namespace lines {

std::string SettingsDumpText(const engine::json::Value& settings) {
    return "settings\n" + JsonToString(&settings) + "\n\n" + "resource ball\n" + "\n\n";
}

bool WriteSettingsDump(const std::filesystem::path& file, const engine::json::Value& settings) {
    std::error_code ignored;
    // The error is dropped because a missing file is normal here; one that cannot be written shows
    // up below.
    std::filesystem::remove(file, ignored);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << SettingsDumpText(settings);
    out.close();
    // Checked after closing, since buffered text may fail only when it is flushed.
    if (!out) {
        engine::Log::Warning(engine::Concat("Lines settings dump not written: ", file.string()));
        return false;
    }
    return true;
}

}  // namespace lines
