#pragma once
// The development tuning panel and the switches that sit with the other
// development aids (under DebugTools, so only development builds show them).
// The panel edits jump and camera values of the player record; the camera
// values are shown and stored but framing reads the tuning asset only.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class InputField;
class Text;
class Toggle;
}  // namespace engine

namespace blocklight {

class DebugMenu : public engine::Component {
    PA_TYPE(DebugMenu, engine::Component)
public:
    engine::Handle<engine::InputField> orthoMin, orthoMax, orthoZoomSpeed, orthoZoomChangeSpeed, followDampeningX,
        followDampeningY;
    engine::Handle<engine::Toggle> toggleAutoZoomToFit, linearJumping, playerCenterJumping, jumpThroughWalls;
    engine::Handle<engine::Button> toggleDebug;
    std::vector<engine::Handle<engine::GameObject>> gos;

    void OnEnable() override;
    // Every panel object takes the opposite of the first one's state.
    void ShowHide();
    void LoadNextLevel();

private:
    void OnTextChanged();
    void OnToggleChanged();
};

// Parses a development text field: a decimal number, or none.
bool ParseDebugNumber(const std::string& text, float& out);

class DebugAddBoosters : public engine::Component {
    PA_TYPE(DebugAddBoosters, engine::Component)
public:
    void Awake() override;
    void Add();
};

// A dormant remote-test value that only the development menu flips.
struct NativeCampaignConfig {
    static inline const bool defaultValue = true;
    static inline bool isOn = true;
};

class DebugToggleNativeCampaign : public engine::Component {
    PA_TYPE(DebugToggleNativeCampaign, engine::Component)
public:
    engine::Handle<engine::Text> label;
    void Awake() override;
    void Toggle();
    void Show();
};

enum class LevelsMode { Levels_Default = 0, Levels_New = 1 };

class DebugToggleLevelsMode : public engine::Component {
    PA_TYPE(DebugToggleLevelsMode, engine::Component)
public:
    static inline bool shouldOverrideLevelsMode = false;
    static inline LevelsMode overrideLevelsMode = LevelsMode::Levels_Default;
    engine::Handle<engine::Text> label;
    void Awake() override;
    void Toggle();
    void Show();
};

// Selection drawing in an editor; nothing here.
class DrawGizmoSphere : public engine::Component {
    PA_TYPE(DrawGizmoSphere, engine::Component)
};

}  // namespace blocklight
