#pragma once
// Texts and images that follow the player record and the level on stage:
// lit and total blocks, the level number, scores, stars and the fill of the
// block-progress bar.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/field_traits.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {
class Text;
class Image;
}  // namespace engine

namespace blocklight {

class TextDataDisplayer : public engine::Component {
    PA_TYPE(TextDataDisplayer, engine::Component)
public:
    enum class Values {
        Game_BlocksLitUp = 0,
        Game_BlocksTotal = 1,
        Game_CurrentLevel = 2,
        Game_HighestHighscore = 3,
        Ingame_Points = 100,
        Application_VersionNumber = 800,
    };
    bool updateOnPlayerDataChanges = true;
    std::vector<Values> values;
    std::string formattingText;
    std::string localizerId;  // when set, the format text is this Localization text

    static std::string GetValue(Values v);
    // The number GetValue writes out; none for the version and unknown kinds.
    static std::optional<int> Number(Values v);
    // The text for the current values.
    std::string Compose() const;
    void DataChanged();
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // Each value asked while composing, with the number it gave (none for
    // the version, whose text is fixed).
    using Asked = std::vector<std::pair<Values, std::optional<int>>>;
    std::string ComposeAsking(Asked* asked, bool& known) const;
    // Whether composing now would give `composed_`: the same format and
    // values, and each value asked then gives the same number.
    bool ComposedStands() const;
    int token_ = 0;
    std::string localizedFrom_;
    bool composedKept_ = false;
    std::string composed_, composedFormat_;
    std::vector<Values> composedValues_;
    Asked asked_;
};

class ImageDataDisplayer : public engine::Component {
    PA_TYPE(ImageDataDisplayer, engine::Component)
public:
    enum class ImageData { Game_BlockProgress = 0, Ingame_Star1 = 100, Ingame_Star2 = 101, Ingame_Star3 = 102 };
    ImageData data = ImageData::Game_BlockProgress;
    void OnDataChanged();
    void Update() override;
};

}  // namespace blocklight

namespace engine {
template <>
struct EnumNames<blocklight::TextDataDisplayer::Values> {
    static const std::vector<std::pair<const char*, blocklight::TextDataDisplayer::Values>>& Table();
};
template <>
struct EnumNames<blocklight::ImageDataDisplayer::ImageData> {
    static const std::vector<std::pair<const char*, blocklight::ImageDataDisplayer::ImageData>>& Table();
};
}  // namespace engine
