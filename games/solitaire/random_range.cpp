#include "games/solitaire/random_range.h"

#include <memory>
#include <random>

namespace solitaire {

RandomRange SeededRange(uint32_t seed) {
    auto generator = std::make_shared<std::mt19937>(seed);
    return [generator](int a, int b) {
        if (b <= a) return a;
        const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
        // Reject the top partial block so every value is equally likely.
        const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
        uint64_t draw = 0;
        do {
            draw = (*generator)();
        } while (draw >= limit);
        return static_cast<int>(a + static_cast<int64_t>(draw % span));
    };
}

}  // namespace solitaire
