/*
 * Declares three singleton components that touch controllers reach through static functions. A
 * controller registers with the scheduler, gets a numeric priority from its layer name, and
 * records the fingers it uses so that others can see or cancel them. The layer registry is created
 * when first needed; the other two have to be placed in the scene to take effect.
 */
#pragma once
// Scene-wide coordination of touch controllers: the scheduler updates them
// in priority order, the layer registry names priority layers, the usage
// registry records which controllers use which finger. Every static entry
// point is a no-op when its component is not in the scene.
#include <map>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "framework/utility/multi_value_dictionary.h"
#include "framework/utility/singleton.h"

namespace UniButton {

class TouchButtonController;

class TouchControllerScheduler : public engine::Component {
    PA_TYPE(TouchControllerScheduler, engine::Component)
  public:
    static engine::Handle<TouchControllerScheduler> ms_oInstance;
    // In update order once sorted; dead handles may stay until the next Update removes them.
    std::vector<engine::Handle<TouchButtonController>> touchControllersSortedByPriorities;
    bool isSortingDirty = false;

    static bool TryToRegister(TouchButtonController* controller);
    static bool TryToUnregister(TouchButtonController* controller);
    static bool OnUpdateSorting(TouchButtonController* controller);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
};

class TouchLayer : public engine::Component {
    PA_TYPE(TouchLayer, engine::Component)
  public:
    static engine::Handle<TouchLayer> ms_oInstance;
    // Derived from touchLayerNames, so any change to the names must be followed by Reindex.
    std::map<std::string, int> touchLayerIDByName;
    // The order is the priority: the last name is the top layer. Adding or removing layers can
    // change the IDs of others.
    std::vector<std::string> touchLayerNames;

    static int TouchLayerNameToID(const std::string& name);
    static std::string TouchLayerIDToName(int id);
    static void AddLayerOnTop(const std::string& name);
    static void RemoveLayer(const std::string& name);

    void Awake() override;
    void OnDestroy() override;

  private:
    static TouchLayer* Get();
    void Reindex();
};

class TouchUsageManager : public engine::Component {
    PA_TYPE(TouchUsageManager, engine::Component)
  public:
    static engine::Handle<TouchUsageManager> ms_oInstance;
    // Holds raw pointers, so a controller has to call StopUseTouch before it is destroyed; a later
    // cancel would dereference it.
    UniUtility::MultiValueDictionary<int, TouchButtonController*> usedTouches;
    // Pairs added here by StartUseTouch are also in usedTouches.
    UniUtility::MultiValueDictionary<int, TouchButtonController*> usedExclusivelyTouches;

    static bool IsTouchUsedExclusively(int a_iFingerId);
    static void StartUseTouch(int a_iFingerId, TouchButtonController* controller, bool a_bExclusively);
    static void StopUseTouch(int a_iFingerId, TouchButtonController* controller);
    static void CancelOtherUsedTouches(int a_iFingerId, TouchButtonController* caller,
                                       bool a_bOnlyThoseWithLesserPriority);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace UniButton
