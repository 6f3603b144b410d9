#pragma once
// The order of the 2D and transparent pass: sorting-layer order, then
// sortingOrder, then distance along the camera's forward axis (farther
// first), then render queue, then creation order. A pure function.
#include <cstddef>
#include <vector>

#include "engine/math/vector.h"
#include "engine/render/draw_list.h"

namespace engine {

// Indices into `items` in drawing order.
std::vector<size_t> SortedDrawOrder(const std::vector<DrawItem>& items, Vector3 cameraPosition,
                                    Vector3 cameraForward);
// The items themselves rearranged into drawing order.
void SortDrawItems(std::vector<DrawItem>& items, Vector3 cameraPosition, Vector3 cameraForward);

}  // namespace engine
