#pragma once
// The injected random source of the solitaire: Range(a, b) draws an integer in
// [a, b) and returns a when b <= a.
#include <cstdint>
#include <functional>

namespace solitaire {

using RandomRange = std::function<int(int, int)>;

// A reproducible source over the standard Mersenne Twister (whose sequence the
// language fixes), mapped without bias by our own arithmetic.
RandomRange SeededRange(uint32_t seed);

}  // namespace solitaire
