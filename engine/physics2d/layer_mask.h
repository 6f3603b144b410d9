#pragma once
// Layer names and masks belong to the core (engine/core/layer_mask.h).
#include "engine/core/layer_mask.h"
