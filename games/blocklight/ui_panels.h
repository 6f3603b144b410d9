#pragma once
// The full-screen panels besides the HUD: the main menu, the level select
// (a two-column grid of 20 recycled buttons) and the skins screen.
#include <functional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"

namespace engine {
class Text;
class Button;
class Image;
class RectTransform;
}  // namespace engine

namespace blocklight {

class UI_Menu : public engine::Component {
    PA_TYPE(UI_Menu, engine::Component)
public:
    engine::Handle<engine::Text> levelText;
    void StartSelectedLevel();
    void OpenSettings();
    void OpenLevels();
    void OpenSkins();
    void OnEnable() override;
    void Update() override;
};

class UI_LevelElement : public engine::Component {
    PA_TYPE(UI_LevelElement, engine::Component)
public:
    engine::Handle<engine::Button> button;
    engine::Handle<engine::Text> text;
    engine::Handle<engine::GameObject> lockObject;
    std::vector<engine::Handle<engine::Image>> stars;
    int levelIdx = -1;
    void Setup(int levelIdx, std::function<void()> onClicked);
};

class UI_Levels : public engine::Component {
    PA_TYPE(UI_Levels, engine::Component)
public:
    static constexpr int kButtons = 20;
    engine::Handle<UI_LevelElement> levelElementTemplate;
    engine::Handle<engine::RectTransform> content;
    engine::Vector2 spacing{20, 20};
    engine::Vector2 borderTopBot{20, 20};
    std::vector<engine::Handle<UI_LevelElement>> elements;
    int lastStartIdx = -1;
    bool init = false;
    bool forceUpdate = false;

    void Init();
    void GoBack();
    void ClickedLevel(int levelIdx);
    // Places the buttons for the content's scroll position.
    void Place(bool force);
    float ContentHeight() const;

    void OnEnable() override;
    void Update() override;
};

// The skins panel; its grid is the SkinsManager beside it.
class UI_Skins : public engine::Component {
    PA_TYPE(UI_Skins, engine::Component)
public:
    void GoBack();
    void OnEnable() override;
};

}  // namespace blocklight
