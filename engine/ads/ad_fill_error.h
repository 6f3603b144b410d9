#pragma once
#include "engine/ads/ad_types.h"

namespace engine {

// The error text a failed load reports.
inline const char* FillError(AdFill fill) {
    return fill == AdFill::NoFill ? "No fill" : "Internal error";
}

}  // namespace engine
