#pragma once
// Development aids on the menu: switches for the boosters and the skin lock,
// unlock-all, the time-scale and level-id readouts. Their object switches
// itself off unless the program is a development build.
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/input/input.h"

namespace engine {
class Text;
}

namespace blocklight {

class DebugTools : public engine::Component {
    PA_TYPE(DebugTools, engine::Component)
public:
    void Awake() override;
};

class DebugToggleBoosters : public engine::Component {
    PA_TYPE(DebugToggleBoosters, engine::Component)
public:
    engine::Handle<engine::Text> label;
    void Toggle();
    void OnEnable() override { Show(); }
    void Show();
};

class DebugToggleSkinLock : public engine::Component {
    PA_TYPE(DebugToggleSkinLock, engine::Component)
public:
    engine::Handle<engine::Text> label;
    void Toggle();
    void OnEnable() override { Show(); }
    void Show();
};

class DebugUnlockAllLevels : public engine::Component {
    PA_TYPE(DebugUnlockAllLevels, engine::Component)
public:
    void UnlockAllLevels();
};

// Opens the generic alert (record 0): a way to look at it in development builds.
class DebugOpenAlert : public engine::Component {
    PA_TYPE(DebugOpenAlert, engine::Component)
public:
    void Open();
};

class DebugTimeScale : public engine::Component {
    PA_TYPE(DebugTimeScale, engine::Component)
public:
    void Update() override;
};

// Shows the current level's uid in a development build. Kept up to date while
// enabled, since the level changes under the HUD without re-enabling it.
class LevelIdDisplay : public engine::Component {
    PA_TYPE(LevelIdDisplay, engine::Component)
public:
    engine::Handle<engine::Text> uiText;  // own text when unset
    void OnEnable() override { Show(); }
    void Update() override { Show(); }
    void Show();
};

// Plays a click sound on each click of the button on its object.
class ButtonClick : public engine::Component {
    PA_TYPE(ButtonClick, engine::Component)
public:
    std::string clipName;
    static inline const std::string defaultClip = "MenuClick";
    void Start() override;
    void Play();
};

}  // namespace blocklight
