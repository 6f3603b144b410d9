/*
 * Maps each ad part to one view through a handle; registering a part again replaces its view, and
 * an unregistered part gives null.
 */
#include "engine/ads/native_ad.h"

#include "engine/core/object.h"

namespace engine {

bool NativeAd::RegisterClickArea(NativeAdPart part, GameObject* view) {
    if (!view) return false;
    clickAreas_[part] = AnyHandle(view);
    return true;
}

GameObject* NativeAd::ClickArea(NativeAdPart part) const {
    auto it = clickAreas_.find(part);
    return it == clickAreas_.end() ? nullptr : dynamic_cast<GameObject*>(it->second.GetObject());
}

}  // namespace engine
