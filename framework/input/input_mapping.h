/*
 * Declares the chain of components that turns raw input into named buttons and axes, linked by
 * handles from manager to scheme to list to mapping. Mapping subclasses differ in how they
 * override the virtual queries, while the base class adds the repeat on top. Named buttons and
 * axes arrive through static hooks that the platform has to set, and selectors feed scheme names
 * to the manager through static state. InputLayer stands apart: none of the mapping classes
 * consult it.
 */
#pragma once
// Logical input names over raw inputs: schemes map logical button names to
// lists of raw mappings (keys, named buttons, named axes); selectors
// activate schemes; the InputManager answers over the active schemes.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"

namespace UniInput {

// The platform's named buttons and axes. Unset: no named input exists.
struct NamedInputs {
    // Each hook is tested before use, because calling an empty std::function throws.
    static inline std::function<bool(const std::string&)> button;
    static inline std::function<bool(const std::string&)> buttonDown;
    static inline std::function<float(const std::string&)> axis;
};

class InputButtonMapping : public engine::Component {
    PA_TYPE(InputButtonMapping, engine::Component)
  public:
    bool repeat = false;
    // Measured in the same unit as the step time. At 60 steps a second a step is about 0.0167,
    // longer than this default, so a held repeating button then fires on every step.
    float repeatDelay = 0.01f;
    // Not virtual on purpose of the design: subclasses override _GetButtonDown, and the repeat is
    // added here for all of them.
    bool GetButtonDown() { return _GetButtonDown() || triggerRepeat_; }
    virtual bool GetButton() { return false; }
    // Key and named-button mappings keep this zero, so they never win an axis query.
    virtual float GetAxisValue() { return 0; }
    // One frame of the repeat countdown, in unscaled time.
    virtual void Step(float unscaledDt);
    // Passes the world's frame time to Step; an override that skips the base version stops the
    // repeat.
    void Update() override;

  protected:
    virtual bool _GetButtonDown() { return false; }

  private:
    float repeatRemainingTime_ = 0;
    bool triggerRepeat_ = false;
};

class InputButtonMapping_KeyCode : public InputButtonMapping {
    PA_TYPE(InputButtonMapping_KeyCode, InputButtonMapping)
  public:
    std::string keyCode;  // a key name: "Space", "A", "Escape"...
    bool GetButton() override;

  protected:
    bool _GetButtonDown() override;
};

class InputButtonMapping_Button : public InputButtonMapping {
    PA_TYPE(InputButtonMapping_Button, InputButtonMapping)
  public:
    std::string buttonName;
    // Without a hook the button reads as released.
    bool GetButton() override { return NamedInputs::button && NamedInputs::button(buttonName); }

  protected:
    bool _GetButtonDown() override { return NamedInputs::buttonDown && NamedInputs::buttonDown(buttonName); }
};

class InputButtonMapping_Axis : public InputButtonMapping {
    PA_TYPE(InputButtonMapping_Axis, InputButtonMapping)
  public:
    enum class EAxisDirection { Positive = 0, Negative = 1 };
    struct ConcurentialAxis {
        using IsRecord = void;
        std::string name;
        template <typename V>
        void Visit(V&& v) { v("name", name); }
    };
    std::string axisName;
    EAxisDirection axisDirection = EAxisDirection::Positive;
    // Applied on both sides of zero, so it is meant to be non-negative.
    float deadZone = 0;
    std::vector<ConcurentialAxis> concurentialAxes;
    // A margin over this axis's own magnitude, not an absolute level.
    float concurentialAxisTreshold = 0.1f;
    bool GetButton() override;
    float GetAxisValue() override;
    void Step(float unscaledDt) override;

  protected:
    // Returns what the last Step found, unlike the key and named-button mappings, which ask the
    // input source at the time of the call.
    bool _GetButtonDown() override { return buttonDown_; }

