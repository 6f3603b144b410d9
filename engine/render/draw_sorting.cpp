/*
 * Works out the drawing order by sorting indices instead of the items, which are heavy to move.
 * SortedDrawOrder measures each distance once and leaves the items alone; SortDrawItems then
 * applies its result. Items equal in every key keep their input order.
 */
#include "engine/render/draw_sorting.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

std::vector<size_t> SortedDrawOrder(const std::vector<DrawItem>& items, Vector3 cameraPosition,
                                    Vector3 cameraForward) {
    std::vector<float> distance(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        // With the camera at the origin facing +z, an item at z 10 gets 10 and, in the same layer
        // and order, draws before one at z 5.
        distance[i] = Vector3::Dot(items[i].sortPosition - cameraPosition, cameraForward);
        if (!std::isfinite(distance[i])) distance[i] = 0;  // NaN would break the ordering
    }
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const DrawItem& x = items[a];
        const DrawItem& y = items[b];
        if (x.sortingLayer != y.sortingLayer) return x.sortingLayer < y.sortingLayer;
        if (x.sortingOrder != y.sortingOrder) return x.sortingOrder < y.sortingOrder;
        // Compared exactly: with a tolerance, ties would not be transitive and the sort would lose
        // its valid ordering.
        if (distance[a] != distance[b]) return distance[a] > distance[b];
        if (x.renderQueue != y.renderQueue) return x.renderQueue < y.renderQueue;
        return x.creationOrder < y.creationOrder;
    });
    return order;
}

void SortDrawItems(std::vector<DrawItem>& items, Vector3 cameraPosition, Vector3 cameraForward) {
    auto order = SortedDrawOrder(items, cameraPosition, cameraForward);
    std::vector<DrawItem> sorted;
    sorted.reserve(items.size());
    // The order holds each index once, so no item is moved from twice.
    for (size_t i : order) sorted.push_back(std::move(items[i]));
    items = std::move(sorted);
}

}  // namespace engine
