#pragma once
// A canvas's graphics as draw items: world positions (screen pixels for an
// overlay), colours times tint and group alpha, masks as screen clip rects.
#include <cstdint>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

class Camera;
class Canvas;

void AppendCanvasItems(Canvas& canvas, const Camera* camera, uint64_t& sequence,
                       std::vector<DrawItem>& out);

}  // namespace engine
