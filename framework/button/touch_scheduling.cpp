/*
 * Runs the registered touch controllers once per frame from highest to lowest priority, and keeps
 * the layer names and finger claims they share. Static calls reach each component through its
 * ms_oInstance handle, which Awake publishes and OnDestroy clears. Without an instance, the
 * scheduler and the usage registry do nothing or return false, while the layer registry creates
 * itself in the current world. Sorting is lazy: registration and priority changes set a flag that
 * the next Update acts on.
 */
#include "framework/button/touch_scheduling.h"

#include <algorithm>

#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "framework/button/touch_button_controller.h"

namespace UniButton {

engine::Handle<TouchControllerScheduler> TouchControllerScheduler::ms_oInstance;
engine::Handle<TouchLayer> TouchLayer::ms_oInstance;
engine::Handle<TouchUsageManager> TouchUsageManager::ms_oInstance;

PA_DEFINE_TYPE(TouchControllerScheduler, "UniButton.TouchControllerScheduler",
               "UniButton.TouchControllerScheduler") {}
PA_DEFINE_TYPE(TouchLayer, "UniButton.TouchLayer", "UniButton.TouchLayer") {
    // Only the names are registered as a field; the name-to-ID map is derived from them by
    // Reindex.
    b.Field("touchLayerNames", &TouchLayer::touchLayerNames);
}
PA_DEFINE_TYPE(TouchUsageManager, "UniButton.TouchUsageManager", "UniButton.TouchUsageManager") {}

// ---- scheduler

void TouchControllerScheduler::Awake() { PublishSingleton(ms_oInstance, this); }
void TouchControllerScheduler::OnDestroy() {
    // Clears the handle only if it still points here, so destroying a duplicate leaves the
    // published instance in place.
    if (ms_oInstance.Get() == this) ms_oInstance = nullptr;
}

// Returns false without a scheduler, which tells the caller that nothing will update it from here.
// Duplicates are not filtered: a controller registered twice is updated twice per frame.
bool TouchControllerScheduler::TryToRegister(TouchButtonController* controller) {
    TouchControllerScheduler* s = ms_oInstance.Get();
    if (!s || !controller) return false;
    s->touchControllersSortedByPriorities.emplace_back(controller);
    s->isSortingDirty = true;
    return true;
}

bool TouchControllerScheduler::TryToUnregister(TouchButtonController* controller) {
    TouchControllerScheduler* s = ms_oInstance.Get();
    if (!s || !controller) return false;
    auto& list = s->touchControllersSortedByPriorities;
    // Finds the first matching entry. Erasing it keeps the others in order, so no new sort is
    // needed.
    auto it = std::find_if(list.begin(), list.end(), [&](auto& h) { return h.Get() == controller; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

// Call after a layer or order change. Setting a flag lets several changes in one frame share a
// single sort.
bool TouchControllerScheduler::OnUpdateSorting(TouchButtonController* controller) {
    TouchControllerScheduler* s = ms_oInstance.Get();
    if (!s || !controller) return false;
    s->isSortingDirty = true;
    return true;
}

void TouchControllerScheduler::Update() {
    auto& list = touchControllersSortedByPriorities;
    // Must come before the sort, because the comparator dereferences both handles without a check.
    std::erase_if(list, [](auto& h) { return !h; });
    if (isSortingDirty) {
        // Higher layer ID first, then higher order; the stable sort keeps the existing order of
        // ties. As (layer, order), the entries (1, 0), (0, 9), (1, 5) become (1, 5), (1, 0), (0,
        // 9).
        std::stable_sort(list.begin(), list.end(), [](auto& a, auto& b) {
            if (a->TouchSortingLayerID() != b->TouchSortingLayerID())
                return a->TouchSortingLayerID() > b->TouchSortingLayerID();
            return a->TouchSortingOrder() > b->TouchSortingOrder();
        });
        isSortingDirty = false;
    }
    // UpdateController may change the list, which would invalidate iterators, so the loop walks a
    // copy. Each handle is resolved again because an earlier controller may have destroyed a later
    // one; inactive ones are skipped but stay registered.
    auto snapshot = list;
    for (auto& h : snapshot)
        if (TouchButtonController* c = h.Get())
            if (c->gameObject()->activeInHierarchy()) c->UpdateController();
}

// ---- layers

void TouchLayer::Awake() {
    // The map has to be built from the stored names before lookups can succeed; an instance that
    // was not published skips this.
    if (PublishSingleton(ms_oInstance, this)) Reindex();
}
void TouchLayer::OnDestroy() {
    if (ms_oInstance.Get() == this) ms_oInstance = nullptr;
}

// Creates the registry on first use, so a null result means there is no current world.
TouchLayer* TouchLayer::Get() {
    if (TouchLayer* l = ms_oInstance.Get()) return l;
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) return nullptr;
    return world->CreateObject("TouchLayer")->AddComponent<TouchLayer>();
}

// An ID is a position in touchLayerNames: "Back", "Front" give 0 and 1. If a name occurs twice,
// the later position wins.
void TouchLayer::Reindex() {
    touchLayerIDByName.clear();
    for (size_t i = 0; i < touchLayerNames.size(); ++i) touchLayerIDByName[touchLayerNames[i]] = static_cast<int>(i);
}

int TouchLayer::TouchLayerNameToID(const std::string& name) {
    TouchLayer* l = Get();
    if (!l) return -1;
    auto it = l->touchLayerIDByName.find(name);
    return it == l->touchLayerIDByName.end() ? -1 : it->second;
}

// The range check makes -1, the ID of an unknown name, come back as an empty string.
std::string TouchLayer::TouchLayerIDToName(int id) {
    TouchLayer* l = Get();
    if (!l || id < 0 || id >= static_cast<int>(l->touchLayerNames.size())) return "";
    return l->touchLayerNames[static_cast<size_t>(id)];
}

void TouchLayer::AddLayerOnTop(const std::string& name) {
    TouchLayer* l = Get();
    if (!l) return;
    // Erasing first keeps the name unique and moves an existing layer to the top: adding "A" to A,
    // B, C gives B=0, C=1, A=2.
    std::erase(l->touchLayerNames, name);
    l->touchLayerNames.push_back(name);
    l->Reindex();
}

void TouchLayer::RemoveLayer(const std::string& name) {
    TouchLayer* l = Get();
    if (!l) return;
    // Layers above the removed one drop by one ID; an unknown name changes nothing.
    std::erase(l->touchLayerNames, name);
    l->Reindex();
}

// ---- finger usage

void TouchUsageManager::Awake() { PublishSingleton(ms_oInstance, this); }
void TouchUsageManager::OnDestroy() {
    if (ms_oInstance.Get() == this) ms_oInstance = nullptr;
}

bool TouchUsageManager::IsTouchUsedExclusively(int a_iFingerId) {
    TouchUsageManager* m = ms_oInstance.Get();
    return m && m->usedExclusivelyTouches.ContainsKey(a_iFingerId);
}

// An exclusive claim is stored in both maps, so usedTouches lists the shared and the exclusive
// users of a finger.
void TouchUsageManager::StartUseTouch(int a_iFingerId, TouchButtonController* controller, bool a_bExclusively) {
    TouchUsageManager* m = ms_oInstance.Get();
    if (!m || !controller) return;
    m->usedTouches.Add(a_iFingerId, controller);
    if (a_bExclusively) m->usedExclusivelyTouches.Add(a_iFingerId, controller);
}

// Removes the pair from both maps, so the caller need not remember which kind of claim it made.
void TouchUsageManager::StopUseTouch(int a_iFingerId, TouchButtonController* controller) {
    TouchUsageManager* m = ms_oInstance.Get();
    if (!m || !controller) return;
    m->usedTouches.Remove(a_iFingerId, controller);
    m->usedExclusivelyTouches.Remove(a_iFingerId, controller);
}

// A null caller matches no user and switches the priority filter off, so all users still listed
// are cancelled.
void TouchUsageManager::CancelOtherUsedTouches(int a_iFingerId, TouchButtonController* caller,
                                               bool a_bOnlyThoseWithLesserPriority) {
    TouchUsageManager* m = ms_oInstance.Get();
    if (!m) return;
    auto users = m->usedTouches.GetValues(a_iFingerId, true);
    for (TouchButtonController* user : *users) {
        if (user == caller) continue;
        // Only still-listed users: an earlier cancel may have removed some.
        if (!m->usedTouches.ContainsValue(a_iFingerId, user)) continue;
        if (a_bOnlyThoseWithLesserPriority && caller &&
            !(user->touchSortingOrder > caller->touchSortingOrder))
            continue;
        user->CancelTouch();
    }
}

}  // namespace UniButton
