/*
 * Spreads the seed over a table, then draws by subtracting two entries and storing the difference
 * back. Both Next methods use up exactly one Sample, so the order and number of calls decide every
 * later value.
 */
#include "toolkit/seeded_random.h"

#include <limits>

namespace toolkit {
namespace {
constexpr int32_t kMBig = std::numeric_limits<int32_t>::max();
constexpr int32_t kMSeed = 161803398;

// Wrapping 32-bit arithmetic, as the table arithmetic is defined.
int32_t Sub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
}  // namespace

SeededRandom::SeededRandom(int32_t seed) {
    // The smallest integer has no positive counterpart and is mapped to the largest. A seed and
    // its negative give the same sequence.
    int32_t subtraction = seed == std::numeric_limits<int32_t>::min() ? kMBig : (seed < 0 ? -seed : seed);
    int32_t mj = kMSeed - subtraction;
    s_[55] = mj;
    int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so the 54 steps visit slots 1 to 54 once each, beginning 21,
        // 42, 8.
        int ii = (21 * i) % 55;
        s_[ii] = mk;
        mk = Sub(mj, mk);
        if (mk < 0) mk = static_cast<int32_t>(static_cast<uint32_t>(mk) + static_cast<uint32_t>(kMBig));
        mj = s_[ii];
    }
    for (int k = 1; k < 5; ++k)
        for (int i = 1; i < 56; ++i) {
            s_[i] = Sub(s_[i], s_[1 + (i + 30) % 55]);
            if (s_[i] < 0) s_[i] = static_cast<int32_t>(static_cast<uint32_t>(s_[i]) + static_cast<uint32_t>(kMBig));
        }
    inext_ = 0;
    inextp_ = 21;
}

double SeededRandom::Sample() {
    if (++inext_ >= 56) inext_ = 1;
    if (++inextp_ >= 56) inextp_ = 1;
    int32_t r = Sub(s_[inext_], s_[inextp_]);
    // Without this the largest value would scale to 1, outside the half-open range.
    if (r == kMBig) --r;
    if (r < 0) r = static_cast<int32_t>(static_cast<uint32_t>(r) + static_cast<uint32_t>(kMBig));
    s_[inext_] = r;
    return r * (1.0 / kMBig);
}

int32_t SeededRandom::Next(int32_t lo, int32_t hi) {
    // Computed in 64 bits, because hi - lo can exceed 32 bits, as from -2000000000 to 2000000000.
    int64_t range = static_cast<int64_t>(hi) - lo;
    return static_cast<int32_t>(lo + static_cast<int64_t>(Sample() * static_cast<double>(range)));
}

int32_t SeededRandom::Next(int32_t n) { return static_cast<int32_t>(Sample() * n); }

}  // namespace toolkit
