#pragma once
// List helpers over the global random source.
#include <utility>
#include <vector>

#include "engine/math/random.h"

namespace race {

template <typename T>
const T& RandomItem(const std::vector<T>& list) {
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

template <typename T>
const T& LastItem(const std::vector<T>& list) {
    return list.back();
}

// In-place Fisher-Yates; returns, for each position, the index its item had.
template <typename T>
std::vector<int> Shuffle(std::vector<T>& list) {
    std::vector<int> from(list.size());
    for (size_t i = 0; i < from.size(); ++i) from[i] = static_cast<int>(i);
    for (int index = static_cast<int>(list.size()); index >= 2; --index) {
        const int r = engine::Random::Range(0, index);
        std::swap(list[static_cast<size_t>(r)], list[static_cast<size_t>(index - 1)]);
        std::swap(from[static_cast<size_t>(r)], from[static_cast<size_t>(index - 1)]);
    }
    return from;
}

}  // namespace race
