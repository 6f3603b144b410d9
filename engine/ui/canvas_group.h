#pragma once
// Alpha and input switches for a whole subtree; nested groups multiply alpha
// and AND the switches.
#include "engine/core/change_epochs.h"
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

    // The enabled groups from an object up, found again only when the
    // hierarchy changed; their switches are read as they are.
    class Chain {
      public:
        // Inline: every control asks every frame.
        const std::vector<CanvasGroup*>& Of(const GameObject* object) const {
            if (at_ == epochs::Hierarchy() && object_ == object) return groups_;
            return Find(object);
        }
        bool InteractableAt(const GameObject* object) const {
            for (const CanvasGroup* g : Of(object))
                if (!g->interactable) return false;
            return true;
        }

      private:
        const std::vector<CanvasGroup*>& Find(const GameObject* object) const;
        mutable std::vector<CanvasGroup*> groups_;
        mutable const GameObject* object_ = nullptr;
        mutable uint64_t at_ = 0;
    };
};

}  // namespace engine
