/*
 * Finds interface texts and alerts by walking the records of the asset in order, and fills
 * numbered placeholders in a text. GetStringFormatted chains the two, so a bare id returned for a
 * missing text goes through FormatText as well. A failed lookup logs a warning and still returns.
 */
#include "games/blocklight/localization.h"

#include "engine/log/log.h"
#include "games/blocklight/singletons.h"

namespace blocklight {

const std::vector<std::string>& TextIds::allIds() {
    static const std::vector<std::string> ids = {"", Game_Progress, Game_CurrenLevel};
    return ids;
}

Localization& Localization::Instance() { return SingletonAsset<Localization>::Instance(); }

std::string Localization::GetString(const std::string& id) const {
    for (const LocalizedData& d : textData)
        if (d.name == id) {
            // An empty text counts as missing. The search ends at this record, even if a later one
            // of the same name has a text.
            if (d.text.empty()) break;
            return d.text;
        }
    engine::Log::Warning("No text for id: " + id);
    return id;
}

std::string Localization::GetStringFormatted(const std::string& id, const std::vector<std::string>& params) const {
    return FormatText(GetString(id), params);
}

const LocalizedAlert* Localization::GetAlert(AlertTypes id) const {
    std::string name = std::to_string(static_cast<int>(id));
    // The result points into alertData, so it holds only while that vector is left unchanged.
    for (const LocalizedAlert& a : alertData)
        if (a.name == name) return &a;
    engine::Log::Warning("No alert for id: " + name);
    return nullptr;
}

std::string FormatText(const std::string& format, const std::vector<std::string>& params) {
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{') {
            size_t close = format.find('}', i);
            if (close != std::string::npos && close > i + 1) {
                std::string digits = format.substr(i + 1, close - i - 1);
                // At most three digits, which keeps stoul within range; "{007}" reads as 7.
                bool number = digits.find_first_not_of("0123456789") == std::string::npos && digits.size() < 4;
                if (number) {
                    size_t n = std::stoul(digits);
                    if (n < params.size()) {
                        out += params[n];
                        // The loop's ++i then steps past the brace. The inserted parameter is not
                        // scanned again, so a "{1}" inside it stays.
                        i = close;
                        continue;
                    }
                }
            }
        }
        // A brace that opens no usable placeholder is copied alone and the scan goes on right
        // behind it: "{{0}" with "7" gives "{7".
        out += format[i];
    }
    return out;
}

}  // namespace blocklight
