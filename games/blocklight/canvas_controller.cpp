/*
 * Shows and hides the canvas's panels and popups, finding each by matching the enum's name against
 * the names of the listed objects. Open and IsOpen work through Instance, which makes a canvas if
 * there is none. Two static counts, for running popup animations and for loading, drive the
 * blocker and the loading object; their setters also work with no canvas present. Awake registers
 * the canvas, closes the popups and zeroes both counts.
 */
#include "games/blocklight/canvas_controller.h"

#include "games/blocklight/ui_generic_alert.h"

#include <algorithm>
#include <cctype>

#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/log/log.h"
#include "games/blocklight/singletons.h"

namespace blocklight {

PA_DEFINE_TYPE(CanvasController, "CanvasController", "blocklight.CanvasController") {
    b.Field("panels", &CanvasController::panels);
    b.Field("popups", &CanvasController::popups);
    b.Field("alert", &CanvasController::alert);
    b.Field("loading", &CanvasController::loading);
    b.Field("interactionBlocker", &CanvasController::interactionBlocker);
    b.Field("loadingView", &CanvasController::loadingView);
}

// The text must match the panel object's name, apart from case, or Open and IsOpen will not find
// it. A value outside the enum gives an empty string.
const char* CanvasController::PanelName(Panels p) {
    switch (p) {
        case Panels::Menu: return "Menu";
        case Panels::Game: return "Game";
        case Panels::Skins: return "Skins";
        case Panels::Levels: return "Levels";
    }
    return "";
}

const char* CanvasController::PopupName(Popups p) {
    switch (p) {
        case Popups::Settings: return "Settings";
        case Popups::ReviveOffer: return "ReviveOffer";
        case Popups::GameEnded: return "GameEnded";
        case Popups::Level10Info: return "Level10Info";
        case Popups::Quit: return "Quit";
        case Popups::RateUs: return "RateUs";
        case Popups::Pause: return "Pause";
        case Popups::PreLevelPopup: return "PreLevelPopup";
        case Popups::BoosterUnlocked: return "BoosterUnlocked";
        case Popups::BoosterShop: return "BoosterShop";
    }
    return "";
}

namespace {
// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
// The first match in list order wins, and dead handles are skipped.
engine::GameObject* Named(const std::vector<engine::Handle<engine::GameObject>>& objects, const std::string& name) {
    for (auto& o : objects)
        if (o && Lower(o->name()) == Lower(name)) return o.Get();
    return nullptr;
}
}  // namespace

CanvasController* CanvasController::Instance() { return Singleton<CanvasController>::FindOrCreate(); }

void CanvasController::Awake() {
    // A canvas that is refused registration stops here, before it can zero the counts it shares
    // with the registered one.
    if (!Singleton<CanvasController>::Register(this)) return;
    CloseAllPopups();
    if (alert) alert->SetActive(false);
    SetAnimationCount(0);
    SetLoadingCount(0);
}

void CanvasController::OnDestroy() { Singleton<CanvasController>::Unregister(this); }

void CanvasController::CloseAllPanels() {
    for (auto& p : panels)
        if (p && p->activeSelf()) p->SetActive(false);
}

void CanvasController::CloseAllPopups() {
    for (auto& p : popups)
        if (p && p->activeSelf()) p->SetActive(false);
}

void CanvasController::Open(Panels panel) {
    CanvasController* c = Instance();
    // Closing comes before the check of the lookup, so an unknown name leaves no panel open at
    // all.
    c->CloseAllPanels();
    engine::GameObject* found = Named(c->panels, PanelName(panel));
    if (!found) {
        engine::Log::Error(std::string("No panel with name: ") + PanelName(panel));
        return;
    }
    // The panel was closed just above, so it can be active here only if something reacting to that
    // close opened it again. It is then closed once more before being shown.
    if (found->activeSelf()) engine::Log::Error(std::string("Panel already opened! ") + PanelName(panel));
    c->CloseAllPanels();
    found->SetActive(true);
}

void CanvasController::Open(Popups popup) {
    CanvasController* c = Instance();
    c->CloseAllPopups();
    engine::GameObject* found = Named(c->popups, PopupName(popup));
    if (!found) {
        engine::Log::Error(std::string("No Popup with name: ") + PopupName(popup));
        return;
    }
    if (found->activeSelf()) engine::Log::Error(std::string("Popup already opened! ") + PopupName(popup));
    c->CloseAllPopups();
    found->SetActive(true);
}

bool CanvasController::IsOpen(Popups popup) {
    engine::GameObject* o = Named(Instance()->popups, PopupName(popup));
    // Asks for the state in the hierarchy, so a popup that is active itself but sits under an
    // inactive parent counts as closed.
    return o && o->activeInHierarchy();
}

bool CanvasController::IsOpen(Panels panel) {
    engine::GameObject* o = Named(Instance()->panels, PanelName(panel));
    return o && o->activeInHierarchy();
}

void CanvasController::RefreshBlockers() {
    // Because this is a count, overlapping animations work: with two running, the blocker stays up
    // until both have been counted out.
    if (interactionBlocker) interactionBlocker->SetActive(animationCount_ > 0);
    if (loading) loading->SetActive(loadingCount_ > 0);
}

void CanvasController::SetAnimationCount(int value) {
    // Storing 0 keeps one surplus decrement from swallowing the next increment: from 0, a step
    // down stays at 0 and the next step up gives 1, which raises the blocker.
    if (value < 0) {
        engine::Log::Error("Negative animationCount!");
        value = 0;
    }
    animationCount_ = value;
    if (CanvasController* c = Singleton<CanvasController>::Find()) c->RefreshBlockers();
}

void CanvasController::SetLoadingCount(int value) {
    if (value < 0) {
        engine::Log::Error("Negative loadingCount!");
        value = 0;
    }
    // The value is stored even without a canvas, and none is created just to show it.
    loadingCount_ = value;
    if (CanvasController* c = Singleton<CanvasController>::Find()) c->RefreshBlockers();
}

bool CanvasController::HasOpenPopups() {
    // A running animation counts as an open popup, even if no popup object is active at that
    // moment.
    if (animationCount_ > 0) return true;
    CanvasController* c = Singleton<CanvasController>::Find();
    if (!c) return false;
    for (auto& p : c->popups)
        if (p && p->activeInHierarchy()) return true;
    return false;
}

// Gives null when the alert object is not set or does not carry the component, so callers must
// check.
UI_GenericAlert* CanvasController::GenericAlert() {
    CanvasController* c = Instance();
    return c && c->alert ? c->alert->GetComponent<UI_GenericAlert>() : nullptr;
}

}  // namespace blocklight
