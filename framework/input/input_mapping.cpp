/*
 * Answers a logical button or axis name by walking down from the manager through its active
 * schemes to the list with that name, and on to that list's raw mappings. Button queries stop at
 * the first mapping that says yes, while axis queries keep the value of greatest magnitude. Repeat
 * and axis press state change in Step, which Update runs with the frame's time, so queries between
 * two steps see the same flags. Activated scheme names sit in a static set, which lets selectors
 * and the manager wake in either order.
 */
#include "framework/input/input_mapping.h"

#include <algorithm>
#include <cmath>

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "framework/utility/singleton.h"

namespace engine {
// Stands before the type definitions because a template specialisation has to be declared before
// anything would instantiate it.
template <>
struct EnumNames<UniInput::InputButtonMapping_Axis::EAxisDirection> {
    using E = UniInput::InputButtonMapping_Axis::EAxisDirection;
    static const std::vector<std::pair<const char*, E>>& Table() {
        // Built on the first call and kept for the whole run, so the returned reference stays
        // valid.
        static const std::vector<std::pair<const char*, E>> t = {{"Positive", E::Positive}, {"Negative", E::Negative}};
        return t;
    }
};
}  // namespace engine

namespace UniInput {

engine::Handle<InputManager> InputManager::ms_oInstance;

// The countdown and the repeat flag are left out of the fields: they are run-time state, rebuilt
// by Step.
PA_DEFINE_TYPE(InputButtonMapping, "UniInput.InputButtonMapping", "UniInput.InputButtonMapping") {
    b.Field("repeat", &InputButtonMapping::repeat);
    b.Field("repeatDelay", &InputButtonMapping::repeatDelay);
}
PA_DEFINE_TYPE(InputButtonMapping_KeyCode, "UniInput.InputButtonMapping_KeyCode", "UniInput.InputButtonMapping_KeyCode") {
    b.Field("keyCode", &InputButtonMapping_KeyCode::keyCode);
}
PA_DEFINE_TYPE(InputButtonMapping_Button, "UniInput.InputButtonMapping_Button", "UniInput.InputButtonMapping_Button") {
    b.Field("buttonName", &InputButtonMapping_Button::buttonName);
}
PA_DEFINE_TYPE(InputButtonMapping_Axis, "UniInput.InputButtonMapping_Axis", "UniInput.InputButtonMapping_Axis") {
    using A = InputButtonMapping_Axis;
    b.Field("axisName", &A::axisName);
    b.Field("axisDirection", &A::axisDirection);
    b.Field("deadZone", &A::deadZone);
    b.Field("concurentialAxes", &A::concurentialAxes);
    b.Field("concurentialAxisTreshold", &A::concurentialAxisTreshold);
}
PA_DEFINE_TYPE(InputButtonMappingList, "UniInput.InputButtonMappingList", "UniInput.InputButtonMappingList") {
    b.Field("inputButtonMappings", &InputButtonMappingList::inputButtonMappings);
}
PA_DEFINE_TYPE(InputMappingScheme, "UniInput.InputMappingScheme", "UniInput.InputMappingScheme") {
    b.Field("inputButtonMappingLists", &InputMappingScheme::inputButtonMappingLists);
}
PA_DEFINE_TYPE(InputMappingSchemeSelector_Base, "UniInput.InputMappingSchemeSelector_Base",
               "UniInput.InputMappingSchemeSelector_Base") {}
PA_DEFINE_TYPE(InputMappingSchemeSelector_Always, "UniInput.InputMappingSchemeSelector_Always",
               "UniInput.InputMappingSchemeSelector_Always") {}
PA_DEFINE_TYPE(InputMappingSchemeSelector_ByRuntimePlatform, "UniInput.InputMappingSchemeSelector_ByRuntimePlatform",
               "UniInput.InputMappingSchemeSelector_ByRuntimePlatform") {
    b.Field("invert", &InputMappingSchemeSelector_ByRuntimePlatform::invert);
    b.Field("runtimePlatforms", &InputMappingSchemeSelector_ByRuntimePlatform::runtimePlatforms);
}
// The name lookup and the active list are not fields; Awake derives them from these handles and
// the static name set.
PA_DEFINE_TYPE(InputManager, "UniInput.InputManager", "UniInput.InputManager") {
    b.Field("inputMappingSchemes", &InputManager::inputMappingSchemes);
}

// The repeat flag lasts for one step. With a delay of 0.5 and steps of 0.2, a hold that follows a
// released step counts 0.3, 0.1, -0.1 and fires on the third step.
void InputButtonMapping::Step(float dt) {
    triggerRepeat_ = false;
    if (!repeat) return;
    if (GetButton()) {
        repeatRemainingTime_ -= dt;
        if (repeatRemainingTime_ <= 0) {
            triggerRepeat_ = true;
            // Restarts from the full delay and drops the overshoot, so one step can fire at most
            // one repeat however long it was.
            repeatRemainingTime_ = repeatDelay;
        }
    } else {
        // Keeps the countdown full while released, so a new press waits a whole delay before its
        // first repeat.
        repeatRemainingTime_ = repeatDelay;
    }
}

void InputButtonMapping::Update() { Step(engine::World::Current().time().unscaledDeltaTime); }

// The name is resolved on each call, so a changed keyCode counts from the next query. A name that
// resolves to None reads as not held.
bool InputButtonMapping_KeyCode::GetButton() {
    engine::KeyCode k = engine::KeyFromName(keyCode);
    return k != engine::KeyCode::None && engine::World::Current().input().GetKey(k);
}

bool InputButtonMapping_KeyCode::_GetButtonDown() {
    engine::KeyCode k = engine::KeyFromName(keyCode);
    return k != engine::KeyCode::None && engine::World::Current().input().GetKeyDown(k);
}

// Another axis wins when its magnitude beats this one's by more than the threshold. With own at
// 0.5 and a threshold of 0.1, a rival at -0.7 overrides it and one at 0.55 does not.
bool InputButtonMapping_Axis::Overridden(float own) const {
    for (const ConcurentialAxis& c : concurentialAxes)
        if (std::fabs(Read(c.name)) > std::fabs(own) + concurentialAxisTreshold) return true;
    return false;
}

bool InputButtonMapping_Axis::GetButton() {
    float v = Read(axisName);
    // The comparison is strict: with a dead zone of 0.2, a reading of exactly 0.2 is not held, and
    // Negative needs a reading below -0.2.
    bool held = axisDirection == EAxisDirection::Positive ? v > deadZone : v < -deadZone;
    return held && !Overridden(v);
}

// Returns the raw signed reading; dead zone and direction affect the button queries, not this
// value.
float InputButtonMapping_Axis::GetAxisValue() {
    float v = Read(axisName);
    return Overridden(v) ? 0.0f : v;
}

// Turns the held state into a press that lasts one step, so it should run once per frame: a second
// call in the same frame would clear the press.
void InputButtonMapping_Axis::Step(float dt) {
    InputButtonMapping::Step(dt);
    bool held = GetButton();
    // Must be worked out before the next line overwrites the previous held state.
    buttonDown_ = held && !buttonWasPressed_;
    buttonWasPressed_ = held;
}

namespace {
// Compares magnitudes but keeps the sign, so -0.8 beats 0.5. On a tie the earlier value stays.
float Strongest(float best, float v) { return std::fabs(v) > std::fabs(best) ? v : best; }
}  // namespace

bool InputButtonMappingList::GetButtonDown() {
    for (auto& m : inputButtonMappings)
        if (InputButtonMapping* x = m.Get(); x && x->GetButtonDown()) return true;
    return false;
}
bool InputButtonMappingList::GetButton() {
    for (auto& m : inputButtonMappings)
        if (InputButtonMapping* x = m.Get(); x && x->GetButton()) return true;
    return false;
}
float InputButtonMappingList::GetAxisValue() {
    float best = 0;
    for (auto& m : inputButtonMappings)
        if (InputButtonMapping* x = m.Get()) best = Strongest(best, x->GetAxisValue());
    return best;
}

// Lists are known by their object's name as it is at this moment. With duplicate names the first
// list is kept, since emplace does not replace.
void InputMappingScheme::Awake() {
    for (auto& l : inputButtonMappingLists)
        if (InputButtonMappingList* list = l.Get()) byName_.emplace(list->gameObject()->name(), l);
}
// Gives null for an unknown name and also for a handle that no longer resolves, so callers test
// the result.
InputButtonMappingList* InputMappingScheme::List(const std::string& name) {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.Get();
}
bool InputMappingScheme::GetButtonDown(const std::string& name) {
    InputButtonMappingList* l = List(name);
    return l && l->GetButtonDown();
}
bool InputMappingScheme::GetButton(const std::string& name) {
    InputButtonMappingList* l = List(name);
    return l && l->GetButton();
}
float InputMappingScheme::GetAxisValue(const std::string& name) {
    InputButtonMappingList* l = List(name);
    return l ? l->GetAxisValue() : 0.0f;
}

// The selector's own object name serves as the scheme name, so the two must match. A false answer
// leaves the scheme as it was instead of switching it off.
void InputMappingSchemeSelector_Base::Awake() {
    if (ShouldSelect()) InputManager::ActivateScheme(gameObject()->name(), true);
}

// An empty platform list selects nowhere, or everywhere when inverted. Names have to match
// exactly.
bool InputMappingSchemeSelector_ByRuntimePlatform::ShouldSelect() const {
    std::string running(engine::PlatformName(engine::Application::Platform()));
    bool listed = std::find(runtimePlatforms.begin(), runtimePlatforms.end(), running) != runtimePlatforms.end();
    return invert ? !listed : listed;
}

void InputManager::Awake() {
    // A manager that fails to publish itself stops here, with no lookup and no active schemes.
    if (!UniUtility::PublishSingleton(ms_oInstance, this)) return;
    for (auto& s : inputMappingSchemes)
        if (InputMappingScheme* scheme = s.Get()) byName_.emplace(scheme->gameObject()->name(), s);
    current_.clear();
    // Catches up with names activated before this manager woke. The set iterates in sorted order,
    // so these schemes are queried in name order.
    for (const std::string& n : ms_oActiveInputMappingSchemeNames) AddToActiveScheme(n);
}

void InputManager::OnDestroy() {
    // Checks identity so that destroying a surplus manager does not unpublish the live one.
    if (ms_oInstance.Get() == this) ms_oInstance = nullptr;
}

// Records the name first, even without a manager, so a later Awake can pick it up. The live list
// is touched just when the set really changed.
void InputManager::ActivateScheme(const std::string& name, bool activate) {
    bool changed = activate ? ms_oActiveInputMappingSchemeNames.insert(name).second
                            : ms_oActiveInputMappingSchemeNames.erase(name) > 0;
    InputManager* m = Instance();
    if (!changed || !m) return;
    if (activate) m->AddToActiveScheme(name);
    else m->RemoveFromActiveScheme(name);
}

void InputManager::AddToActiveScheme(const std::string& name) {
    auto it = byName_.find(name);
    if (it == byName_.end()) return;
    // Compares the resolved schemes, so adding one twice does not make it queried twice.
    for (auto& c : current_)
        if (c.Get() == it->second.Get()) return;
    current_.push_back(it->second);
}

void InputManager::RemoveFromActiveScheme(const std::string& name) {
    auto it = byName_.find(name);
    if (it == byName_.end()) return;
    std::erase_if(current_, [&](auto& c) { return c.Get() == it->second.Get(); });
}

// Replaces this manager's list alone. The static names stay as they were, and a later manager
// starts from those.
void InputManager::SetActiveSchemes(const std::vector<std::string>& names) {
    current_.clear();
    for (const std::string& n : names) AddToActiveScheme(n);
}

bool InputManager::GetButtonDown(const std::string& name) {
    InputManager* m = Instance();
    if (!m) return false;
    for (auto& s : m->current_)
        if (InputMappingScheme* x = s.Get(); x && x->GetButtonDown(name)) return true;
    return false;
}
bool InputManager::GetButton(const std::string& name) {
    InputManager* m = Instance();
    if (!m) return false;
    for (auto& s : m->current_)
        if (InputMappingScheme* x = s.Get(); x && x->GetButton(name)) return true;
    return false;
}
float InputManager::GetAxisValue(const std::string& name) {
    InputManager* m = Instance();
    if (!m) return 0;
    float best = 0;
    for (auto& s : m->current_)
        if (InputMappingScheme* x = s.Get()) best = Strongest(best, x->GetAxisValue(name));
    return best;
}

}  // namespace UniInput
