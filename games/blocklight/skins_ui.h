#pragma once
// The skins screen: a grid of cells, one per skin (the eleventh from the
// promoted template), the information popup of a locked skin, the
// unlocked-skin button of the level-end popup and the shared progress bar.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/events.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "games/blocklight/skins.h"
#include "games/blocklight/ui_popup.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

namespace blocklight {

class ProgressUIDisplay : public engine::Component {
    PA_TYPE(ProgressUIDisplay, engine::Component)
public:
    enum class FormatType { AmountFromTotal = 0, Percentage = 1 };
    engine::Handle<engine::Text> uiText;
    engine::Handle<engine::Image> fillImage;
    FormatType formatType = FormatType::AmountFromTotal;
    std::string format;
    int current = 0, total = 0;

    // A total of 0 shows an empty bar ("0%" or "0/0").
    void Set(int current, int total);
    void SetTextOnly(const std::string& text);
    // The text Set would show.
    static std::string Compose(FormatType type, const std::string& format, int current, int total);
};

class SkinView : public engine::Component {
    PA_TYPE(SkinView, engine::Component)
public:
    engine::Handle<engine::Image> bg, icon;
    engine::Handle<engine::GameObject> tapToPlay, lockIcon;
    bool Selected = false;
    engine::Event<SkinView*> Click;

    const SkinConfigPtr& Data() const { return data_; }
    void SetData(SkinConfigPtr skin);
    void Refresh();
    void OnClick() { Click.Raise(this); }
    void Start() override;

private:
    SkinConfigPtr data_;
};

class SkinInfoView : public UI_Popup {
    PA_TYPE(SkinInfoView, UI_Popup)
public:
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> description;
    engine::Handle<engine::Text> condition;
    engine::Handle<ProgressUIDisplay> uiProgress;
    void Show(const SkinConfig& skin);
};

class SkinUnlockedButton : public engine::Component {
    PA_TYPE(SkinUnlockedButton, engine::Component)
public:
    engine::Handle<engine::Image> icon;
    void Show(const SkinConfig& skin);
    void Hide();
};

class SkinsManager : public engine::Component {
    PA_TYPE(SkinsManager, engine::Component)
public:
    engine::Handle<SkinView> viewTemplate;
    engine::Handle<SkinView> promotedViewTemplate;
    engine::Handle<engine::Transform> viewParent;
    engine::Handle<SkinInfoView> skinInfoView;
    engine::Handle<ProgressUIDisplay> progressDisplay;
    int promotedSkinIndex = 10;
    int columns = 3;                    // cells are laid out row by row
    engine::Vector2 cellStep{150, 160};  // from one cell's centre to the next
    bool seenNewSkins = false;

    // The cells under viewParent, the grid built first when there are none.
    const std::vector<engine::Handle<SkinView>>& Views();
    void SelectCurrent();
    void OnViewClicked(SkinView* view);

    void Awake() override;
    void OnEnable() override;

private:
    std::vector<engine::Handle<SkinView>> views_;
    bool built_ = false;
};

}  // namespace blocklight
