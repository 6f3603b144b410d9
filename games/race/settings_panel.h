#pragma once
// The developer tuning panel: live changes to the speed, the start stage,
// the opponents, the computer racers' strength and mistake rates, a fixed
// or typed test level and the sky and water colours. Its open button shows
// only in a development build.
#include <string>

#include "engine/core/field_traits_math.h"
#include "engine/core/transform.h"
#include "engine/core/task.h"
#include "engine/math/quaternion.h"
#include "engine/core/handle.h"
#include "games/race/ui_manager.h"

namespace engine {
class Button;
class Slider;
class Text;
class Toggle;
class InputField;
class ColorPicker;
class Image;
}  // namespace engine

namespace race {

bool IsDevelopmentBuild();

class SettingsPanel : public UiPanelBase {
    PA_TYPE(SettingsPanel, UiPanelBase)
public:
    engine::Handle<engine::Button> openSettingsPanel, closeSettingsPanel, closeSettings2Panel;
    engine::Handle<engine::Slider> globalSpeedMultiplier, stageSlider, opponentCountSlider, aiSlider;
    engine::Handle<engine::Text> globalSpeedMultiplierValue, stageValue, opponentCountText, levelText, aiInfo;
    engine::Handle<engine::ColorPicker> colorPicker;
    engine::Handle<engine::Slider> hueSlider;    // the picker's hue
    engine::Handle<engine::Image> huePlate;      // shows the pure hue under the picker's shading
    engine::Handle<engine::Toggle> skyBoxTop, skyBoxMid, skyBoxBottom, cloudTop, waterFar, waterMain;
    engine::Handle<engine::InputField> levelDataInputField;
    engine::Handle<engine::Button> createLevelButton, nextButton, prevButton;
    engine::Handle<engine::Toggle> useCustomLevelToggle, isFormerAi;
    engine::Handle<engine::InputField> defaultAiMistakeRate, minAiMistakeRate, mathPowerofAIpower;
    int currentSelectedLevel = 0;
    std::string _levelText;

    void Show(bool show) override;
    void Awake() override;
    void Start() override;
    void Close();
    // The typed level: comma-separated stage ids; false when a piece is not
    // a whole number (nothing is built then).
    bool CreateTypedLevel(const std::string& text);
    void StepLevel(int delta);
    void ApplyColor(engine::Color c);
    void LoadColor(int slot);
    void SetHue(float hue);
};

}  // namespace race