  private:
    // A missing hook reads as an axis at rest.
    static float Read(const std::string& name) { return NamedInputs::axis ? NamedInputs::axis(name) : 0.0f; }
    bool Overridden(float own) const;
    bool buttonWasPressed_ = false;
    bool buttonDown_ = false;
};

class InputButtonMappingList : public engine::Component {
    PA_TYPE(InputButtonMappingList, engine::Component)
  public:
    std::vector<engine::Handle<InputButtonMapping>> inputButtonMappings;
    bool GetButtonDown();
    bool GetButton();
    float GetAxisValue();
};

class InputMappingScheme : public engine::Component {
    PA_TYPE(InputMappingScheme, engine::Component)
  public:
    std::vector<engine::Handle<InputButtonMappingList>> inputButtonMappingLists;
    bool GetButtonDown(const std::string& name);
    bool GetButton(const std::string& name);
    float GetAxisValue(const std::string& name);
    void Awake() override;

  private:
    InputButtonMappingList* List(const std::string& name);
    // Filled in Awake, so lists added to the vector later are not found by name.
    std::map<std::string, engine::Handle<InputButtonMappingList>> byName_;
};

class InputMappingSchemeSelector_Base : public engine::Component {
    PA_TYPE(InputMappingSchemeSelector_Base, engine::Component)
  public:
    virtual bool ShouldSelect() const { return false; }
    // Does the activation for every selector; a subclass normally overrides ShouldSelect alone,
    // and one that replaces Awake must call this version.
    void Awake() override;
};

class InputMappingSchemeSelector_Always : public InputMappingSchemeSelector_Base {
    PA_TYPE(InputMappingSchemeSelector_Always, InputMappingSchemeSelector_Base)
  public:
    bool ShouldSelect() const override { return true; }
};

class InputMappingSchemeSelector_ByRuntimePlatform : public InputMappingSchemeSelector_Base {
    PA_TYPE(InputMappingSchemeSelector_ByRuntimePlatform, InputMappingSchemeSelector_Base)
  public:
    bool invert = false;
    std::vector<std::string> runtimePlatforms;
    bool ShouldSelect() const override;
};

class InputManager : public engine::Component {
    PA_TYPE(InputManager, engine::Component)
  public:
    std::vector<engine::Handle<InputMappingScheme>> inputMappingSchemes;
    // Null while no manager is published; the static queries then answer false or zero.
    static InputManager* Instance() { return ms_oInstance.Get(); }
    static void ActivateScheme(const std::string& name, bool activate);
    static bool GetButtonDown(const std::string& name);
    static bool GetButton(const std::string& name);
    static float GetAxisValue(const std::string& name);
    // Changes the live list without recording the name, so the change ends with this manager.
    // ActivateScheme does both.
    void AddToActiveScheme(const std::string& name);
    void RemoveFromActiveScheme(const std::string& name);
    void SetActiveSchemes(const std::vector<std::string>& names);
    // Clears the remembered names but leaves a living manager's active list untouched.
    static void ForgetActiveNames() { ms_oActiveInputMappingSchemeNames.clear(); }

    void Awake() override;
    void OnDestroy() override;

  private:
    // Static, so activations outlive any one manager and can come before the first.
    static inline std::set<std::string> ms_oActiveInputMappingSchemeNames;
    static engine::Handle<InputManager> ms_oInstance;
    std::map<std::string, engine::Handle<InputMappingScheme>> byName_;
    // Query order: the first scheme to report a button ends the search, and on equal axis
    // magnitudes the earlier scheme's value stays.
    std::vector<engine::Handle<InputMappingScheme>> current_;
};

// Stores the names that are switched off, so a layer nobody has mentioned counts as active. Both
// calls may be repeated without effect.
struct InputLayer {
    static inline std::set<std::string> ms_oInactiveInputLayerNames;
    static void Activate(const std::string& name, bool active) {
        if (active) ms_oInactiveInputLayerNames.erase(name);
        else ms_oInactiveInputLayerNames.insert(name);
    }
    static bool IsActive(const std::string& name) { return !ms_oInactiveInputLayerNames.count(name); }
};

}  // namespace UniInput
