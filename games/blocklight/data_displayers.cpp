/*
 * Keeps texts and images in step with the player record and the level on stage. A text refreshes
 * through DataChanged, which enabling, the record's change event and each frame's Update reach. It
 * fetches the localized format, composes again only if the kept result no longer stands, and
 * touches the Text only when the string differs. The keep rests on the numbers asked during the
 * last composition, so an idle frame costs a few number reads and no string building. Images keep
 * nothing and are worked out anew each frame.
 */
#include "games/blocklight/data_displayers.h"

#include "games/blocklight/localization.h"

#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/log/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/blocklight/game_level.h"
#include "games/blocklight/level_watch.h"
#include "games/blocklight/player_data.h"
#include "games/blocklight/win_rules.h"

namespace engine {
using V = blocklight::TextDataDisplayer::Values;
const std::vector<std::pair<const char*, V>>& EnumNames<V>::Table() {
    static const std::vector<std::pair<const char*, V>> t = {
        {"Game_BlocksLitUp", V::Game_BlocksLitUp},           {"Game_BlocksTotal", V::Game_BlocksTotal},
        {"Game_CurrentLevel", V::Game_CurrentLevel},         {"Game_HighestHighscore", V::Game_HighestHighscore},
        {"Ingame_Points", V::Ingame_Points},                 {"Application_VersionNumber", V::Application_VersionNumber}};
    return t;
}
using I = blocklight::ImageDataDisplayer::ImageData;
const std::vector<std::pair<const char*, I>>& EnumNames<I>::Table() {
    static const std::vector<std::pair<const char*, I>> t = {{"Game_BlockProgress", I::Game_BlockProgress},
                                                             {"Ingame_Star1", I::Ingame_Star1},
                                                             {"Ingame_Star2", I::Ingame_Star2},
                                                             {"Ingame_Star3", I::Ingame_Star3}};
    return t;
}
}  // namespace engine

