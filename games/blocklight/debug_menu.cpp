/*
 * Ties the panel's text fields and toggles to tuning values of the player record through two
 * tables of member pointers, so filling the controls and reading them back run over the same rows.
 * Enabling fills the controls silently, and an edit of one control reads back all controls of its
 * kind. The one-button switches work apart from the panel: each flips static state and writes it
 * on its label.
 */
#include "games/blocklight/debug_menu.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "games/blocklight/pelod_game_manager.h"
#include "games/blocklight/player_data.h"
#include "games/blocklight/win_condition_checker.h"

namespace blocklight {

PA_DEFINE_TYPE(DebugMenu, "DebugMenu", "blocklight.DebugMenu") {
    b.Field("orthoMin", &DebugMenu::orthoMin);
    b.Field("orthoMax", &DebugMenu::orthoMax);
    b.Field("orthoZoomSpeed", &DebugMenu::orthoZoomSpeed);
    b.Field("orthoZoomChangeSpeed", &DebugMenu::orthoZoomChangeSpeed);
    b.Field("followDampeningX", &DebugMenu::followDampeningX);
    b.Field("followDampeningY", &DebugMenu::followDampeningY);
    b.Field("toggleAutoZoomToFit", &DebugMenu::toggleAutoZoomToFit);
    b.Field("linearJumping", &DebugMenu::linearJumping);
    b.Field("playerCenterJumping", &DebugMenu::playerCenterJumping);
    b.Field("jumpThroughWalls", &DebugMenu::jumpThroughWalls);
    b.Field("toggleDebug", &DebugMenu::toggleDebug);
    b.Field("gos", &DebugMenu::gos);
    b.Method("ShowHide", &DebugMenu::ShowHide);
    b.Method("LoadNextLevel", &DebugMenu::LoadNextLevel);
}
PA_DEFINE_TYPE(DebugAddBoosters, "DebugAddBoosters", "blocklight.DebugAddBoosters") {
    b.Method("Add", &DebugAddBoosters::Add);
}
PA_DEFINE_TYPE(DebugToggleNativeCampaign, "DebugToggleNativeCampaign", "blocklight.DebugToggleNativeCampaign") {
    b.Field("label", &DebugToggleNativeCampaign::label);
}
PA_DEFINE_TYPE(DebugToggleLevelsMode, "DebugToggleLevelsMode", "blocklight.DebugToggleLevelsMode") {
    b.Field("label", &DebugToggleLevelsMode::label);
}
PA_DEFINE_TYPE(DrawGizmoSphere, "DrawGizmoSphere", "blocklight.DrawGizmoSphere") {}

// The whole text must be one finite number, and `out` is written only on success. "12.5" passes;
// "12.5x", "1e99", "inf" and an empty text fail.
bool ParseDebugNumber(const std::string& text, float& out) {
    if (text.empty()) return false;
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtof sets errno on a range error but never clears it, so a stale ERANGE would reject a
    // good number.
    errno = 0;
    float v = std::strtof(begin, &end);
    if (end == begin || *end != '\0' || errno == ERANGE || !std::isfinite(v)) return false;
    out = v;
    return true;
}

namespace {
// Pairs a panel field with the record value it edits. A new row is enough for both OnEnable and
// OnTextChanged to handle it.
struct NumberRow {
    engine::Handle<engine::InputField> DebugMenu::*field;
    float PlayerData::*value;
};
const NumberRow kNumbers[] = {
    {&DebugMenu::orthoMin, &PlayerData::game_OrthographicMin},
    {&DebugMenu::orthoMax, &PlayerData::game_OrthographicMax},
    {&DebugMenu::orthoZoomSpeed, &PlayerData::game_OrthographicZoomSpeed},
    {&DebugMenu::orthoZoomChangeSpeed, &PlayerData::game_OrthographicZoomChangeDirectionSpeed},
    {&DebugMenu::followDampeningX, &PlayerData::game_DampeningX},
    {&DebugMenu::followDampeningY, &PlayerData::game_DampeningY},
};
// The same pairing for on/off values, read by OnEnable and OnToggleChanged.
struct SwitchRow {
    engine::Handle<engine::Toggle> DebugMenu::*field;
    bool PlayerData::*value;
};
const SwitchRow kSwitches[] = {
    {&DebugMenu::toggleAutoZoomToFit, &PlayerData::autoZoomToShow},
    {&DebugMenu::linearJumping, &PlayerData::useStraightJumping},
    {&DebugMenu::playerCenterJumping, &PlayerData::usePlayerCenterJumping},
    {&DebugMenu::jumpThroughWalls, &PlayerData::useJumpThroughWalls},
};

// Six significant digits at most, so 0.1f shows as 0.1 and not as its longer binary value; the
// longest result fits the buffer easily.
std::string NumberText(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

// Binds a one-button switch: its button's click and the text under it.
template <typename T>
void BindSwitch(T* self, engine::Handle<engine::Text>& label, void (T::*click)()) {
    // The label comes in by reference, so a text found here is stored in the component. Show
    // relies on that, which is why both Awake methods bind before they show.
    if (!label) label = self->gameObject()->template GetComponentInChildren<engine::Text>(true);
    if (auto* b = self->template GetComponent<engine::Button>()) b->onClick.AddListener(self, click);
}
}  // namespace

void DebugMenu::OnEnable() {
    PlayerData& d = PlayerData::Instance();
    // Fresh events: the scene's listeners go, and enabling twice leaves one handler.
    for (const NumberRow& r : kNumbers) {
        engine::InputField* f = (this->*r.field).Get();
        if (!f) continue;
        f->onValueChanged.Reset();
        f->onValueChanged.AddListener([this](std::string) { OnTextChanged(); });
        // Set without notifying, because OnTextChanged reads every number field: filling the first
        // row would otherwise copy the old texts of the rows still to be filled into the record.
        f->SetTextWithoutNotify(NumberText(d.*r.value));
    }
    for (const SwitchRow& r : kSwitches) {
        engine::Toggle* t = (this->*r.field).Get();
        if (!t) continue;
        t->onValueChanged.Reset();
        t->onValueChanged.AddListener([this](bool) { OnToggleChanged(); });
        // Silent for the same reason as the number fields: a notification would read back toggles
        // that are not filled yet.
        t->SetIsOnWithoutNotify(d.*r.value);
    }
    if (toggleDebug) {
        toggleDebug->onClick.Reset();
        toggleDebug->onClick.AddListener(this, &DebugMenu::ShowHide);
    }
    // ShowHide goes by the first object's state, so it is forced on here and the flip below hides
    // the panel however the scene left it.
    if (!gos.empty() && gos.front()) gos.front()->SetActive(true);
    ShowHide();  // the panel starts hidden
}

// The state is read once before the loop, since the loop changes it. With the first object on and
// another off, one call turns both off, which brings the group into step. Without a first object
// nothing changes.
void DebugMenu::ShowHide() {
    if (gos.empty() || !gos.front()) return;
    bool show = !gos.front()->activeSelf();
    for (const auto& g : gos)
        if (g) g->SetActive(show);
}

// Runs on every edit, so a half-typed "-" or an emptied field leaves the last good value in place.
// The other fields are read too, at the precision shown: 0.1234567 was displayed as 0.123457 and
// comes back as that.
void DebugMenu::OnTextChanged() {
    PlayerData& d = PlayerData::Instance();
    for (const NumberRow& r : kNumbers) {
        engine::InputField* f = (this->*r.field).Get();
        float v = 0;
        if (f && ParseDebugNumber(f->text(), v)) d.*r.value = v;  // not a number: unchanged
    }
}

void DebugMenu::OnToggleChanged() {
    PlayerData& d = PlayerData::Instance();
    for (const SwitchRow& r : kSwitches)
        if (engine::Toggle* t = (this->*r.field).Get()) d.*r.value = t->isOn();
}

void DebugMenu::LoadNextLevel() { WinConditionChecker::LoadNextLevel(); }

void DebugAddBoosters::Awake() {
    if (auto* b = GetComponent<engine::Button>()) b->onClick.AddListener(this, &DebugAddBoosters::Add);
}
void DebugAddBoosters::Add() {
    // One click adds ten charges to each of the three types.
    PlayerData& d = PlayerData::Instance();
    for (BoosterType t : {BoosterType::MagicHat, BoosterType::MetalBoots, BoosterType::SpringShoes})
        d.AddRegularBoosterCharges(t, 10);
}

void DebugToggleNativeCampaign::Awake() {
    BindSwitch(this, label, &DebugToggleNativeCampaign::Toggle);
    Show();
}
// A missing label is skipped; the switch still flips.
void DebugToggleNativeCampaign::Show() {
    if (label) label->set_text(std::string("Native campaign: ") + (NativeCampaignConfig::isOn ? "True" : "False"));
}
void DebugToggleNativeCampaign::Toggle() {
    NativeCampaignConfig::isOn = !NativeCampaignConfig::isOn;
    Show();
}

void DebugToggleLevelsMode::Awake() {
    BindSwitch(this, label, &DebugToggleLevelsMode::Toggle);
    Show();
}
void DebugToggleLevelsMode::Show() {
    const char* name = overrideLevelsMode == LevelsMode::Levels_New ? "Levels_New" : "Levels_Default";
    if (label) label->set_text(std::string("Levels: ") + name);
}
void DebugToggleLevelsMode::Toggle() {
    // Stays true after the first click, also when later clicks come back to Levels_Default; the
    // override then names the default explicitly.
    shouldOverrideLevelsMode = true;
    overrideLevelsMode =
        overrideLevelsMode == LevelsMode::Levels_New ? LevelsMode::Levels_Default : LevelsMode::Levels_New;
    Show();
    // The mode changes even where no manager exists; only the refresh is left out.
    if (PelodGameManager* m = PelodGameManager::Existing()) m->RefreshAllLevels();  // the same folder again
}

}  // namespace blocklight
