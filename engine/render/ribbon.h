#pragma once
// A strip along points facing the camera, its width and colour blended from
// start to end. Lines and trails draw with it.
#include <vector>

#include "engine/math/color.h"
#include "engine/render/draw_list.h"

namespace engine {

void AppendRibbon(DrawItem& item, const std::vector<Vector3>& points, float startWidth,
                  float endWidth, Color startColor, Color endColor, Vector3 viewDirection);

}  // namespace engine
