#pragma once
// Every solitaire screen is a canvas group: shown at alpha 1 with touches on
// at its home position, hidden at alpha 0 with touches off and parked far away.
#include "engine/math/vector.h"
#include "engine/ui/canvas_group.h"

namespace solitaire {

inline const engine::Vector2 kParked{10000, 10000};

void ShowScreen(engine::CanvasGroup* group, engine::Vector2 at = {0, 0});
void HideScreen(engine::CanvasGroup* group, engine::Vector2 parkAt = kParked);
bool IsShown(const engine::CanvasGroup* group);

}  // namespace solitaire
