/*
 * Registers the component type and gives it a pointer-down method that leaves the event untouched.
 */
#include "services/house_ads/native_ad_click_handler.h"

#include "engine/core/type_builder.h"

namespace services {

PA_DEFINE_TYPE(NativeAdClickHandler, "NativeAdClickHandler", "services.NativeAdClickHandler") {}

void NativeAdClickHandler::OnPointerDown(engine::PointerEventData&) {}

}  // namespace services
