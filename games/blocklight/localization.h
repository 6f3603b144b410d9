#pragma once
// The interface texts and alert records (the packaged data asset
// "Localization"). A missing text answers its id; a missing alert nothing.
#include <string>
#include <vector>

#include "engine/core/data_asset.h"

namespace blocklight {

struct TextIds {
    static inline const std::string Game_Progress = "Game_Progress";
    static inline const std::string Game_CurrenLevel = "Game_CurrenLevel";
    static const std::vector<std::string>& allIds();
};

// Alert kinds; an alert record is named by the decimal text of the value.
enum class AlertTypes : int {};

struct LocalizedData {
    using IsRecord = void;
    std::string name;
    std::string text;
    template <typename V>
    void Visit(V&& v) {
        v("name", name);
        v("text", text);
    }
};

struct LocalizedAlert {
    using IsRecord = void;
    std::string name;
    std::string header;
    std::string body;
    std::vector<std::string> buttons;
    template <typename V>
    void Visit(V&& v) {
        v("name", name);
        v("header", header);
        v("body", body);
        v("buttons", buttons);
    }
};

class Localization : public engine::DataAsset {
public:
    std::vector<LocalizedData> textData;
    std::vector<LocalizedAlert> alertData;

    template <typename V>
    void Visit(V&& v) {
        v("textData", textData);
        v("alertData", alertData);
    }
    static Localization& Instance();

    std::string GetString(const std::string& id) const;
    // The text with {0}, {1}, ... replaced by the parameters.
    std::string GetStringFormatted(const std::string& id, const std::vector<std::string>& params) const;
    const LocalizedAlert* GetAlert(AlertTypes id) const;
};

// "{0} of {1}" with the parameters put in; placeholders without a parameter stay.
std::string FormatText(const std::string& format, const std::vector<std::string>& params);

}  // namespace blocklight