namespace blocklight {

PA_DEFINE_TYPE(TextDataDisplayer, "TextDataDisplayer", "blocklight.TextDataDisplayer") {
    b.Field("updateOnPlayerDataChanges", &TextDataDisplayer::updateOnPlayerDataChanges);
    b.Field("values", &TextDataDisplayer::values);
    b.Field("formattingText", &TextDataDisplayer::formattingText);
    b.Field("localizerId", &TextDataDisplayer::localizerId);
}
PA_DEFINE_TYPE(ImageDataDisplayer, "ImageDataDisplayer", "blocklight.ImageDataDisplayer") {
    b.Field("data", &ImageDataDisplayer::data);
}

// Without a level on stage both block counts read 0. The level number counts from one, so selected
// index 0 gives 1.
std::optional<int> TextDataDisplayer::Number(Values v) {
    GameLevel* level = GameLevel::Current();
    PlayerData& d = PlayerData::Instance();
    switch (v) {
        case Values::Game_BlocksLitUp: return level ? level->LitBlockCount() : 0;
        case Values::Game_BlocksTotal: return level ? level->BlockCount() : 0;
        case Values::Game_CurrentLevel: return d.selectedLevelIdx() + 1;
        case Values::Game_HighestHighscore: return d.GetHighestHighscore();
        case Values::Ingame_Points: return d.ingamePoints();
        case Values::Application_VersionNumber: return std::nullopt;
    }
    // Reached only by a number outside the enumerators that was cast into the enum.
    return std::nullopt;
}

std::string TextDataDisplayer::GetValue(Values v) {
    if (std::optional<int> n = Number(v)) return std::to_string(*n);
    // Tested after Number because the version has a text but no number; whatever else gave none is
    // logged and becomes an empty string.
    if (v == Values::Application_VersionNumber) return "1.0";
    engine::Log::Error(engine::Concat("No value with type: ", static_cast<int>(v)));
    return "";
}

// An empty format means the first value alone is the text; otherwise {0}, {1} and so on stand for
// values by position. The format "{0}/{1}" with 3 lit of 12 blocks gives "3/12". A null `asked`
// only composes and leaves `known` true.
std::string TextDataDisplayer::ComposeAsking(Asked* asked, bool& known) const {
    known = true;
    auto value = [&](Values v) {
        if (asked) {
            std::optional<int> n = Number(v);
            if (!n && v != Values::Application_VersionNumber) known = false;
            asked->emplace_back(v, n);
        }
        return GetValue(v);
    };
    if (formattingText.empty()) return values.empty() ? std::string() : value(values.front());
    std::string out = formattingText;
    for (size_t i = 0; i < values.size(); ++i) {
        std::string key = "{" + std::to_string(i) + "}";
        for (size_t at = out.find(key); at != std::string::npos; at = out.find(key, at)) {
            std::string v = value(values[i]);
            out.replace(at, key.size(), v);
            // Steps past the inserted text so the search for this key goes on behind it; a key
            // that occurs twice is filled twice.
            at += v.size();
        }
    }
    return out;
}

std::string TextDataDisplayer::Compose() const {
    bool known = true;
    return ComposeAsking(nullptr, known);
}

bool TextDataDisplayer::ComposedStands() const {
    // With LevelWatch switched off nothing stands and each call composes anew. The asked list
    // holds only values whose placeholder was met, so a change in an unused value does not force a
    // new composition.
    if (!LevelWatch::enabled || !composedKept_ || formattingText != composedFormat_ || values != composedValues_)
        return false;
    for (const auto& [v, n] : asked_)
        if (Number(v) != n) return false;
    return true;
}

void TextDataDisplayer::DataChanged() {
    if (!updateOnPlayerDataChanges) return;
    if (!localizerId.empty() && localizedFrom_ != localizerId) {  // once per id: a missing one logs once
        formattingText = Localization::Instance().GetString(localizerId);
        localizedFrom_ = localizerId;
    }
    auto* t = GetComponent<engine::Text>();
    if (!t) return;
    if (!ComposedStands()) {
        // A kind with no value logs each time it is composed, so it is not kept.
        asked_.clear();
        bool known = true;
        composed_ = ComposeAsking(&asked_, known);
        composedKept_ = known;
        // The inputs are copied beside the result, so an edit of the format or the value list from
        // outside shows up in ComposedStands.
        composedFormat_ = formattingText;
        composedValues_ = values;
    }
    if (t->text() != composed_) t->set_text(composed_);
}

void TextDataDisplayer::OnEnable() {
    // With no values DataChanged returns at once from here on, so the Text keeps what it already
    // shows.
    if (values.empty()) updateOnPlayerDataChanges = false;
    engine::Handle<TextDataDisplayer> self(this);
    // The callback holds a handle, not a bare pointer, so a call after this component is gone does
    // nothing. The token is what OnDisable needs to remove it.
    token_ = PlayerData::Instance().OnValueChanged.Add([self] {
        if (self) self.Get()->DataChanged();
    });
    DataChanged();
}

void TextDataDisplayer::OnDisable() { PlayerData::Instance().OnValueChanged.Remove(token_); }

// Block counts come from the level and not from the record, so they are polled rather than left to
// the record's event.
void TextDataDisplayer::Update() { DataChanged(); }

void ImageDataDisplayer::OnDataChanged() {
    auto* image = GetComponent<engine::Image>();
    if (!image) return;
    PlayerData& d = PlayerData::Instance();
    switch (data) {
        case ImageData::Game_BlockProgress: {
            GameLevel* level = GameLevel::Current();
            image->set_fillAmount(level ? ProgressFraction(level->LitBlockCount(), level->BlockCount()) : 0);
            break;
        }
        default: {
            // The star kinds start at 100, so 100, 101 and 102 become thresholds 1, 2 and 3. With
            // two stars collected the first two images are opaque and the third has alpha 0.25.
            int threshold = static_cast<int>(data) - 99;
            engine::Color c = image->color;
            c.a = d.starsCollectedInLevel >= threshold ? 1.0f : 0.25f;
            image->color = c;
        }
    }
}

void ImageDataDisplayer::Update() { OnDataChanged(); }

}  // namespace blocklight
