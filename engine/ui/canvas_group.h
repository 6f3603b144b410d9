#pragma once
// Alpha and input switches for a whole subtree; nested groups multiply alpha
// and AND the switches.
#include "engine/core/object.h"

namespace engine {

class CanvasGroup : public Component {
    PA_TYPE(CanvasGroup, Component)
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // The chain of enabled groups from the object up.
    static float AlphaOf(const GameObject* object);
    static bool InteractableAt(const GameObject* object);
    static bool BlocksRaycastsAt(const GameObject* object);
};

}  // namespace engine
